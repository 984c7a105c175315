// Every kind of bad request gets a 4xx with a message and leaves the books exactly as they were.
#include "server_fixture.h"

namespace kartimba::test {
namespace {

// One row of the table below: the request to send, the status it must draw, and a label that is
// printed with every failed expectation.
struct BadInput {
    const char* what;
    std::string method, path, body;
    int status;
    std::string message; // exact text when given, else any non-empty message
};

// Fixture that runs the common server setup and then writes some state into the books, so that a
// bad request has something it could wrongly change. The helpers build request bodies that differ
// from a valid template in one key.
class BadInputTest : public ServerTest {
protected:
    void SetUp() override
    {
        // The base setup must run first, because it provides the kasir1 session and the catalogue
        // that the requests below use.
        ServerTest::SetUp();
        // Some books to spoil: a reservation, an open sale, an opening balance.
        ASSERT_EQ(kasir1->post("/api/v1/item/update-stock", stockChange(kGula, 2, false)).status, 201);
        // An unpaid sale of two kTeh. Its transaction number comes back in the reply's message
        // field and is kept for the payment and void cases.
        const Reply sale = kasir1->post("/api/v1/sales", saleBody({{kTeh, 2}}));
        ASSERT_EQ(sale.status, 201);
        openSale = sale.json["message"];
        // Five 1000 notes totalling 5000 as today's opening balance, which is why the
        // second-opening case expects 409.
        ASSERT_EQ(kasir1->post("/api/v1/cashier_balances", balanceBody(true, {{"nominal_1000", 5}}, 5000)).status, 201);
    }

    // Takes the template by value, so each call changes only its own copy. Assigning an existing
    // key replaces it; assigning a missing key adds it.
    std::string with(ordered_json body, const std::string& key, const ordered_json& value)
    {
        body[key] = value;
        return body.dump();
    }
    // Like with, but applies several key changes in order, for cases where two fields must move
    // together.
    static std::string edit(ordered_json body, std::initializer_list<std::pair<const char*, ordered_json>> changes)
    {
        for (const auto& [key, value] : changes)
            body[key] = value;
        return body.dump();
    }
    // Works on a copy as well. Erasing a key the body does not have leaves the body as it was.
    std::string without(ordered_json body, const std::string& key)
    {
        body.erase(key);
        return body.dump();
    }
    // Builds a payment with a single tender. An empty no falls back to openSale, so by default it
    // aims at the real unpaid sale and only the tender is at fault.
    std::string payment(const ordered_json& tender, const std::string& no = {})
    {
        ordered_json p;
        p["no_transaksi"] = no.empty() ? openSale : no;
        p["deskripsi"] = "";
        p["payments"] = ordered_json::array({tender});
        return p.dump();
    }
    // Card and trace fields are present but empty, so only the kind and the amount vary between
    // cases. A caller can still erase one of them.
    static ordered_json tender(const ordered_json& jenis, const ordered_json& nominal)
    {
        ordered_json t;
        t["jenis"] = jenis;
        t["nominal"] = nominal;
        t["nomor_kartu"] = "";
        t["trace_no"] = "";
        return t;
    }

    // Set in SetUp before the test body runs, so the case table can already embed it in payment
    // bodies and query strings.
    std::string openSale;
};

TEST_F(BadInputTest, RefusedWithAMessageAndNothingChanges)
{
    // Valid templates. Each case below spoils one thing in a copy of one of them, so the expected
    // refusal points at that one thing.
    const ordered_json move = stockChange(kMie, 1, false);
    const ordered_json sale = saleBody({{kMie, 1}});
    ordered_json line = sale["detail_barang"][0];
    const ordered_json balance = balanceBody(false, {{"nominal_1000", 1}}, 1000);
    ordered_json cash;
    cash["tanggal"] = today();
    cash["jam"] = "10:00:00";
    cash["nominal"] = 1000;
    cash["type"] = "ADD";
    ordered_json login;
    login["user_id"] = "kasir1";
    login["password"] = "rahasia-satu";

    const std::string stock = "/api/v1/item/update-stock";
    const std::string batch = "/api/v1/item/update-stock-batch";
    const std::string sales = "/api/v1/sales";
    const std::string pays = "/api/v1/payments";
    const std::string balances = "/api/v1/cashier_balances";
    const std::string cashiers = "/api/v1/cashiers";

    // Copies the whole sale and alters one key of its first line only. sub_total and the totals
    // stay as they were.
    auto withLine = [&](const std::string& key, const ordered_json& value) {
        ordered_json s = sale;
        s["detail_barang"][0][key] = value;
        return s.dump();
    };
    // Wraps any JSON value under data, including values that are not arrays, so the shape of the
    // batch itself can be tested.
    auto batchOf = [&](const ordered_json& data) {
        ordered_json b;
        b["data"] = data;
        return b.dump();
    };

    // Every body is built here, before any request, from the state SetUp left. Qty beyond int64
    // sends 2^64 − 1, which is above any signed 64-bit value. Huge qty sends the largest signed
    // 64-bit value, so multiplying it by any price above 1 overflows. The batch that takes too
    // much asks for 99 kSabun.
    const std::vector<BadInput> cases = {
        // bodies that are not a JSON object
        {"not JSON", "POST", stock, "{qty: 1", 400, ""},
        {"empty body", "POST", sales, "", 400, ""},
        {"array instead of object", "POST", stock, "[1,2]", 400, ""},
        {"JSON text, not object", "POST", pays, "\"bayar\"", 400, ""},
        {"invalid UTF-8 in a string", "POST", stock, "{\"barcode\":\"\xff\xfe\"}", 400, ""},
        // one stock change
        {"missing qty", "POST", stock, without(move, "qty"), 400, "Data qty Wajib Diisi"},
        {"missing barcode", "POST", stock, without(move, "barcode"), 400, "Data barcode Wajib Diisi"},
        {"missing isIncrement", "POST", stock, without(move, "isIncrement"), 400, ""},
        {"missing isStored", "POST", stock, without(move, "isStored"), 400, ""},
        {"qty as text", "POST", stock, with(move, "qty", "1"), 400, "Data qty Harus Berupa Angka Bulat"},
        {"qty with a fraction", "POST", stock, with(move, "qty", 1.0), 400, "Data qty Harus Berupa Angka Bulat"},
        {"qty null", "POST", stock, with(move, "qty", nullptr), 400, ""},
        {"negative qty", "POST", stock, with(move, "qty", -1), 400, "Data qty Tidak Boleh Negatif"},
        {"negative increment", "POST", stock, edit(move, {{"isIncrement", true}, {"qty", -5}}), 400, ""},
        {"isIncrement as text", "POST", stock, with(move, "isIncrement", "false"), 400, ""},
        {"barcode as number", "POST", stock, with(move, "barcode", 8991001), 400, ""},
        {"unknown barcode", "POST", stock, with(move, "barcode", "1234567890128"), 404, "Barang Tidak Ditemukan"},
        {"unknown barcode returned", "POST", stock, edit(move, {{"isIncrement", true}, {"barcode", "1234567890128"}}), 404, "Barang Tidak Ditemukan"},
        {"qty beyond int64", "POST", stock, R"({"qty":18446744073709551615,"barcode":"x","isIncrement":false,"isStored":false})", 400, ""},
        // batches
        {"batch without data", "POST", batch, "{}", 400, "Data data Wajib Diisi"},
        {"batch data not a list", "POST", batch, batchOf(move), 400, ""},
        {"batch element not an object", "POST", batch, batchOf({move, 5}), 400, ""},
        {"batch with one negative", "POST", batch, batchOf({move, ordered_json::parse(with(move, "qty", -2))}), 400,
         "Data data[1].qty Tidak Boleh Negatif"},
        {"batch with one unknown", "POST", batch, batchOf({move, ordered_json::parse(with(move, "barcode", "0"))}), 404,
         ""},
        {"batch taking too much", "POST", batch, batchOf({move, stockChange(kSabun, 99, false)}), 400,
         "Stok Tidak Mencukupi"},
        // sales
        {"sale without lines key", "POST", sales, without(sale, "detail_barang"), 400, ""},
        {"sale with no lines", "POST", sales, edit(sale, {{"sub_total", 0}, {"total_transaksi", 0}, {"detail_barang", ordered_json::array()}}), 400, ""},
        {"sale date not a date", "POST", sales, with(sale, "tanggal", "15/12/2026"), 400, ""},
        {"sale date impossible", "POST", sales, with(sale, "tanggal", "2026-02-30"), 400, ""},
        {"negative sub_total", "POST", sales, with(sale, "sub_total", -3500), 400, ""},
        {"negative potongan", "POST", sales, with(sale, "potongan", -1), 400, ""},
        {"tax as text", "POST", sales, with(sale, "tax", "0"), 400, ""},
        {"line qty zero", "POST", sales, withLine("qty", 0), 400, ""},
        {"line qty negative", "POST", sales, withLine("qty", -1), 400, ""},
        {"line total negative", "POST", sales, withLine("total", -3500), 400, ""},
        {"line without barcode", "POST", sales, [&] { ordered_json s = sale; s["detail_barang"][0].erase("barcode"); return s.dump(); }(), 400, ""},
        {"line unknown barcode", "POST", sales, withLine("barcode", "0000000000000"), 404, "Barang Tidak Ditemukan"},
        {"line total wrong", "POST", sales, withLine("total", 3000), 400, "Total Tidak Sesuai"},
        {"huge qty", "POST", sales, withLine("qty", 9223372036854775807LL), 400,
         "Data detail_barang[0].qty Terlalu Besar"},
        // void
        {"void without number", "DELETE", sales, "", 400, ""},
        {"void unknown sale", "DELETE", sales + "?no_transaksi=" + urlEncode("TRX/20000101/0001"), "", 404,
         "Penjualan Tidak Ditemukan"},
        // payments
        {"payment without tenders", "POST", pays, with(ordered_json::parse(payment(tender("Cash", 8000))), "payments", ordered_json::array()), 400, ""},
        {"payment tender negative", "POST", pays, payment(tender("Cash", -8000)), 400, ""},
        {"payment tender unknown kind", "POST", pays, payment(tender("Voucher", 8000)), 400, ""},
        {"payment nominal as text", "POST", pays, payment(tender("Cash", "8000")), 400, ""},
        {"payment tender near the 64-bit limit", "POST", pays, payment(tender("Debit Card", 9223372036854775807LL)),
         400, "Data payments[0].nominal Terlalu Besar"},
        {"payment short", "POST", pays, payment(tender("Cash", 7999)), 400, "Pembayaran Kurang"},
        {"payment of unknown sale", "POST", pays, payment(tender("Cash", 8000), "TRX/20000101/0009"), 404, ""},
        {"payment without deskripsi", "POST", pays, without(ordered_json::parse(payment(tender("Cash", 8000))), "deskripsi"), 400, ""},
        {"payment tender without card field", "POST", pays, [&] { ordered_json t = tender("Cash", 8000); t.erase("nomor_kartu"); return payment(t); }(), 400, ""},
        // balances
        {"balance count negative", "POST", balances, with(balance, "nominal_500", -2), 400, ""},
        {"balance total not the count", "POST", balances, with(balance, "total", 1500), 400, ""},
        {"balance without time", "POST", balances, without(balance, "time"), 400, ""},
        {"balance time malformed", "POST", balances, with(balance, "time", "25:00:00"), 400, ""},
        {"balance flag as number", "POST", balances, with(balance, "isBeginningBalance", 0), 400, ""},
        {"second opening", "POST", balances, edit(balance, {{"isBeginningBalance", true}, {"time", "09:00:00"}}), 409, "Saldo Awal Hari Ini Sudah Ada"},
        // cash movements
        {"cash type unknown", "POST", cashiers, with(cash, "type", "GIVE"), 400, ""},
        {"cash negative", "POST", cashiers, with(cash, "nominal", -1000), 400, ""},
        {"cash near the 64-bit limit", "POST", cashiers, with(cash, "nominal", 9223372036854775807LL), 400,
         "Data nominal Terlalu Besar"},
        {"cash without jam", "POST", cashiers, without(cash, "jam"), 400, ""},
        // sign-in
        {"login without password", "POST", "/api/auth/login", without(login, "password"), 400, ""},
        {"login id as number", "POST", "/api/auth/login", with(login, "user_id", 1), 400, ""},
        {"logout not JSON", "POST", "/api/auth/logout", "logout", 400, ""},
        {"logout without refresh token", "POST", "/api/auth/logout", R"({"user_id":"kasir1"})", 400, ""},
        // text holding U+0000, which PostgreSQL would cut short
        {"NUL in a barcode", "POST", stock, with(move, "barcode", kMie + std::string(1, '\0')), 400,
         "Data barcode Tidak Valid"},
        {"NUL in a batch barcode", "POST", batch, batchOf(ordered_json::array({ordered_json::parse(with(move, "barcode", std::string("\0", 1)))})),
         400, "Data data[0].barcode Tidak Valid"},
        {"NUL in a sale line barcode", "POST", sales, withLine("barcode", kMie + std::string(1, '\0')), 400,
         "Data detail_barang[0].barcode Tidak Valid"},
        {"NUL in the payment description", "POST", pays,
         with(ordered_json::parse(payment(tender("Cash", 8000))), "deskripsi", std::string("lunas\0 sisa", 11)), 400,
         "Data deskripsi Tidak Valid"},
        {"NUL in a card number", "POST", pays,
         [&] { ordered_json t = tender("Debit Card", 8000); t["nomor_kartu"] = std::string("4111\0", 5); return payment(t); }(),
         400, "Data payments[0].nomor_kartu Tidak Valid"},
        {"NUL in the cash type", "POST", cashiers, with(cash, "type", std::string("ADD\0", 4)), 400,
         "Data type Tidak Valid"},
        {"NUL in the sign-in ID", "POST", "/api/auth/login", with(login, "user_id", std::string("kasir1\0", 7)), 400,
         "Data user_id Tidak Valid"},
        {"NUL in a refresh token", "POST", "/api/auth/logout",
         R"({"user_id":"kasir1","refresh_token":"a\u0000b"})", 400, "Data refresh_token Tidak Valid"},
        {"NUL in a query", "DELETE", sales + "?no_transaksi=" + urlEncode(openSale) + "%00", "", 400,
         "Parameter no_transaksi Tidak Valid"},
        {"NUL in a barcode query", "GET", "/api/v1/item/by-barcode?barcode=" + kMie + "%00", "", 400,
         "Parameter barcode Tidak Valid"},
        // transport-level
        {"unknown path", "GET", "/api/v1/items", "", 404, ""},
        {"wrong method", "PATCH", stock, move.dump(), 405, ""},
        {"body over 1 MiB", "POST", stock, std::string(1024 * 1024 + 10, '{'), 413, ""},
    };

    // A fresh snapshot is taken for each case. If one case wrongly changes the books, the later
    // cases still compare against what they found, and only the guilty case is reported.
    for (const BadInput& c : cases) {
        const std::string before = snapshot(server->db());
        // All cases go out through one signed-in session, so a refusal must not end that session;
        // the check after the loop confirms it.
        const Reply r = kasir1->send(c.method, c.path, c.body);
        // The reply body is printed so that a mismatch shows the server's own message.
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body;
        if (c.message.empty()) {
            EXPECT_FALSE(r.message().empty()) << c.what << ": " << r.body;
        } else {
            EXPECT_EQ(r.message(), c.message) << c.what;
        }
        // Equality of the whole snapshot means a refused request may write nothing at all, not
        // even the valid leading entries of a batch.
        EXPECT_EQ(snapshot(server->db()), before) << c.what << " changed the books";
    }
    // And the session that sent all this is still fine.
    EXPECT_EQ(kasir1->get("/api/v1/item").status, 200);
}

// Two lines for the same item whose quantities together go past the 64-bit range must be refused,
// even though each line on its own is in range.
TEST_F(BadInputTest, AFreeItemCannotBeSoldInQuantitiesThatOverflowItsStock)
{
    // Only the fields shown are set. The item goes straight in through the store, not over HTTP,
    // with 10 in stock.
    ImportedItem bag;
    bag.barcode = "2000000000001";
    bag.kodeBarang = "K-KANTONG";
    bag.namaBarang = "Kantong Plastik";
    bag.qty = 10;
    bag.kodeSatuan = "PCS";
    bag.kodeSubKategori = "UMUM";
    bag.kodeSupplier = "SUP-1";
    server->store().importItems({bag});
    const std::string before = snapshot(server->db());
    // Priced at 0, so the line totals cannot catch it: two halves of 2^63.
    const Reply r = kasir1->post("/api/v1/sales", saleBody({{bag.barcode, 1LL << 62}, {bag.barcode, 1LL << 62}}));
    EXPECT_EQ(r.status, 400) << r.body;
    EXPECT_EQ(snapshot(server->db()), before);
    // Stock is still the imported 10, so no part of the sale was applied.
    EXPECT_EQ(stockOf(bag.barcode), 10);
}

} // namespace
} // namespace kartimba::test
