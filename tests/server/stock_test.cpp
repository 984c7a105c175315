// The stock books: no sequence of till actions, crashes or restarts loses or invents goods.
#include "pg_cluster.h"
#include "server_fixture.h"

#include <httplib.h>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kartimba::test {
namespace {

// Checks that stock counts stay consistent whatever the tills do. Two fixture tests drive the
// in-process server through the stock endpoints: one runs sequentially and keeps a model of what
// each till holds, and one has four threads racing for one item. A third test seeds a fresh
// database and runs the real server binary as a child process through ChildServer. Four runTill
// threads then reserve, release, post, pay, void and roll back sales while the server is killed
// with SIGKILL and restarted. Finally it asks the database for invariant violations, and the
// TillStats totals show that each path was exercised.
TEST_F(ServerTest, NoIncrementEverRaisesStockAboveWhatWasTaken)
{
    // Two tills take and hand back at random, often more than they hold; the stock must
    // always equal the start less what the tills still hold.
    std::mt19937 rng(7);
    // Units each till currently holds. The expected stock is start minus both entries, so the map
    // may only follow takes and returns the server accepted.
    std::map<const Api*, std::int64_t> held{{kasir1.get(), 0}, {kasir2.get(), 0}};
    const std::int64_t start = stockOf(kMie);
    for (int step = 0; step < 60; ++step) {
        // Odd steps use kasir1 and even steps kasir2.
        const Api* till = step % 2 ? kasir1.get() : kasir2.get();
        // The quantity is 0 to 5, so zero-quantity changes are sent too.
        const std::int64_t qty = static_cast<std::int64_t>(rng() % 6);
        const bool giveBack = rng() % 2 == 0;
        const Reply r = till->post("/api/v1/item/update-stock", stockChange(kMie, qty, giveBack));
        if (giveBack) {
            ASSERT_EQ(r.status, 201) << "handing back is always accepted";
            // A return larger than the holding only brings the count to zero. For example, holding
            // 2 and handing back 5 leaves 0, and the next assertion then expects the stock to rise
            // by 2, not 5.
            held[till] -= std::min(qty, held[till]);
        } else if (r.status == 201) {
            // A refused take, meaning any status other than 201, leaves the holding unchanged.
            held[till] += qty;
        }
        // Checked after every step, so a failure names the first step that broke the books.
        ASSERT_EQ(stockOf(kMie), start - held[kasir1.get()] - held[kasir2.get()]) << "step " << step;
    }
}

// Four threads each try five single-unit takes of kSabun. The expectations of exactly five grants
// and zero stock left hold only if kSabun starts at five units and no unit is granted twice.
TEST_F(ServerTest, ConcurrentTakesNeverSellTheSameUnitTwice)
{
    // Atomic because all four threads increment it.
    std::atomic<int> granted{0};
    std::vector<std::thread> tills;
    for (int t = 0; t < 4; ++t) {
        tills.emplace_back([&, t] {
            // Threads 1 and 3 use kasir1 and threads 0 and 2 use kasir2, so each Api object is
            // shared by two threads.
            const Api& till = t % 2 ? *kasir1 : *kasir2;
            for (int i = 0; i < 5; ++i)
                if (till.post("/api/v1/item/update-stock", stockChange(kSabun, 1, false)).status == 201)
                    ++granted;
        });
    }
    // Joined before the checks, so every request has had its reply.
    for (auto& t : tills)
        t.join();
    EXPECT_EQ(granted.load(), 5);
    EXPECT_EQ(stockOf(kSabun), 0);
    // Also checks the database-level stock rules after the race.
    EXPECT_EQ(stockInvariantViolations(server->db()), "");
}

// The real binary as a child process, so it can be killed without warning.
class ChildServer {
public:
    // Only stores the database URL, the port and the log path; no process runs until start.
    ChildServer(std::string url, int port, std::string logPath)
        : url_(std::move(url)), port_(port), logPath_(std::move(logPath)) {}
    // Kills the child when the object goes out of scope, so a test that throws or returns early
    // still ends the server.
    ~ChildServer() { stop(SIGKILL); }

    // Forks and execs the server binary, then polls the port until it answers. It can be called
    // again after stop, which is how the invariant test restarts the server on the same port and
    // database.
    void start()
    {
        // fork returns 0 in the child and the child's pid in the parent.
        pid_ = fork();
        if (pid_ == 0) {
            // The child sends stdout and stderr to the log file in append mode, so the output of
            // the first run and of the restarted run are both kept.
            const int fd = open(logPath_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            dup2(fd, 1);
            dup2(fd, 2);
            const std::string listen = "127.0.0.1:" + std::to_string(port_);
            execl(KARTIMBA_SERVER_BINARY, KARTIMBA_SERVER_BINARY, "serve", "--listen", listen.c_str(), "--db",
                  url_.c_str(), static_cast<char*>(nullptr));
            // Reached only if execl fails. _exit leaves without running the destructors and atexit
            // handlers the child copied from the test process.
            _exit(127);
        }
        // 500 tries with a 10 ms sleep between them gives about 5 s.
        for (int i = 0; i < 500; ++i) { // up to 5 s
            httplib::Client c("127.0.0.1", port_);
            // An httplib result is true whenever a response arrived, so any HTTP status counts as
            // up.
            if (c.Get("/"))
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // pid_ is still set here, so the destructor kills the child that never answered.
        throw std::runtime_error("kartimba-server did not start; see " + logPath_);
    }

    // Sends the signal and then waits for the child, so it is dead and reaped before a later start
    // reuses the port.
    void stop(int signal)
    {
        // Does nothing when the server was never started or is already stopped, so the destructor
        // after an explicit stop is harmless.
        if (pid_ <= 0)
            return;
        kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    std::string url_;
    int port_;
    std::string logPath_;
    // -1 means there is no child to signal.
    pid_t pid_ = -1;
};

// moves counts stock-change requests sent, whatever their outcome. posted, paid, voided and
// rollbacks count only accepted requests, and lost counts requests that got no reply.
struct TillStats {
    int moves = 0, posted = 0, paid = 0, voided = 0, rollbacks = 0, lost = 0;
};

// One till: a cart reserved line by line, sales posted from it, paid, voided, rolled back.
void runTill(int port, const std::string& token, unsigned seed, const std::map<std::string, std::int64_t>& prices,
             int steps, TillStats& stats, std::atomic<int>& progress)
{
    // Each till has its own seed, so its random draws repeat from run to run, though the server's
    // replies and the thread interleaving may differ.
    std::mt19937 rng(seed);
    const Api api(port, token);
    std::vector<std::string> barcodes;
    for (const auto& [b, p] : prices)
        barcodes.push_back(b);
    // cart holds the units this till believes it has reserved, per barcode. unpaid works as a
    // stack of posted sale numbers that are not yet paid or voided.
    std::map<std::string, std::int64_t> cart;
    std::vector<std::string> unpaid;
    // isIncrement true hands units back to stock; false takes them.
    auto change = [](const std::string& barcode, std::int64_t qty, bool increment) {
        ordered_json c;
        c["qty"] = qty;
        c["barcode"] = barcode;
        c["isIncrement"] = increment;
        c["isStored"] = false;
        return c;
    };
    for (int step = 0; step < steps; ++step, ++progress) {
        // Splits 0–99 into 35% scan, 15% lower, 8% batch clear, 20% post, 10% pay, 8% void and 4%
        // rollback.
        const unsigned pick = rng() % 100;
        const std::string barcode = barcodes[rng() % barcodes.size()];
        Reply r;
        if (pick < 35) { // scan an item
            const std::int64_t qty = 1 + rng() % 3;
            r = api.post("/api/v1/item/update-stock", change(barcode, qty, false));
            if (r.status == 201)
                cart[barcode] += qty;
            ++stats.moves;
        } else if (pick < 50) { // lower a line, sometimes by more than it holds
            const std::int64_t qty = 1 + rng() % 4;
            r = api.post("/api/v1/item/update-stock", change(barcode, qty, true));
            // The line is clamped at zero, which matches what the first test asserts about
            // oversized returns.
            if (r.status == 201)
                cart[barcode] = std::max<std::int64_t>(0, cart[barcode] - qty);
            ++stats.moves;
        } else if (pick < 58) { // clear the cart in one batch
            ordered_json body;
            body["data"] = ordered_json::array();
            for (const auto& [b, q] : cart)
                body["data"].push_back(change(b, q + static_cast<std::int64_t>(rng() % 2), true));
            r = api.post("/api/v1/item/update-stock-batch", body);
            if (r.status == 201)
                cart.clear();
            ++stats.moves;
        } else if (pick < 78) { // post the cart, sometimes with an extra line never reserved
            // One post in four adds a unit of the drawn barcode to the cart without reserving it.
            if (rng() % 4 == 0)
                cart[barcode] += 1;
            ordered_json lines = ordered_json::array();
            std::int64_t sum = 0;
            for (const auto& [b, q] : cart) {
                // Lines lowered to zero are left out of the sale.
                if (q <= 0)
                    continue;
                lines.push_back({{"barcode", b}, {"qty", q}, {"total", q * prices.at(b)}});
                sum += q * prices.at(b);
            }
            // continue still runs ++step and ++progress, so a skipped action still uses up a step.
            if (lines.empty())
                continue;
            ordered_json sale;
            sale["tanggal"] = localDate(std::chrono::system_clock::now());
            // Tax and discount are zero, so the subtotal and the total both equal the sum of the
            // line totals.
            sale["sub_total"] = sum;
            sale["tax"] = 0;
            sale["total_transaksi"] = sum;
            sale["potongan"] = 0;
            sale["detail_barang"] = lines;
            r = api.post("/api/v1/sales", sale);
            if (r.status == 201) {
                // The sale number is read from the reply's message field.
                unpaid.push_back(r.json["message"]);
                cart.clear();
                ++stats.posted;
            }
        } else if (pick < 88) { // pay the last sale
            if (unpaid.empty())
                continue;
            ordered_json pay;
            pay["no_transaksi"] = unpaid.back();
            pay["deskripsi"] = "";
            pay["payments"] = {{{"jenis", rng() % 2 ? "Cash" : "Debit Card"}, {"nominal", 100000000},
                                {"nomor_kartu", "5500000000000004"}, {"trace_no", "1"}}};
            r = api.post("/api/v1/payments", pay);
            // A 409 also drops the sale from unpaid, so the till stops retrying it, but only a 201
            // counts as paid.
            if (r.status == 201 || r.status == 409) {
                unpaid.pop_back();
                stats.paid += r.status == 201;
            }
        } else if (pick < 96) { // void the last sale
            if (unpaid.empty())
                continue;
            r = api.del("/api/v1/sales?no_transaksi=" + urlEncode(unpaid.back()));
            // A 404 or 409 also drops the sale; only a 200 counts as a void. Any other status,
            // including a lost request, keeps the sale for a later try.
            if (r.status == 200 || r.status == 404 || r.status == 409) {
                stats.voided += r.status == 200;
                unpaid.pop_back();
            }
        } else { // the till restarts
            r = api.get("/api/v1/sales/rollback-incompleted-sale");
            // On an accepted rollback the till forgets its whole cart and every unpaid sale.
            if (r.status == 200) {
                cart.clear();
                unpaid.clear();
                ++stats.rollbacks;
            }
        }
        // Status 0 means no HTTP reply arrived. The step is still spent, and the 20 ms pause keeps
        // the loop from racing through its steps while the server is down.
        if (r.status == 0) {
            ++stats.lost; // the server was down: the outcome is unknown, as for a real till
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
}

// Four tills of 250 steps each, 1000 in all, run against the child server, which is killed once
// 400 steps have passed.
TEST(StockInvariant, HoldsForFourTillsAcrossAKilledAndRestartedServer)
{
    // Seeded directly through Store before the server runs; the block scope closes that connection
    // first.
    const std::string url = freshDatabaseUrl();
    std::map<std::string, std::int64_t> prices;
    {
        auto db = Database::open(url);
        Store store(*db, std::make_shared<SystemClock>());
        std::vector<ImportedItem> items;
        for (int i = 0; i < 8; ++i) {
            ImportedItem it;
            // Barcodes run from "2000000000010" to "2000000000017", and item codes from K0 to K7.
            it.barcode = "20000000000" + std::to_string(10 + i);
            it.kodeBarang = std::to_string(i);
            it.kodeBarang.insert(it.kodeBarang.begin(), 'K');
            it.namaBarang = "Barang " + std::to_string(i);
            // Item i costs 1000 × (i + 1); the tills price their sale lines with hargaDisc.
            it.hargaJual = it.hargaDisc = 1000 * (i + 1);
            it.qty = i < 2 ? 6 : 200; // two scarce items to hit "Stok Tidak Mencukupi"
            prices[it.barcode] = it.hargaDisc;
            items.push_back(it);
        }
        store.importItems(items);
        // items[3] arrives again with qty 200, which the final check expects to bring its received
        // count to 400.
        store.importItems({items[3]}); // a second delivery
        for (int k = 1; k <= 4; ++k)
            store.addUser("till" + std::to_string(k), "kasir", "rahasia-till", crypto::PasswordCost::minimal);
    }
    // mkstemp replaces the XXXXXX in place, so logPattern then names the real file. The descriptor
    // is closed because the child opens the file itself.
    char logPattern[] = "/tmp/kartimba-child-XXXXXX";
    const int logFd = mkstemp(logPattern);
    close(logFd);
    const int port = freeLoopbackPort();
    ChildServer child(url, port, logPattern);
    child.start();

    std::vector<std::string> tokens;
    for (int k = 1; k <= 4; ++k) {
        ordered_json body;
        body["user_id"] = "till" + std::to_string(k);
        body["password"] = "rahasia-till";
        // Logs in through a throwaway Api; each returned access token then belongs to one till
        // thread.
        const Reply r = Api(port, "null").post("/api/auth/login", body);
        ASSERT_EQ(r.status, 201) << r.body;
        tokens.push_back(r.json["access_token"]);
    }

    // Sized before any thread starts, so the stats[k] references the threads hold stay valid.
    std::vector<TillStats> stats(4);
    std::atomic<int> progress{0};
    std::vector<std::thread> tills;
    for (int k = 0; k < 4; ++k)
        tills.emplace_back([&, k] { runTill(port, tokens[k], 100 + k, prices, 250, stats[k], progress); });
    while (progress.load() < 400) // well into the run
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    child.stop(SIGKILL); // no warning, mid-request
    // Requests made during this gap get status 0 and count as lost.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Restarts on the same port and database URL.
    child.start(); // the tokens survive: sessions live in the database
    for (auto& t : tills)
        t.join();
    // SIGTERM ends the child once every till has finished.
    child.stop(SIGTERM);

    TillStats total;
    for (const auto& s : stats) {
        total.moves += s.moves;
        total.posted += s.posted;
        total.paid += s.paid;
        total.voided += s.voided;
        total.rollbacks += s.rollbacks;
        total.lost += s.lost;
    }
    // These lower bounds check that the random run really posted, paid, voided, rolled back and
    // lost requests.
    EXPECT_GT(total.posted, 20);
    EXPECT_GT(total.paid, 5);
    EXPECT_GT(total.voided, 3);
    EXPECT_GT(total.rollbacks, 1);
    EXPECT_GT(total.lost, 0) << "the server must go down while the tills are busy";
    RecordProperty("requests_lost_while_down", total.lost);

    auto db = Database::open(url);
    EXPECT_EQ(stockInvariantViolations(*db), "");
    long long received = 0;
    // "2000000000013" is items[3]'s barcode ("20000000000" + "13").
    db->read([&](soci::session& sql) { sql << "SELECT received FROM items WHERE barcode = '2000000000013'", soci::into(received); });
    EXPECT_EQ(received, 400) << "the second delivery counts";
    unlink(logPattern);
}

} // namespace
} // namespace kartimba::test
