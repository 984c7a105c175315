#pragma once

#include <string>

namespace kartimba::test {

// A throw-away PostgreSQL cluster in a temporary folder, on 127.0.0.1 and a free port.
// Run as the postgres user when we are root (PostgreSQL refuses to run as root).
class PgCluster {
public:
    // Throws with a clear message when the PostgreSQL binaries are missing or start fails.
    PgCluster();
    ~PgCluster();
    PgCluster(const PgCluster&) = delete;
    PgCluster& operator=(const PgCluster&) = delete;

    // A new empty database; answers its postgresql:// address.
    std::string createDatabase();

private:
    std::string run(const std::string& command) const; // as the cluster's owner
    std::string bin_;
    std::string dir_;
    int port_ = 0;
    int next_ = 0;
    bool started_ = false;
};

int freeLoopbackPort();

} // namespace kartimba::test
