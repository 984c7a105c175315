/*
 * Serves the till's JSON API over cpp-httplib. Every method and path goes to one dispatcher, which
 * looks the request up in a path-to-method route table, checks the bearer token with the Store
 * when the route needs one, and runs the handler. Handlers parse the body with the input readers,
 * call the Store and reply with JSON. An ApiError thrown anywhere becomes its status with a
 * "message" body, and other exceptions become a 500. A thread-local trace carries the start time
 * and cashier from the pre-routing hook to the logger; construct, then either bind() and run() or
 * start(), and stop() ends serving.
 */
#include "http_server.h"

#include "api_error.h"
#include "json_input.h"

#include <httplib.h>

#include <charconv>
#include <iostream>
#include <mutex>

namespace kartimba {

using nlohmann::json;

namespace {

// Per-request facts for the log line; a worker thread handles one request at a time.
struct RequestTrace {
    std::chrono::steady_clock::time_point start{};
    bool started = false;
    std::string cashier;
};
// The pre-routing hook fills it, dispatch or the login route adds the cashier, and writeLog reads
// and clears it, all on the same worker thread.
thread_local RequestTrace tTrace;

// One lock guards both the access log and the failure lines dispatch writes to std::cerr, so lines
// from different workers do not interleave.
std::mutex gLogMutex;

std::string dumpJson(const ordered_json& j)
{
    // Compact output (indent -1); invalid UTF-8 in a string is replaced instead of making dump()
    // throw, so a stray byte in user text does not turn a reply into a 500.
    return j.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

void reply(httplib::Response& res, int status, const ordered_json& body)
{
    res.status = status;
    res.set_content(dumpJson(body), "application/json; charset=utf-8");
}

void replyMessage(httplib::Response& res, int status, const std::string& message)
{
    ordered_json body;
    body["message"] = message;
    reply(res, status, body);
}

// True when `s` can go into a JSON string as it is (printable ASCII, no quote or backslash).
bool plainJsonText(const std::string& s)
{
    // Bytes from 0x80 up fail one of the two range tests whether char is signed or not, so any
    // non-ASCII text goes through the JSON library instead.
    for (const char c : s)
        if (c < 0x20 || c > 0x7e || c == '"' || c == '\\')
            return false;
    return true;
}

// A number as the JSON writer prints a double: shortest form, with ".0" when whole.
void appendJsonReal(std::string& out, double v)
{
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    std::string_view text(buf, ec == std::errc() ? static_cast<std::size_t>(end - buf) : 0);
    out += text;
    // Example: 12.0 prints as "12" and gets ".0"; 3.45 and 1e+21 already hold '.' or 'e' and are
    // left alone.
    if (text.find_first_of(".e") == std::string_view::npos)
        out += ".0";
}

std::string defaultMessage(int status)
{
    switch (status) {
    case 400: return "Permintaan Tidak Valid";
    case 401: return "Sesi Berakhir, Silahkan Masuk Kembali";
    case 404: return "Alamat Tidak Ditemukan";
    case 405: return "Metode Tidak Diizinkan Untuk Alamat Ini";
    case 413: return "Data Terlalu Besar";
    case 414: return "Alamat Terlalu Panjang";
    default: return status >= 500 ? "Terjadi Kesalahan Pada Server" : "Permintaan Tidak Dapat Diproses";
    }
}

std::string bearerToken(const httplib::Request& req)
{
    const std::string header = req.get_header_value("Authorization");
    // The scheme is matched case-insensitively, so "bearer abc" yields "abc"; a header of just
    // "Bearer " or anything shorter yields an empty token, which authenticate answers with 401.
    static const std::string prefix = "Bearer ";
    if (header.size() <= prefix.size())
        return {};
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(header[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return {};
    return header.substr(prefix.size());
}

std::string requiredQuery(const httplib::Request& req, const std::string& key)
{
    // A present but empty value is refused like a missing one, so ?barcode= is a 400.
    if (!req.has_param(key.c_str()) || req.get_param_value(key.c_str()).empty())
        throw ApiError(400, "Parameter " + key + " Wajib Diisi");
    std::string value = req.get_param_value(key.c_str());
    if (value.find('\0') != std::string::npos) // %00; PostgreSQL would cut the text there
        throw ApiError(400, "Parameter " + key + " Tidak Valid");
    return value;
}

std::string requiredDate(const json& body, const std::string& key)
{
    std::string value = input::text(body, key);
    if (!isIsoDate(value))
        throw ApiError(400, "Data " + key + " Harus Berupa Tanggal TTTT-BB-HH");
    return value;
}

std::string requiredTime(const json& body, const std::string& key)
{
    std::string value = input::text(body, key);
    if (!isClockTime(value))
        throw ApiError(400, "Data " + key + " Harus Berupa Jam JJ:MM:DD");
    return value;
}

std::string nonEmptyText(const json& body, const std::string& key, const std::string& label = {})
{
    // The label, when given, is the field's full path such as detail_barang[2].barcode and
    // replaces the key in every message.
    std::string value = input::text(body, key, label);
    if (value.empty())
        throw ApiError(400, "Data " + (label.empty() ? key : label) + " Wajib Diisi");
    return value;
}

StockChange readStockChange(const json& o, const std::string& prefix)
{
    StockChange c;
    // A qty of 0 passes here; changeStock then moves nothing and only checks that the item exists.
    c.qty = input::quantity(o, "qty", prefix + "qty");
    c.barcode = nonEmptyText(o, "barcode", prefix + "barcode");
    c.isIncrement = input::boolean(o, "isIncrement", prefix + "isIncrement");
    (void)input::boolean(o, "isStored", prefix + "isStored"); // carried by the till, no meaning here
    return c;
}

} // namespace

HttpServer::HttpServer(Store& store, HttpOptions options, std::ostream* log)
    : store_(store), options_(options), log_(log), server_(std::make_unique<httplib::Server>())
{
    auto& s = *server_;
    // Bodies above maxBodyBytes are refused by the library with 413, and the error handler below
    // fills in its message.
    s.set_payload_max_length(options_.maxBodyBytes);
    // Headers and body go out in separate writes; without this, Nagle and delayed ACKs
    // add up to 40 ms to a reply.
    s.set_tcp_nodelay(true);
    s.set_read_timeout(options_.readTimeout);
    s.set_write_timeout(options_.writeTimeout);
    s.set_keep_alive_timeout(options_.keepAliveTimeout.count());
    s.set_keep_alive_max_count(options_.keepAliveMaxCount);
    // Zero is raised to one so the pool always has a worker.
    const std::size_t workers = options_.workerThreads == 0 ? 1 : options_.workerThreads;
    s.new_task_queue = [workers] { return new httplib::ThreadPool(workers); };

    s.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        // Runs before routing on the worker thread that also runs the logger, so the trace it
        // resets belongs to this request alone.
        tTrace.start = std::chrono::steady_clock::now();
        tTrace.started = true;
        tTrace.cashier.clear();
        // Unhandled lets the request continue on to the routes.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    auto route = [this](const httplib::Request& req, httplib::Response& res) { dispatch(req, res); };
    // Every path is caught here so that routing, 404 and 405 happen in dispatch with the API's own
    // messages; OPTIONS also reaches dispatch and, as no route registers it, answers 405 with an
    // Allow header.
    s.Get(".*", route);
    s.Post(".*", route);
    s.Put(".*", route);
    s.Patch(".*", route);
    s.Delete(".*", route);
    s.Options(".*", route);
    // Statuses the library produces itself (413, malformed requests) still get a "message".
    s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // Replies built by dispatch already carry a body and are kept as they are; only the
        // library's own bare statuses get a default message.
        if (res.body.empty())
            replyMessage(res, res.status, defaultMessage(res.status));
    });
    s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        // dispatch turns std::exception into replies itself, so this answers only what escapes it,
        // and nothing is logged here.
        replyMessage(res, 500, defaultMessage(500));
    });
    s.set_logger([this](const httplib::Request& req, const httplib::Response& res) { writeLog(req, res); });
    registerRoutes();
}

HttpServer::~HttpServer() { stop(); }

int HttpServer::bind(const std::string& host, int port)
{
    // Port 0 lets the library pick a free port and return it; for a fixed port the bool result
    // maps to that port or -1, so both kinds of failure reach the throw below.
    const int bound = port == 0 ? server_->bind_to_any_port(host) : (server_->bind_to_port(host, port) ? port : -1);
    if (bound <= 0)
        throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
    return bound;
}

void HttpServer::run() { server_->listen_after_bind(); }

int HttpServer::start(const std::string& host, int port)
{
    const int bound = bind(host, port);
    // Binding first, on the caller's thread, lets a bind failure throw here instead of in the
    // background thread.
    thread_ = std::thread([this] { run(); });
    // stop() is a no-op until the accept loop runs, so wait for it.
    while (!server_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return bound;
}

void HttpServer::stop()
{
    // The destructor calls this too; the joinable() check means a second call, or a server driven
    // by run() on the caller's thread, has no thread to join.
    server_->stop();
    if (thread_.joinable())
        thread_.join();
}

void HttpServer::writeLog(const httplib::Request& req, const httplib::Response& res)
{
    double ms = 0.0;
    // started is false when the pre-routing hook did not run for this request on this thread, and
    // the time is then logged as 0.
    if (tTrace.started)
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tTrace.start).count();
    // Truncates to hundredths rather than rounding: 3.4567 ms becomes 345.67, then 345, then 3.45.
    const double roundedMs = static_cast<double>(static_cast<long long>(ms * 100.0)) / 100.0;
    std::string text;
    // The path is never the query or the body.
    if (plainJsonText(req.method) && plainJsonText(req.path) && plainJsonText(tTrace.cashier)) {
        // Written by hand: the JSON library's tree costs more than the rest of a lookup's reply.
        text.reserve(96 + req.path.size() + tTrace.cashier.size());
        text += R"({"method":")";
        text += req.method;
        text += R"(","path":")";
        text += req.path;
        text += R"(","status":)";
        text += std::to_string(res.status);
        text += R"(,"ms":)";
        appendJsonReal(text, roundedMs);
        text += R"(,"cashier":)";
        // An empty cashier, as on public routes or after a failed token check, is written as JSON
        // null.
        if (tTrace.cashier.empty()) {
            text += "null}";
        } else {
            text += '"';
            text += tTrace.cashier;
            text += "\"}";
        }
    } else {
        ordered_json line;
        line["method"] = req.method;
        line["path"] = req.path;
        line["status"] = res.status;
        line["ms"] = roundedMs;
        line["cashier"] = tTrace.cashier.empty() ? ordered_json(nullptr) : ordered_json(tTrace.cashier);
        text = dumpJson(line);
    }
    // Cleared even when there is no log stream, so the next request on this worker starts from a
    // clean trace.
    tTrace.started = false;
    tTrace.cashier.clear();
    if (log_ == nullptr)
        return;
    std::lock_guard lock(gLogMutex);
    *log_ << text << '\n';
    log_->flush();
}

void HttpServer::addRoute(const std::string& method, const std::string& path, Handler handler, bool needsToken)
{
    // Registering the same method and path twice keeps the last handler.
    routes_[path][method] = Route{std::move(handler), needsToken};
}

void HttpServer::dispatch(const httplib::Request& req, httplib::Response& res)
{
    try {
        // Matches the exact path only; httplib keeps the query string out of req.path, so
        // /api/v1/item/by-barcode?barcode=… still finds its route.
        const auto byPath = routes_.find(req.path);
        if (byPath == routes_.end())
            throw ApiError(404, "Alamat Tidak Ditemukan");
        // HEAD runs the GET handler of the same path.
        const std::string method = req.method == "HEAD" ? "GET" : req.method;
        const auto byMethod = byPath->second.find(method);
        if (byMethod == byPath->second.end()) {
            // The Allow list follows the map's alphabetical order, e.g. "DELETE, POST" for
            // /api/v1/sales.
            std::string allow;
            for (const auto& [m, r] : byPath->second)
                allow += (allow.empty() ? "" : ", ") + m;
            res.set_header("Allow", allow);
            throw ApiError(405, "Metode " + req.method + " Tidak Diizinkan Untuk Alamat Ini");
        }
        std::string cashier;
        if (byMethod->second.needsToken) {
            // A missing, unknown, revoked or expired token throws a 401 here before the handler
            // runs, and the trace gets a cashier only after the check succeeds.
            cashier = store_.authenticate(bearerToken(req));
            tTrace.cashier = cashier;
        }
        // Public routes receive an empty cashier.
        byMethod->second.handler(req, res, cashier);
    } catch (const ApiError& e) {
        replyMessage(res, e.status(), e.what());
    } catch (const std::exception& e) {
        {
            // Unexpected failures are logged with method and path only, and the client gets the
            // generic 500 message, not e.what().
            std::lock_guard lock(gLogMutex);
            std::cerr << "kartimba-server: " << req.method << ' ' << req.path << " failed: " << e.what() << '\n';
        }
        replyMessage(res, 500, defaultMessage(500));
    }
}

void HttpServer::registerRoutes()
{
    // ---- sign-in
    addRoute("POST", "/api/auth/login", [this](const auto& req, auto& res, const auto&) {
        // Public route (last argument false), since this is where tokens are issued.
        const json body = input::parseObject(req.body);
        const std::string userId = input::text(body, "user_id");
        const std::string password = input::text(body, "password");
        const LoginResult r = store_.login(userId, password);
        // Set after a successful login so the access line names who signed in; a failed attempt
        // throws first and logs a null cashier.
        tTrace.cashier = r.userId;
        ordered_json out;
        out["access_token"] = r.accessToken;
        out["level"] = r.level;
        out["refresh_token"] = r.refreshToken;
        out["user_id"] = r.userId;
        reply(res, 201, out);
    }, false);
    addRoute("POST", "/api/auth/logout", [this](const auto& req, auto& res, const auto&) {
        // user_id must be present and be text but is otherwise unused; the refresh token alone
        // picks the session to revoke.
        const json body = input::parseObject(req.body);
        (void)input::text(body, "user_id");
        store_.logout(input::text(body, "refresh_token"));
        replyMessage(res, 201, "Logout Berhasil");
    }, false);

    // ---- catalogue and stock
    addRoute("GET", "/api/v1/item", [this](const auto&, auto& res, const auto&) {
        reply(res, 200, store_.listItems());
    });
    addRoute("GET", "/api/v1/item/by-barcode", [this](const auto& req, auto& res, const auto&) {
        reply(res, 200, store_.itemByBarcode(requiredQuery(req, "barcode")));
    });
    addRoute("POST", "/api/v1/item/update-stock", [this](const auto& req, auto& res, const auto& cashier) {
        const json body = input::parseObject(req.body);
        // A single change goes through the same Store path as a batch of one.
        store_.changeStock(cashier, {readStockChange(body, "")});
        replyMessage(res, 201, "Update Stok Berhasil");
    });
    addRoute("POST", "/api/v1/item/update-stock-batch", [this](const auto& req, auto& res, const auto& cashier) {
        const json body = input::parseObject(req.body);
        const json& data = input::array(body, "data");
        std::vector<StockChange> changes;
        for (std::size_t i = 0; i < data.size(); ++i) {
            const std::string label = "data[" + std::to_string(i) + "]";
            // Each element is checked with its index in the label, e.g. data[3].barcode; one bad
            // element rejects the whole batch before the Store is called.
            changes.push_back(readStockChange(input::objectAt(data, i, label), label + "."));
        }
        store_.changeStock(cashier, changes);
        replyMessage(res, 201, "Batch Update Stok Berhasil");
    });
    addRoute("GET", "/api/v1/promos", [this](const auto&, auto& res, const auto&) {
        reply(res, 200, store_.listPromos());
    });

    // ---- sales and payments
    addRoute("POST", "/api/v1/sales", [this](const auto& req, auto& res, const auto& cashier) {
        const json body = input::parseObject(req.body);
        SaleRequest s;
        // These amounts are only read and range-checked here; postSale reprices every line and
        // refuses totals that differ from its own.
        s.tanggal = requiredDate(body, "tanggal");
        s.subTotal = input::amount(body, "sub_total");
        s.tax = input::nonNegative(body, "tax");
        s.totalTransaksi = input::amount(body, "total_transaksi");
        (void)input::nonNegative(body, "potongan"); // the discount is ours to compute
        const json& lines = input::array(body, "detail_barang");
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string label = "detail_barang[" + std::to_string(i) + "]";
            const json& o = input::objectAt(lines, i, label);
            SaleLine line;
            line.barcode = nonEmptyText(o, "barcode", label + ".barcode");
            line.qty = input::quantity(o, "qty", label + ".qty");
            // quantity accepts 0, but a sale line must sell at least one piece.
            if (line.qty == 0)
                throw ApiError(400, "Data " + label + ".qty Harus Lebih Dari 0");
            line.total = input::amount(o, "total", label + ".total");
            s.lines.push_back(std::move(line));
        }
        const SaleResult r = store_.postSale(cashier, s);
        ordered_json out;
        // The "message" field carries the new transaction number, not a text.
        out["message"] = r.noTransaksi;
        out["potongan"] = r.potongan;
        out["promoHampirHabis"] = r.promoHampirHabis;
        reply(res, 201, out);
    });
    addRoute("DELETE", "/api/v1/sales", [this](const auto& req, auto& res, const auto& cashier) {
        store_.voidSale(cashier, requiredQuery(req, "no_transaksi"));
        replyMessage(res, 200, "Penjualan Berhasil Dibatalkan");
    });
    addRoute("GET", "/api/v1/sales/rollback-incompleted-sale", [this](const auto&, auto& res, const auto& cashier) {
        const int n = store_.rollbackIncomplete(cashier);
        replyMessage(res, 200, std::to_string(n) + " penjualan dibatalkan");
    });
    addRoute("POST", "/api/v1/payments", [this](const auto& req, auto& res, const auto& cashier) {
        const json body = input::parseObject(req.body);
        PaymentRequest p;
        p.noTransaksi = nonEmptyText(body, "no_transaksi");
        // An empty description is accepted; only no_transaksi must be non-empty.
        p.deskripsi = input::text(body, "deskripsi");
        const json& tenders = input::array(body, "payments");
        for (std::size_t i = 0; i < tenders.size(); ++i) {
            const std::string label = "payments[" + std::to_string(i) + "]";
            const json& o = input::objectAt(tenders, i, label);
            Tender t;
            t.jenis = input::text(o, "jenis", label + ".jenis");
            t.nominal = input::amount(o, "nominal", label + ".nominal");
            // The card number may be empty; the Store keeps only its masked form.
            t.nomorKartu = input::text(o, "nomor_kartu", label + ".nomor_kartu");
            t.traceNo = input::text(o, "trace_no", label + ".trace_no");
            p.tenders.push_back(std::move(t));
        }
        store_.pay(cashier, p);
        replyMessage(res, 201, "Pembayaran Berhasil");
    });

    // ---- cash drawer
    addRoute("POST", "/api/v1/cashier_balances", [this](const auto& req, auto& res, const auto& cashier) {
        const json body = input::parseObject(req.body);
        // The index order of these keys is the order of BalanceRequest::counts, which postBalance
        // multiplies by kDenominations, and of the nominal columns in the stored record.
        static const char* const keys[] = {"nominal_100000", "nominal_75000", "nominal_50000", "nominal_20000",
                                           "nominal_10000",  "nominal_5000",  "nominal_2000",  "nominal_1000",
                                           "nominal_500",    "nominal_200",   "nominal_100"};
        BalanceRequest b;
        b.tanggal = requiredDate(body, "tanggal");
        for (std::size_t i = 0; i < 11; ++i)
            b.counts[i] = input::quantity(body, keys[i]);
        b.isBeginningBalance = input::boolean(body, "isBeginningBalance");
        b.time = requiredTime(body, "time");
        b.total = input::amount(body, "total");
        // Replies with the stored record, including the expected cash and the difference for a
        // closing count.
        reply(res, 201, store_.postBalance(cashier, b));
    });
    addRoute("GET", "/api/v1/cashiers", [this](const auto&, auto& res, const auto& cashier) {
        // The opening count for the server's current local date, or a 404 when none was posted.
        reply(res, 200, store_.todaysOpeningBalance(cashier));
    });
    addRoute("POST", "/api/v1/cashiers", [this](const auto& req, auto& res, const auto& cashier) {
        const json body = input::parseObject(req.body);
        CashMovement m;
        m.tanggal = requiredDate(body, "tanggal");
        m.jam = requiredTime(body, "jam");
        m.nominal = input::amount(body, "nominal");
        // Any text passes here; addCashMovement refuses types other than ADD and TAKE.
        m.type = input::text(body, "type");
        store_.addCashMovement(cashier, m);
        replyMessage(res, 201, "Tambah Cash Kasir Berhasil");
    });
}

} // namespace kartimba
