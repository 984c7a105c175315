#include "pg_cluster.h"

#include <soci/soci.h>
#include <soci/postgresql/soci-postgresql.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace kartimba::test {

// Binding to port 0 lets the kernel choose an unused loopback port, and getsockname reads the
// choice back. The socket is closed before returning so the server can bind that port.
int freeLoopbackPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        throw std::runtime_error("cannot find a free port");
    }
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

PgCluster::PgCluster()
{
    const char* fromEnv = std::getenv("KARTIMBA_PG_BIN");
    // An unset KARTIMBA_PG_BIN and an empty one both fall back to the built-in folder.
    bin_ = fromEnv && *fromEnv ? fromEnv : "/usr/lib/postgresql/15/bin";
    if (!std::filesystem::exists(bin_ + "/initdb") || !std::filesystem::exists(bin_ + "/pg_ctl"))
        throw std::runtime_error("PostgreSQL server binaries not found in " + bin_ +
                                 " (install the 'postgresql' package with scripts/setup, or set KARTIMBA_PG_BIN)");
    // mkdtemp rewrites the trailing XXXXXX in place, so the pattern must be a writable array;
    // afterwards it holds the created path.
    char pattern[] = "/tmp/kartimba-pg-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        throw std::runtime_error("cannot make a temporary folder for PostgreSQL");
    dir_ = pattern;
    // run executes commands as postgres when we are root, so that user must own the folder to
    // create data and logs in it.
    if (geteuid() == 0) {
        const passwd* pg = getpwnam("postgres");
        if (pg == nullptr)
            throw std::runtime_error("running as root but there is no 'postgres' user to run PostgreSQL as");
        if (chown(dir_.c_str(), pg->pw_uid, pg->pw_gid) != 0)
            throw std::runtime_error("cannot hand " + dir_ + " to the postgres user");
    }
    port_ = freeLoopbackPort();
    // Trust authentication for superuser postgres lets createDatabase and the returned URLs
    // connect without a password.
    run(bin_ + "/initdb -D " + dir_ + "/data -A trust -U postgres -E UTF8 --no-sync > " + dir_ + "/initdb.log 2>&1");
    // -w waits up to 30 seconds for startup, and -k puts the unix socket inside the temporary
    // folder. The durability settings are switched off for speed.
    run(bin_ + "/pg_ctl -D " + dir_ + "/data -l " + dir_ + "/server.log -w -t 30 -o \"-p " + std::to_string(port_) +
        " -k " + dir_ + " -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off"
        " -c full_page_writes=off -c max_connections=200\" start > /dev/null");
    // The destructor issues a stop only when this is set.
    started_ = true;
}

PgCluster::~PgCluster()
{
    if (started_) {
        try {
            // Immediate mode does not wait for open sessions. Errors are swallowed because a
            // destructor must not throw.
            run(bin_ + "/pg_ctl -D " + dir_ + "/data -m immediate -w stop > /dev/null 2>&1");
        } catch (...) {
            // the folder goes away below anyway
        }
    }
    std::error_code ignored;
    // The error_code overload keeps remove_all from throwing.
    std::filesystem::remove_all(dir_, ignored);
}

std::string PgCluster::run(const std::string& command) const
{
    // The whole command, including its redirections, runs inside sh -c, so the log files are
    // written by the postgres user.
    const std::string full = geteuid() == 0 ? "runuser -u postgres -- sh -c '" + command + "'" : command;
    if (std::system(full.c_str()) != 0)
        throw std::runtime_error("PostgreSQL command failed: " + command + " (see " + dir_ + ")");
    return {};
}

std::string PgCluster::createDatabase()
{
    // Pre-increment, so the first name is kartimba_t1, then kartimba_t2.
    const std::string name = "kartimba_t" + std::to_string(++next_);
    soci::session admin("postgresql", "host=127.0.0.1 port=" + std::to_string(port_) + " dbname=postgres user=postgres");
    admin << "CREATE DATABASE " + name;
    // The address has no password; it relies on trust authentication.
    return "postgresql://postgres@127.0.0.1:" + std::to_string(port_) + "/" + name;
}

} // namespace kartimba::test
