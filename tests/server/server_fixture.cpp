/*
 * Test scaffolding for the HTTP server. freshDatabaseUrl gives each test a new database: a
 * numbered SQLite file in one shared temporary folder, or a new database in a PostgreSQL cluster
 * started on first use, depending on the process-wide backend name. ServerInstance wires a clock,
 * database, Store and HttpServer on a kernel-chosen port. ServerTest::SetUp builds one instance
 * per test, seeds a small shop, promotions and two cashiers, and signs them in. Api then sends
 * bearer-authenticated requests and turns each result into a Reply. snapshot and
 * stockInvariantViolations read the database directly to compare states and to check the stock
 * books.
 */
#include "server_fixture.h"

#include "pg_cluster.h"

#include <httplib.h>

#include <filesystem>
#include <unistd.h>

namespace kartimba::test {

namespace {
// Process-wide state shared by every test; the cluster and the SQLite folder are each created on
// first need and kept until exit.
std::string gBackend = "sqlite";
std::unique_ptr<PgCluster> gCluster;
int gSqliteCounter = 0;
std::string gTempDir;
} // namespace

const std::string& backendName() { return gBackend; }
void setBackendName(const std::string& name) { gBackend = name; }

std::string freshDatabaseUrl()
{
    // One cluster serves the whole run; each call adds a new database to it.
    if (gBackend == "postgresql") {
        if (!gCluster)
            gCluster = std::make_unique<PgCluster>(); // throws a clear message when PostgreSQL is missing
        return gCluster->createDatabase();
    }
    // The folder is made once. The exit handler removes it and also resets the cluster; a lambda
    // without captures converts to the function pointer that atexit needs.
    if (gTempDir.empty()) {
        char pattern[] = "/tmp/kartimba-server-test-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            throw std::runtime_error("cannot make a temporary folder");
        gTempDir = pattern;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(gTempDir, ignored);
            gCluster.reset();
        });
    }
    // The counter makes the names db1.sqlite, db2.sqlite and so on, so no two tests share a file.
    return "sqlite:" + gTempDir + "/db" + std::to_string(++gSqliteCounter) + ".sqlite";
}

static Reply toReply(const httplib::Result& r)
{
    Reply out;
    // No connection at all leaves status 0 and an empty body.
    if (!r)
        return out;
    out.status = r->status;
    out.body = r->body;
    // Parsing without exceptions yields a discarded value for non-JSON bodies; it is replaced by
    // null so expectations read null.
    out.json = ordered_json::parse(r->body, nullptr, false);
    if (out.json.is_discarded())
        out.json = nullptr;
    return out;
}

static httplib::Headers headersFor(const std::string& token)
{
    // The token is sent verbatim; anonymous clients pass the literal "null".
    return {{"Authorization", "Bearer " + token}};
}

Reply Api::get(const std::string& path) const
{
    // A new client per call, so no connection state is shared between calls or threads.
    httplib::Client c("127.0.0.1", port_);
    return toReply(c.Get(path.c_str(), headersFor(token_)));
}

Reply Api::post(const std::string& path, const ordered_json& body) const { return postRaw(path, body.dump()); }

Reply Api::postRaw(const std::string& path, const std::string& body, const std::string& contentType) const
{
    httplib::Client c("127.0.0.1", port_);
    return toReply(c.Post(path.c_str(), headersFor(token_), body, contentType.c_str()));
}

Reply Api::del(const std::string& path) const
{
    httplib::Client c("127.0.0.1", port_);
    return toReply(c.Delete(path.c_str(), headersFor(token_)));
}

// Sends any method name. Content-Type is set only when there is a body.
Reply Api::send(const std::string& method, const std::string& path, const std::string& body) const
{
    httplib::Client c("127.0.0.1", port_);
    httplib::Request req;
    req.method = method;
    req.path = path;
    req.headers = headersFor(token_);
    req.body = body;
    if (!body.empty())
        req.set_header("Content-Type", "application/json");
    return toReply(c.send(req));
}

// Percent-encodes every byte except letters, digits and - _ . ~; for example "a b" becomes
// "a%20b". Iterating as unsigned char keeps high bytes non-negative for isalnum and the nibble
// lookups.
std::string urlEncode(const std::string& s)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string snapshot(Database& db)
{
    // Only these tables are compared.
    static const std::vector<std::string> tables = {
        "users", "sessions", "login_failures", "suppliers", "items", "reservations", "sale_counters", "sales",
        "sale_lines", "promos", "promo_items", "sale_promos", "payments", "cashier_balances", "cash_movements"};
    std::string out;
    db.read([&](soci::session& sql) {
        for (const auto& table : tables) {
            std::vector<std::string> rows;
            // SELECT * gives columns in table order. Sorting the row lines afterwards makes the
            // result independent of the order rows come back in.
            soci::rowset<soci::row> rs = sql.prepare << ("SELECT * FROM " + table);
            for (const auto& r : rs) {
                std::string line = table + ":";
                for (std::size_t i = 0; i < r.size(); ++i)
                    line += (columnIsNull(r, i) ? std::string("NULL") : columnText(r, i)) + "|";
                rows.push_back(line);
            }
            std::sort(rows.begin(), rows.end());
            for (const auto& l : rows)
                out += l + "\n";
        }
    });
    return out;
}

std::string stockInvariantViolations(Database& db)
{
    std::string out;
    db.read([&](soci::session& sql) {
        // For each item: stock, received, the sum of reservations, the sum of sale-line quantities
        // whose sale is not VOID, and the count of negative reservations. COALESCE turns items
        // without rows into 0.
        soci::rowset<soci::row> rs = sql.prepare <<
            "SELECT i.barcode, i.stock, i.received,"
            " (SELECT COALESCE(SUM(r.qty), 0) FROM reservations r WHERE r.barcode = i.barcode),"
            " (SELECT COALESCE(SUM(l.qty), 0) FROM sale_lines l JOIN sales s ON s.no_transaksi = l.no_transaksi"
            "   WHERE l.barcode = i.barcode AND s.status <> 'VOID'),"
            " (SELECT COUNT(*) FROM reservations r WHERE r.barcode = i.barcode AND r.qty < 0)"
            " FROM items i ORDER BY i.barcode";
        for (const auto& r : rs) {
            const auto stock = columnInt(r, 1), received = columnInt(r, 2), reserved = columnInt(r, 3),
                       sold = columnInt(r, 4), negative = columnInt(r, 5);
            // For example, stock 45 + reserved 2 + sold 3 = received 50 balances. Stock 46 would
            // be reported, as would any negative reservation even when the sum matches.
            if (stock + reserved + sold != received || negative != 0)
                out += columnText(r, 0) + ": stock " + std::to_string(stock) + " + reserved " +
                       std::to_string(reserved) + " + sold " + std::to_string(sold) + " != received " +
                       std::to_string(received) + (negative ? " (negative reservation)" : "") + "\n";
        }
    });
    return out;
}

// Members initialise in declaration order, so the clock and database exist before the Store that
// uses them. The log buffer and stream exist before the HttpServer that writes to them.
ServerInstance::ServerInstance(const std::string& url, StoreOptions options)
    : clock_(std::make_shared<OffsetClock>()), db_(Database::open(url)),
      store_(std::make_unique<Store>(*db_, clock_, options))
{
    HttpOptions http;
    http.workerThreads = 8;
    http_ = std::make_unique<HttpServer>(*store_, http, &logStream_);
    // Port 0 lets the server pick a free port; start returns it.
    port_ = http_->start("127.0.0.1", 0);
}

// The server stops first; the members are then destroyed in reverse order, HTTP server before log
// buffer, store and database.
ServerInstance::~ServerInstance() { http_->stop(); }

// ---- the shared fixture ---------------------------------------------------------------

void ServerTest::SetUp()
{
    server = std::make_unique<ServerInstance>(freshDatabaseUrl());
    Store& store = server->store();
    store.addSupplier("SUP-1", "PT Sumber Makmur");
    auto item = [](std::string barcode, std::string name, std::int64_t price, std::int64_t disc, std::int64_t qty) {
        ImportedItem it;
        it.barcode = std::move(barcode);
        // Uses the barcode from its tenth character on; kMie "8991001000019" gives "K-0019".
        it.kodeBarang = "K-" + it.barcode.substr(9);
        it.namaBarang = std::move(name);
        it.hargaJual = price;
        // Integer arithmetic: 3500 * 8 / 10 = 2800, and 15500 gives 12400.
        it.hargaBeli = price * 8 / 10;
        it.discRp = disc;
        it.discJual = disc ? 10.0 : 0.0;
        // kSabun: 4000 - 400 = 3600, with discJual 10.0.
        it.hargaDisc = price - disc;
        it.qty = qty;
        it.kodeSatuan = "PCS";
        it.kodeSubKategori = "UMUM";
        it.kodeSupplier = "SUP-1";
        return it;
    };
    store.importItems({item(kMie, "Indomie Goreng 85g", 3500, 0, 50), item(kTeh, "Teh Botol 250ml", 4000, 0, 40),
                       item(kKopi, "Kopi Kapal Api 165g", 15500, 0, 30), item(kGula, "Gula Pasir 500g", 9000, 0, 20),
                       item(kSabun, "Sabun Lifebuoy 85g", 4000, 400, 5)});
    // Dates come from the server's movable clock, not the system clock. PRM-1 and PRM-2 run 30
    // days ahead, while PRM-3 ended two days before setup.
    const std::string until = localDate(server->clock().now() + std::chrono::hours(24 * 30));
    PromoDefinition sarapan{"PRM-1", "Paket Sarapan", "POTONGAN", "BARANG", 2000, 10, 0, 2, until,
                            {{kMie, 3}, {kTeh, 1}}, {}};
    PromoDefinition kopi{"PRM-2", "Kopi Gratis Gula", "HADIAH", "BARANG", 0, 3, 0, 1, until, {{kKopi, 2}}, {{kGula, 1}}};
    PromoDefinition lama{"PRM-3", "Promo Kedaluwarsa", "POTONGAN", "BARANG", 1000, 10, 0, 1,
                         localDate(server->clock().now() - std::chrono::hours(48)), {{kMie, 1}}, {}};
    store.addPromo(sarapan);
    store.addPromo(kopi);
    store.addPromo(lama);
    // Minimal hashing cost keeps the per-test user setup cheap.
    store.addUser("kasir1", "kasir", "rahasia-satu", crypto::PasswordCost::minimal);
    store.addUser("kasir2", "kasir", "rahasia-dua", crypto::PasswordCost::minimal);
    // Signing in goes through HTTP, so it must follow the seeding; the anonymous client uses the
    // literal token "null".
    kasir1 = std::make_unique<Api>(server->port(), signIn("kasir1", "rahasia-satu"));
    kasir2 = std::make_unique<Api>(server->port(), signIn("kasir2", "rahasia-dua"));
    anonymous = std::make_unique<Api>(server->port(), "null");
}

// Destroying the instance stops HTTP before the database closes.
void ServerTest::TearDown() { server.reset(); }

Reply ServerTest::login(const std::string& userId, const std::string& password) const
{
    ordered_json body;
    body["user_id"] = userId;
    body["password"] = password;
    return Api(server->port(), "null").post("/api/auth/login", body);
}

std::string ServerTest::signIn(const std::string& userId, const std::string& password) const
{
    const Reply r = login(userId, password);
    // A successful login answers 201. Anything else aborts SetUp with the server's body as the
    // message.
    if (r.status != 201)
        throw std::runtime_error("sign-in failed: " + r.body);
    return r.json["access_token"].get<std::string>();
}

std::int64_t ServerTest::stockOf(const std::string& barcode)
{
    // Reads through the HTTP API as kasir1, so it returns what the till would see.
    const Reply r = kasir1->get("/api/v1/item/by-barcode?barcode=" + barcode);
    if (r.status != 200)
        throw std::runtime_error("item lookup failed: " + r.body);
    return r.json["qty"].get<std::int64_t>();
}

ordered_json ServerTest::saleBody(const std::vector<std::pair<std::string, std::int64_t>>& lines)
{
    ordered_json detail = ordered_json::array();
    std::int64_t sum = 0;
    for (const auto& [barcode, qty] : lines) {
        const Reply item = kasir1->get("/api/v1/item/by-barcode?barcode=" + barcode);
        // Uses the discounted price when the lookup returns an object, else 1000 per unit. Two
        // kSabun give 3600 * 2 = 7200.
        const std::int64_t price = item.json.is_object() ? item.json["harga_disc"].get<std::int64_t>() : 1000;
        ordered_json line;
        line["barcode"] = barcode;
        line["qty"] = qty;
        line["total"] = price * qty;
        sum += price * qty;
        detail.push_back(line);
    }
    ordered_json body;
    // Tax and potongan are zero, so sub_total equals total_transaksi.
    body["tanggal"] = today();
    body["sub_total"] = sum;
    body["tax"] = 0;
    body["total_transaksi"] = sum;
    body["potongan"] = 0;
    body["detail_barang"] = detail;
    return body;
}

ordered_json ServerTest::stockChange(const std::string& barcode, std::int64_t qty, bool increment) const
{
    ordered_json body;
    body["qty"] = qty;
    body["barcode"] = barcode;
    body["isIncrement"] = increment;
    body["isStored"] = false;
    return body;
}

ordered_json ServerTest::balanceBody(bool opening, const std::map<std::string, std::int64_t>& counts,
                                     std::int64_t total) const
{
    ordered_json body;
    body["tanggal"] = localDate(server->clock().now());
    // Every denomination key is always sent, with 0 for those not in counts. total is passed as
    // given, not computed from the counts.
    for (const char* key : {"nominal_100", "nominal_1000", "nominal_10000", "nominal_100000", "nominal_200",
                            "nominal_2000", "nominal_20000", "nominal_500", "nominal_5000", "nominal_50000",
                            "nominal_75000"}) {
        const auto it = counts.find(key);
        body[key] = it == counts.end() ? 0 : it->second;
    }
    body["isBeginningBalance"] = opening;
    body["time"] = "08:00:00";
    body["total"] = total;
    return body;
}

// Follows the server clock, so moving the clock moves the sale date.
std::string ServerTest::today() { return localDate(server->clock().now()); }

} // namespace kartimba::test
