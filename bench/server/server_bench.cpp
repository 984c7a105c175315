// Server speed on loopback, each figure printed beside its floor or target:
//  - item lookup and one stock move vs. a bare reply from the same HTTP library (target: within 2x);
//  - eight tills moving stock at once on SQLite (target: >= 2000 moves/s, p99 < 20 ms).
#include "database.h"
#include "http_server.h"
#include "store.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace {

using namespace kartimba;

// Discards everything written. Returning c instead of EOF keeps the stream from entering a failed
// state.
struct NullBuffer : std::streambuf {
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// A shop with 300 items and eight cashiers on a temporary SQLite file.
struct BenchShop {
    BenchShop()
    {
        // mkdtemp fills in the X's in place, and the resulting directory name is copied into dir.
        char pattern[] = "/tmp/kartimba-bench-XXXXXX";
        dir = mkdtemp(pattern);
        db = Database::open("sqlite:" + dir + "/bench.db");
        store = std::make_unique<Store>(*db, std::make_shared<SystemClock>());
        std::vector<ImportedItem> items;
        for (int i = 0; i < 300; ++i) {
            ImportedItem it;
            // Barcodes run from 8990000000000 to 8990000000299, the same range the benchmarks
            // reach with % 300. Item codes run from "K0" to "K299".
            it.barcode = std::to_string(8990000000000LL + i);
            it.kodeBarang = std::to_string(i);
            it.kodeBarang.insert(it.kodeBarang.begin(), 'K');
            it.namaBarang = "Barang Uji " + std::to_string(i);
            // For i = 299 the price is 1000 + 2990 = 3990.
            it.hargaJual = it.hargaDisc = 1000 + i * 10;
            // The stock is large enough that no run of moves can exhaust it.
            it.qty = 1000000000;
            items.push_back(it);
        }
        store->importItems(items);
        HttpOptions options;
        http = std::make_unique<HttpServer>(*store, options, &nullLog);
        // Port 0 lets the system pick a free port, and every client connects to the port that is
        // returned.
        port = http->start("127.0.0.1", 0);
        for (int k = 0; k < 8; ++k) {
            const std::string id = "kasir" + std::to_string(k);
            // A minimal password cost keeps the setup fast. Users kasir0 to kasir7 line up with
            // tokens[0] to tokens[7].
            store->addUser(id, "kasir", "rahasia-bench", crypto::PasswordCost::minimal);
            tokens.push_back(store->login(id, "rahasia-bench").accessToken);
        }
    }
    ~BenchShop()
    {
        // The server is stopped before the database directory is removed.
        http->stop();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::string dir;
    // Declared before nullLog, because members are built in order and nullLog takes this buffer's
    // address.
    NullBuffer nullBuffer;
    std::ostream nullLog{&nullBuffer}; // log lines are still formatted, just not kept
    std::unique_ptr<Database> db;
    std::unique_ptr<Store> store;
    // Members are destroyed in reverse order, so this goes before store and db. It has already
    // been stopped in the destructor body.
    std::unique_ptr<HttpServer> http;
    int port = 0;
    std::vector<std::string> tokens;
};

BenchShop& shop()
{
    // Built on first use and shared by every benchmark that needs the shop, so setup and logins
    // happen only once.
    static BenchShop instance;
    return instance;
}

// The floor: the same library answering a fixed small JSON object with no work behind it.
struct BareServer {
    BareServer()
    {
        server.set_tcp_nodelay(true); // as kartimba-server does
        server.Get("/ping", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"message":"ok"})", "application/json");
        });
        server.Post("/ping", [](const httplib::Request&, httplib::Response& res) {
            // Answers 201, the same status a stock move returns.
            res.status = 201;
            res.set_content(R"({"message":"ok"})", "application/json");
        });
        // Binding first gives the port at once. The loop below waits until the listening thread is
        // running, so the first request is not refused.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~BareServer()
    {
        // Stopping makes listen_after_bind return, so the join can finish.
        server.stop();
        thread.join();
    }
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

// Mean microseconds of a bare request, measured once with a kept-alive connection.
double floorMicros()
{
    // Measured once per process: 200 untimed warm-up requests, then 3000 timed ones. For example,
    // 3000 requests in 90 ms give 30 µs.
    static const double value = [] {
        BareServer bare;
        httplib::Client c("127.0.0.1", bare.port);
        c.set_keep_alive(true);
        c.set_tcp_nodelay(true);
        for (int i = 0; i < 200; ++i)
            c.Get("/ping");
        const int n = 3000;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < n; ++i)
            c.Get("/ping");
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / n;
    }();
    return value;
}

void reportAgainstFloor(benchmark::State& state, std::chrono::steady_clock::duration spent)
{
    // Time per call is taken from wall time across the whole loop. For example, 1,000 iterations
    // in 60 ms give 60 µs, and against a 30 µs floor x_floor is 2.0.
    const double ours = std::chrono::duration<double, std::micro>(spent).count() / state.iterations();
    state.counters["us_per_call"] = ours;
    state.counters["floor_us"] = floorMicros();
    state.counters["x_floor"] = ours / floorMicros();
    state.SetLabel("target x_floor <= 2");
}

void BM_BareReply(benchmark::State& state)
{
    // A fresh server is created for each run, outside the timed loop.
    BareServer bare;
    httplib::Client c("127.0.0.1", bare.port);
    c.set_keep_alive(true);
        c.set_tcp_nodelay(true);
    for (auto _ : state) {
        auto r = c.Get("/ping");
        benchmark::DoNotOptimize(r);
    }
    state.SetLabel("the floor");
}
BENCHMARK(BM_BareReply)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Not the floor of the target, shown beside it: a POST with a stock move's body costs the
// client a second write (headers, then body) and the server a second read.
void BM_BarePostReply(benchmark::State& state)
{
    BareServer bare;
    httplib::Client c("127.0.0.1", bare.port);
    c.set_keep_alive(true);
    c.set_tcp_nodelay(true);
    const std::string body = R"({"qty":1,"barcode":"8990000000000","isIncrement":false,"isStored":false})";
    for (auto _ : state) {
        auto r = c.Post("/ping", body, "application/json");
        benchmark::DoNotOptimize(r);
    }
    state.SetLabel("a bare POST, for comparison");
}
BENCHMARK(BM_BarePostReply)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_ItemLookup(benchmark::State& state)
{
    BenchShop& s = shop();
    // Called before the start time is taken, so the one-off floor measurement does not count
    // toward spent.
    floorMicros();
    httplib::Client c("127.0.0.1", s.port);
    c.set_keep_alive(true);
        c.set_tcp_nodelay(true);
    const httplib::Headers auth{{"Authorization", "Bearer " + s.tokens[0]}};
    int i = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Cycles through all 300 barcodes in turn.
        const std::string path = "/api/v1/item/by-barcode?barcode=" + std::to_string(8990000000000LL + (i++ % 300));
        auto r = c.Get(path.c_str(), auth);
        // A failed request marks the run as an error, but the loop keeps going.
        if (!r || r->status != 200)
            state.SkipWithError("lookup failed");
    }
    reportAgainstFloor(state, std::chrono::steady_clock::now() - start);
}
BENCHMARK(BM_ItemLookup)->UseRealTime()->Unit(benchmark::kMicrosecond);

std::string moveBody(long long barcode, bool increment)
{
    // For barcode 8990000000005 with increment false, this gives
    // {"qty":1,"barcode":"8990000000005","isIncrement":false,"isStored":false}.
    return R"({"qty":1,"barcode":")" + std::to_string(barcode) + R"(","isIncrement":)" +
           (increment ? "true" : "false") + R"(,"isStored":false})";
}

void BM_StockMove(benchmark::State& state)
{
    BenchShop& s = shop();
    floorMicros();
    httplib::Client c("127.0.0.1", s.port);
    c.set_keep_alive(true);
        c.set_tcp_nodelay(true);
    const httplib::Headers auth{{"Authorization", "Bearer " + s.tokens[0]}};
    long long i = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Take, then hand back: stock and reservation stay level whatever the iteration count.
        const bool back = (i % 2) == 1;
        // (i / 2) % 300 pairs up the calls: i = 0 takes from item 0, i = 1 gives it back, and i =
        // 2 takes from item 1.
        auto r = c.Post("/api/v1/item/update-stock", auth, moveBody(8990000000000LL + (i / 2) % 300, back),
                        "application/json");
        ++i;
        if (!r || r->status != 201)
            state.SkipWithError("stock move failed");
    }
    reportAgainstFloor(state, std::chrono::steady_clock::now() - start);
}
BENCHMARK(BM_StockMove)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The same two calls without HTTP: what the store and the database cost by themselves.
void BM_StoreOnlyLookup(benchmark::State& state)
{
    BenchShop& s = shop();
    int i = 0;
    for (auto _ : state) {
        // The token check is counted in every iteration.
        s.store->authenticate(s.tokens[0]);
        benchmark::DoNotOptimize(s.store->itemByBarcode(std::to_string(8990000000000LL + (i++ % 300))).dump());
    }
    state.SetLabel("no HTTP, for comparison");
}
BENCHMARK(BM_StoreOnlyLookup)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_StoreOnlyStockMove(benchmark::State& state)
{
    BenchShop& s = shop();
    long long i = 0;
    for (auto _ : state) {
        s.store->authenticate(s.tokens[0]);
        // Uses the same barcode, quantity 1 and take-then-return pattern as BM_StockMove, for
        // kasir0, whose token is tokens[0].
        s.store->changeStock("kasir0", {{std::to_string(8990000000000LL + (i / 2) % 300), 1, (i % 2) == 1}});
        ++i;
    }
    state.SetLabel("no HTTP, for comparison");
}
BENCHMARK(BM_StoreOnlyStockMove)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_EightTillsMovingStock(benchmark::State& state)
{
    BenchShop& s = shop();
    // 8 × 1500 gives 12,000 moves per iteration.
    const int tills = 8, perTill = 1500;
    for (auto _ : state) {
        std::vector<std::vector<double>> latencies(tills);
        std::atomic<int> failures{0};
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> threads;
        for (int t = 0; t < tills; ++t) {
            // Everything is captured by reference. Each thread writes only its own latencies[t]
            // and shares only the atomic failure count, so no lock is needed.
            threads.emplace_back([&, t] {
                // Each till its own connection, as a till keeps one per call in flight.
                httplib::Client c("127.0.0.1", s.port);
                c.set_keep_alive(true);
                c.set_tcp_nodelay(true);
                const httplib::Headers auth{{"Authorization", "Bearer " + s.tokens[t]}};
                latencies[t].reserve(perTill);
                for (int i = 0; i < perTill; ++i) {
                    const auto t0 = std::chrono::steady_clock::now();
                    auto r = c.Post("/api/v1/item/update-stock", auth,
                                    moveBody(8990000000000LL + (i / 2 + t * 7) % 300, i % 2 == 1), "application/json");
                    latencies[t].push_back(
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
                    if (!r || r->status != 201)
                        ++failures;
                }
            });
        }
        for (auto& th : threads)
            th.join();
        // The wall time includes starting the threads and opening their connections.
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::vector<double> all;
        for (const auto& l : latencies)
            all.insert(all.end(), l.begin(), l.end());
        // Sorted for the percentiles. With 12,000 entries, p50 is index 6000 and p99 is index
        // 11,880.
        std::sort(all.begin(), all.end());
        if (failures > 0)
            state.SkipWithError("some stock moves failed");
        // For example, 12,000 moves in 4 s give 3000 moves/s.
        state.counters["moves_per_s"] = all.size() / seconds;
        state.counters["p50_ms"] = all[all.size() / 2];
        state.counters["p99_ms"] = all[all.size() * 99 / 100];
        state.counters["target_moves_per_s"] = 2000;
        state.counters["target_p99_ms"] = 20;
    }
    state.SetLabel("8 tills on SQLite; target >= 2000 moves/s and p99 < 20 ms");
}
// Runs a single iteration, because that one iteration already makes 12,000 moves.
BENCHMARK(BM_EightTillsMovingStock)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

// The library's main runs every benchmark registered above with the standard console reporter.
BENCHMARK_MAIN();
