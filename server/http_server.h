#pragma once

#include "store.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace kartimba {

// Every limit is a setting; the defaults suit a shop network with a few tills.
struct HttpOptions {
    std::size_t maxBodyBytes = 1024 * 1024;
    std::chrono::seconds readTimeout{10};
    std::chrono::seconds writeTimeout{10};
    std::chrono::seconds keepAliveTimeout{5};
    std::size_t keepAliveMaxCount = 100;
    std::size_t workerThreads = 16;
};

// The till's HTTP API in front of a Store. One log line per request on `log`
// (method, path, status, milliseconds, cashier; never a body, token or card number).
class HttpServer {
public:
    HttpServer(Store& store, HttpOptions options, std::ostream* log);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds (port 0 picks a free one) and answers the bound port; throws when it cannot.
    int bind(const std::string& host, int port);
    // Serves until stop(); blocks the calling thread.
    void run();
    // bind() + run() on a background thread; answers the bound port.
    int start(const std::string& host, int port);
    void stop();

private:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&, const std::string& cashier)>;
    struct Route {
        Handler handler;
        bool needsToken = true;
    };
    void addRoute(const std::string& method, const std::string& path, Handler handler, bool needsToken = true);
    void dispatch(const httplib::Request& req, httplib::Response& res);
    void registerRoutes();
    void writeLog(const httplib::Request& req, const httplib::Response& res);

    Store& store_;
    HttpOptions options_;
    std::ostream* log_;
    std::unique_ptr<httplib::Server> server_;
    std::map<std::string, std::map<std::string, Route>> routes_; // path -> method -> route
    std::thread thread_;
};

} // namespace kartimba
