#pragma once

#include "clock.h"
#include "database.h"
#include "http_server.h"
#include "store.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>

namespace kartimba::test {

using ordered_json = nlohmann::ordered_json;

// "sqlite" or "postgresql", from --backend=; the whole suite runs once per backend.
const std::string& backendName();
void setBackendName(const std::string& name);
// A fresh empty database of the selected backend.
std::string freshDatabaseUrl();

struct Reply {
    int status = 0; // 0: no reply at all
    std::string body;
    // null when the body is not JSON; mutable so a missing key reads as null and fails an
    // expectation instead of tripping the library assertion.
    mutable ordered_json json;
    std::string message() const { return json.is_object() && json.contains("message") && json["message"].is_string() ? json["message"].get<std::string>() : std::string(); }
};

// A client that talks like the till: bearer header, JSON bodies.
class Api {
public:
    Api(int port, std::string token) : port_(port), token_(std::move(token)) {}
    Reply get(const std::string& path) const;
    Reply post(const std::string& path, const ordered_json& body) const;
    Reply postRaw(const std::string& path, const std::string& body, const std::string& contentType = "application/json") const;
    Reply del(const std::string& path) const;
    Reply send(const std::string& method, const std::string& path, const std::string& body) const;
    const std::string& token() const { return token_; }

private:
    int port_;
    std::string token_;
};

std::string urlEncode(const std::string& s);

// Every row of every table, sorted: equal snapshots mean nothing changed.
std::string snapshot(Database& db);
// Per item: stock + open reservations + quantity in posted, not voided sales - received.
// Empty when the books balance, else the items that do not.
std::string stockInvariantViolations(Database& db);

// Log lines go through here; safe to read after the server stopped.
class LockedStream : public std::stringbuf {
public:
    std::string text()
    {
        std::lock_guard lock(mutex_);
        return str();
    }

protected:
    int sync() override { return 0; }
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        std::lock_guard lock(mutex_);
        return std::stringbuf::xsputn(s, n);
    }
    int_type overflow(int_type c) override
    {
        std::lock_guard lock(mutex_);
        return std::stringbuf::overflow(c);
    }

private:
    std::recursive_mutex mutex_; // stringbuf calls overflow from inside xsputn
};

// A real server on 127.0.0.1 (free port) with a temporary database and a movable clock.
class ServerInstance {
public:
    explicit ServerInstance(const std::string& url, StoreOptions options = {});
    ~ServerInstance();
    int port() const { return port_; }
    Store& store() { return *store_; }
    Database& db() { return *db_; }
    OffsetClock& clock() { return *clock_; }
    std::string log() { return logBuffer_.text(); }

private:
    std::shared_ptr<OffsetClock> clock_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<Store> store_;
    LockedStream logBuffer_;
    std::ostream logStream_{&logBuffer_};
    std::unique_ptr<HttpServer> http_;
    int port_ = 0;
};

// Items of the small shop used by most tests.
inline const std::string kMie = "8991001000019";   // 3 500, stock 50
inline const std::string kTeh = "8991001000026";   // 4 000, stock 40
inline const std::string kKopi = "8991001000033";  // 15 500, stock 30
inline const std::string kGula = "8991001000040";  // 9 000, stock 20
inline const std::string kSabun = "8991001000057"; // 4 000 (on discount 3 600), stock 5

// Two cashiers signed in against a small shop with three promotions.
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Reply login(const std::string& userId, const std::string& password) const;
    std::string signIn(const std::string& userId, const std::string& password) const;
    std::int64_t stockOf(const std::string& barcode);
    // A sale as the till posts it, priced from our catalogue prices.
    ordered_json saleBody(const std::vector<std::pair<std::string, std::int64_t>>& lines);
    ordered_json stockChange(const std::string& barcode, std::int64_t qty, bool increment) const;
    ordered_json balanceBody(bool opening, const std::map<std::string, std::int64_t>& counts, std::int64_t total) const;
    std::string today();

    std::unique_ptr<ServerInstance> server;
    std::unique_ptr<Api> kasir1, kasir2, anonymous;
};

} // namespace kartimba::test
