// Who may do what: tokens, sign-in lock-out, and one cashier's books closed to another.
#include "api_error.h"
#include "server_fixture.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace kartimba::test {
namespace {

// One request to try: method, path with any query, and a body that may be empty.
struct Endpoint {
    std::string method, path, body;
};

// Protected routes with small or empty bodies; the 401 test expects the token to be refused
// whatever the body holds.
std::vector<Endpoint> protectedEndpoints()
{
    return {
        {"GET", "/api/v1/item", ""},
        {"GET", "/api/v1/item/by-barcode?barcode=" + kMie, ""},
        {"POST", "/api/v1/item/update-stock", R"({"qty":1,"barcode":")" + kMie + R"(","isIncrement":false,"isStored":false})"},
        {"POST", "/api/v1/item/update-stock-batch", R"({"data":[]})"},
        {"GET", "/api/v1/promos", ""},
        {"POST", "/api/v1/sales", "{}"},
        {"DELETE", "/api/v1/sales?no_transaksi=x", ""},
        {"GET", "/api/v1/sales/rollback-incompleted-sale", ""},
        {"POST", "/api/v1/payments", "{}"},
        {"POST", "/api/v1/cashier_balances", "{}"},
        {"GET", "/api/v1/cashiers", ""},
        {"POST", "/api/v1/cashiers", "{}"},
    };
}

TEST_F(ServerTest, EveryProtectedEndpointRefusesBadTokensWith401)
{
    // A real session is opened and then signed out, so its access token is one the server issued
    // and then revoked.
    const Reply session = login("kasir1", "rahasia-satu");
    const std::string revoked = session.json["access_token"];
    ordered_json out;
    out["user_id"] = "kasir1";
    out["refresh_token"] = session.json["refresh_token"];
    ASSERT_EQ(anonymous->post("/api/auth/logout", out).status, 201);

    struct Token {
        const char* what;
        std::string header; // full Authorization value; empty: no header
    };
    // Each entry is sent to every endpoint, 12 endpoints × 7 tokens = 84 requests, and each must
    // get 401 with the same body.
    const std::vector<Token> tokens = {
        {"no header", ""},
        {"Bearer null (what the till sends signed out)", "Bearer null"},
        {"Bearer -", "Bearer -"},
        {"made-up token", "Bearer AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"},
        {"revoked by sign-out", "Bearer " + revoked},
        {"the refresh token used as access token", "Bearer " + session.json["refresh_token"].get<std::string>()},
        {"token without the Bearer word", kasir1->token()},
    };
    // Comparing database snapshots before and after shows that no refused request changed
    // anything.
    const std::string before = snapshot(server->db());
    for (const Endpoint& e : protectedEndpoints()) {
        for (const Token& t : tokens) {
            httplib::Client c("127.0.0.1", server->port());
            httplib::Request req;
            req.method = e.method;
            req.path = e.path;
            req.body = e.body;
            if (!t.header.empty())
                req.set_header("Authorization", t.header);
            const auto res = c.send(req);
            ASSERT_TRUE(res);
            EXPECT_EQ(res->status, 401) << e.method << ' ' << e.path << " with " << t.what;
            EXPECT_EQ(res->body, R"({"message":"Sesi Berakhir, Silahkan Masuk Kembali"})");
        }
    }
    EXPECT_EQ(snapshot(server->db()), before);
}

TEST_F(ServerTest, AccessTokenExpiresAfterOneShift)
{
    // At 12 h − 5 s the token still works; 6 s more is 12 h + 1 s, one second past its life, and
    // it is refused.
    server->clock().advance(std::chrono::hours(12) - std::chrono::seconds(5));
    EXPECT_EQ(kasir1->get("/api/v1/item").status, 200);
    server->clock().advance(std::chrono::seconds(6));
    const Reply r = kasir1->get("/api/v1/item");
    EXPECT_EQ(r.status, 401);
    EXPECT_EQ(r.message(), "Sesi Berakhir, Silahkan Masuk Kembali");
    // A fresh sign-in at the same clock time gets a working token.
    EXPECT_EQ(Api(server->port(), signIn("kasir1", "rahasia-satu")).get("/api/v1/item").status, 200);
}

TEST_F(ServerTest, TokensAreStoredOnlyAsHashes)
{
    const Reply session = login("kasir2", "rahasia-dua");
    const std::string books = snapshot(server->db());
    // Neither raw token appears anywhere in the stored data, while the SHA-256 hex of the access
    // token does.
    EXPECT_EQ(books.find(session.json["access_token"].get<std::string>()), std::string::npos);
    EXPECT_EQ(books.find(session.json["refresh_token"].get<std::string>()), std::string::npos);
    EXPECT_NE(books.find(crypto::sha256Hex(session.json["access_token"].get<std::string>())), std::string::npos);
    EXPECT_EQ(books.find("rahasia-dua"), std::string::npos);
    // The password itself is absent and an Argon2id hash string is present.
    EXPECT_NE(books.find("$argon2id$"), std::string::npos);
}

TEST_F(ServerTest, FiveFailuresLockTheUserIdForFifteenMinutes)
{
    // Five wrong tries, including the right password in upper case and with a trailing space, so
    // the comparison is exact.
    for (const auto& [user, password] : {std::pair<std::string, std::string>{"kasir1", "salah"}, {"kasir1", ""},
                                         {"kasir1", "RAHASIA-SATU"}, {"kasir1", "rahasia-satu "}, {"kasir1", "x"}}) {
        const Reply r = login(user, password);
        EXPECT_EQ(r.status, 400) << password;
        EXPECT_EQ(r.body, R"({"message":"User ID atau Password Salah"})");
    }
    // The sixth try, with the right password, is answered 429.
    const Reply locked = login("kasir1", "rahasia-satu");
    EXPECT_EQ(locked.status, 429) << "even the right password waits";
    EXPECT_FALSE(locked.message().empty());
    EXPECT_EQ(login("kasir2", "rahasia-dua").status, 201) << "other user IDs are not locked";
    EXPECT_EQ(kasir1->get("/api/v1/item").status, 200) << "sessions already open stay";
    // 15 min + 1 s later the lock has passed.
    server->clock().advance(std::chrono::minutes(15) + std::chrono::seconds(1));
    EXPECT_EQ(login("kasir1", "rahasia-satu").status, 201);
}

TEST_F(ServerTest, ParallelGuessesGetNoMoreThanFiveTries)
{
    // A real password hash: its check is slow enough for guesses sent at once to overlap.
    server->store().addUser("kasir3", "kasir", "rahasia-tiga");
    // Eight wrong guesses race. Exactly five may count as tries (400) and the other three must be
    // locked (429), so the failure count has to be checked and raised as one step even while hash
    // checks overlap.
    std::atomic<int> refused{0}, locked{0};
    std::vector<std::thread> guesses;
    for (int i = 0; i < 8; ++i)
        guesses.emplace_back([&, i] {
            const int status = login("kasir3", "tebakan-" + std::to_string(i)).status;
            if (status == 400)
                ++refused;
            else if (status == 429)
                ++locked;
        });
    for (auto& t : guesses)
        t.join();
    EXPECT_EQ(refused, 5) << "each of these was a password tried";
    EXPECT_EQ(locked, 3);
    // The lock set during the race also holds for the right password.
    EXPECT_EQ(login("kasir3", "rahasia-tiga").status, 429);
}

TEST(PasswordChecks, NoMoreThanTheCapRunAtOnceAndTheRestWait)
{
    // Each check is held inside its slot until every sign-in is either checking or queued,
    // so an uncapped server would show all of them inside at once.
    struct Seen {
        std::mutex mutex;
        std::condition_variable changed;
        int inside = 0, most = 0;
        // inside counts checks running now, most is the highest inside ever reached, and open
        // releases every held check.
        bool open = false;
    } seen;
    StoreOptions options;
    // Called for each password check: it records the peak, then blocks until open is set.
    options.onPasswordCheck = [&seen] {
        std::unique_lock lock(seen.mutex);
        seen.most = std::max(seen.most, ++seen.inside);
        seen.changed.wait(lock, [&] { return seen.open; });
        --seen.inside;
    };
    ServerInstance server(freshDatabaseUrl(), options);
    server.store().addUser("kasir1", "kasir", "rahasia-satu", crypto::PasswordCost::minimal);

    // Known users with a wrong password and unknown IDs (the dummy check) alike.
    constexpr int kSignIns = 8;
    std::atomic<int> refused{0};
    std::vector<std::thread> signIns;
    for (int i = 0; i < kSignIns; ++i)
        signIns.emplace_back([&, i] {
            try {
                // Every sign-in is wrong, so each must end in an ApiError with status 400.
                server.store().login(i % 2 ? "kasir1" : "tidak-ada-" + std::to_string(i), "salah");
            } catch (const ApiError& e) {
                if (e.status() == 400)
                    ++refused;
            }
        });
    // Spin until all eight are accounted for, each either holding a check slot or queued for one;
    // only then does the number inside show the cap.
    for (;;) {
        const int waiting = server.store().passwordChecksWaiting();
        {
            std::lock_guard lock(seen.mutex);
            if (seen.inside + waiting == kSignIns)
                break;
        }
        std::this_thread::yield();
    }
    {
        std::lock_guard lock(seen.mutex);
        // With every sign-in present, exactly two are inside, so the cap is two.
        EXPECT_EQ(seen.inside, 2);
        seen.open = true;
    }
    // Releasing the held checks lets the queued ones in, and most must still never pass two.
    seen.changed.notify_all();
    for (auto& t : signIns)
        t.join();
    EXPECT_EQ(seen.most, 2);
    EXPECT_EQ(refused, kSignIns);
}

TEST_F(ServerTest, UnknownUserIdAnswersLikeAWrongPassword)
{
    // An unknown ID gets the same status and body as a wrong password, so the reply does not tell
    // which IDs exist.
    const Reply r = login("tidak-ada", "rahasia-satu");
    EXPECT_EQ(r.status, 400);
    EXPECT_EQ(r.body, R"({"message":"User ID atau Password Salah"})");
}

TEST_F(ServerTest, ACashierCannotTouchAnotherCashiersSaleBalanceOrReservation)
{
    // Before the snapshot, kasir1 takes 3 of kKopi from stock, sells 2 of kMie, and opens a 5000
    // balance of five 1000 notes.
    ASSERT_EQ(kasir1->post("/api/v1/item/update-stock", stockChange(kKopi, 3, false)).status, 201);
    const Reply sale = kasir1->post("/api/v1/sales", saleBody({{kMie, 2}}));
    const std::string no = sale.json["message"];
    ASSERT_EQ(kasir1->post("/api/v1/cashier_balances", balanceBody(true, {{"nominal_1000", 5}}, 5000)).status, 201);
    const std::string before = snapshot(server->db());

    ordered_json pay;
    pay["no_transaksi"] = no;
    pay["deskripsi"] = "";
    pay["payments"] = {{{"jenis", "Cash"}, {"nominal", 7000}, {"nomor_kartu", ""}, {"trace_no", ""}}};
    // To kasir2, the other cashier's sale and balance answer 404, as if they did not exist.
    EXPECT_EQ(kasir2->del("/api/v1/sales?no_transaksi=" + urlEncode(no)).status, 404) << "void";
    EXPECT_EQ(kasir2->post("/api/v1/payments", pay).status, 404) << "pay";
    EXPECT_EQ(kasir2->get("/api/v1/cashiers").status, 404) << "read the opening balance";
    // The rollback for kasir2 finds none of kasir1's incomplete sales.
    EXPECT_EQ(kasir2->get("/api/v1/sales/rollback-incompleted-sale").body, R"({"message":"0 penjualan dibatalkan"})");
    EXPECT_EQ(kasir2->post("/api/v1/item/update-stock", stockChange(kKopi, 3, true)).status, 201)
        << "handing back what kasir1 took is accepted but moves nothing";
    EXPECT_EQ(snapshot(server->db()), before);

    // The same payment body still works for its owner.
    EXPECT_EQ(kasir1->post("/api/v1/payments", pay).status, 201) << "the owner still can";
    EXPECT_EQ(kasir1->get("/api/v1/cashiers").status, 200);
}

} // namespace
} // namespace kartimba::test
