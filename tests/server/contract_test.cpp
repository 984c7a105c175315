// What the till reads from every endpoint: statuses, reply keys in order, and their types.
#include "server_fixture.h"

#include <regex>
#include <sstream>
#include <thread>

namespace kartimba::test {
namespace {

// ordered_json keeps keys in insertion order, so the returned list follows the reply text.
// Comparing it with a Keys list therefore checks the order as well as the names.
std::vector<std::string> keysOf(const ordered_json& o)
{
    std::vector<std::string> keys;
    for (auto it = o.begin(); it != o.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

using Keys = std::vector<std::string>;

TEST_F(ServerTest, SignInAnswersFourTextKeysAndFreshTokens)
{
    // Two sign-ins of the same cashier, to show that each one gets its own tokens.
    const Reply a = login("kasir1", "rahasia-satu");
    const Reply b = login("kasir1", "rahasia-satu");
    ASSERT_EQ(a.status, 201) << a.body;
    // The four keys must appear in this order, and each value must be a string.
    EXPECT_EQ(keysOf(a.json), (Keys{"access_token", "level", "refresh_token", "user_id"}));
    for (const auto& key : keysOf(a.json))
        EXPECT_TRUE(a.json[key].is_string()) << key;
    EXPECT_EQ(a.json["level"], "kasir");
    EXPECT_EQ(a.json["user_id"], "kasir1");
    // 32 bytes in base64 without padding: 32 × 4 / 3 = 42.7, rounded up to 43 characters.
    EXPECT_EQ(a.json["access_token"].get<std::string>().size(), 43u); // 256 bits, URL-safe base64
    EXPECT_NE(a.json["access_token"], b.json["access_token"]);
    EXPECT_NE(a.json["access_token"], a.json["refresh_token"]);
    // Both sessions are valid at once (two tills of one cashier).
    EXPECT_EQ(Api(server->port(), a.json["access_token"]).get("/api/v1/item").status, 200);
    EXPECT_EQ(Api(server->port(), b.json["access_token"]).get("/api/v1/item").status, 200);
}

TEST_F(ServerTest, SignOutRevokesTheSessionAndIsIdempotent)
{
    const Reply session = login("kasir1", "rahasia-satu");
    // A session of its own, so that revoking it can be told apart from the fixture's kasir1
    // session.
    const Api till(server->port(), session.json["access_token"]);
    ordered_json body;
    body["user_id"] = "kasir1";
    body["refresh_token"] = session.json["refresh_token"];
    // Sending the same logout twice must give the same 201 and the same body both times.
    for (int i = 0; i < 2; ++i) {
        const Reply r = anonymous->post("/api/auth/logout", body);
        EXPECT_EQ(r.status, 201);
        EXPECT_EQ(r.body, R"({"message":"Logout Berhasil"})");
    }
    EXPECT_EQ(till.get("/api/v1/item").status, 401);
    EXPECT_EQ(kasir1->get("/api/v1/item").status, 200) << "other sessions stay";
    // A user and token that match nothing still get 201.
    ordered_json nothingStored;
    nothingStored["user_id"] = "-";
    nothingStored["refresh_token"] = "-";
    EXPECT_EQ(anonymous->post("/api/auth/logout", nothingStored).status, 201);
}

TEST_F(ServerTest, ItemListIsOrderedByNameWithThirteenTypedKeys)
{
    const Reply r = kasir1->get("/api/v1/item");
    ASSERT_EQ(r.status, 200);
    ASSERT_TRUE(r.json.is_array());
    // The fixture's catalogue holds five items.
    ASSERT_EQ(r.json.size(), 5u);
    std::vector<std::string> names;
    for (const auto& item : r.json) {
        // All thirteen keys must appear in this exact order, which is not alphabetical.
        EXPECT_EQ(keysOf(item), (Keys{"barcode", "disc_jual", "disc_rp", "gambar", "harga_beli", "harga_disc",
                                      "harga_jual", "kode_barang", "nama_barang", "kode_satuan", "kode_sub_kategori",
                                      "kode_supplier", "qty"}));
        for (const char* k : {"barcode", "gambar", "kode_barang", "nama_barang", "kode_satuan", "kode_sub_kategori",
                              "kode_supplier"})
            EXPECT_TRUE(item[k].is_string()) << k;
        for (const char* k : {"disc_rp", "harga_beli", "harga_disc", "harga_jual", "qty"})
            EXPECT_TRUE(item[k].is_number_integer()) << k;
        EXPECT_TRUE(item["disc_jual"].is_number());
        names.push_back(item["nama_barang"]);
    }
    // Names are compared as byte strings by std::is_sorted.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // Checked on the raw body, because the parsed value would not show whether 0 was written as an
    // integer or as a real number.
    EXPECT_NE(r.body.find(R"("disc_jual":0.0)"), std::string::npos) << "a real number, even when whole";
}

TEST_F(ServerTest, ItemByBarcodeAnswersOneItemOr404)
{
    // In the fixture, kSabun has list price 4000, discounted price 3600 and 5 in stock.
    const Reply r = kasir1->get("/api/v1/item/by-barcode?barcode=" + kSabun);
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(r.json["barcode"], kSabun);
    EXPECT_EQ(r.json["harga_jual"], 4000);
    EXPECT_EQ(r.json["harga_disc"], 3600);
    EXPECT_EQ(r.json["qty"], 5);
    // A missing item answers 404 with exactly this one-key body.
    const Reply missing = kasir1->get("/api/v1/item/by-barcode?barcode=0000000000000");
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, R"({"message":"Barang Tidak Ditemukan"})");
}

TEST_F(ServerTest, StockMovesThroughTheReservationLedger)
{
    struct Step {
        const char* what;
        std::int64_t qty;
        bool increment;
        int status;
        std::int64_t stockAfter;
    };
    // Traced from 5 in stock. Take 3 leaves 2, with 3 held. Take 0 changes nothing. Taking 3 when
    // only 2 are left is refused. Giving back 1 makes 3, with 2 still held. Giving back 5 returns
    // only the 2 held, so stock is 5. Giving back 4 with nothing held changes nothing. Taking all
    // 5 leaves 0.
    const Step steps[] = {
        {"take 3", 3, false, 201, 2},
        {"take 0 changes nothing", 0, false, 201, 2},
        {"take more than there is", 3, false, 400, 2},
        {"give back 1", 1, true, 201, 3},
        {"give back 5, only 2 still held", 5, true, 201, 5},
        {"give back with nothing held", 4, true, 201, 5},
        {"take all", 5, false, 201, 0},
    };
    for (const Step& s : steps) {
        const Reply r = kasir1->post("/api/v1/item/update-stock", stockChange(kSabun, s.qty, s.increment));
        EXPECT_EQ(r.status, s.status) << s.what << ": " << r.body;
        EXPECT_TRUE(r.json.is_object() && r.json["message"].is_string()) << s.what;
        if (s.status == 400) {
            EXPECT_EQ(r.message(), "Stok Tidak Mencukupi");
        }
        EXPECT_EQ(stockOf(kSabun), s.stockAfter) << s.what;
    }
    // An empty string means the ledger and the stock agree after all the steps.
    EXPECT_EQ(stockInvariantViolations(server->db()), "");
}

TEST_F(ServerTest, BatchUpdateIsAllOrNothing)
{
    ordered_json good;
    // From 50 kMie and 40 kTeh: 50 − 4 + 1 = 47 and 40 − 2 = 38. The give-back in the same batch
    // returns part of what the first entry reserved.
    good["data"] = {stockChange(kMie, 4, false), stockChange(kTeh, 2, false), stockChange(kMie, 1, true)};
    const Reply ok = kasir1->post("/api/v1/item/update-stock-batch", good);
    EXPECT_EQ(ok.status, 201) << ok.body;
    EXPECT_EQ(stockOf(kMie), 47);
    EXPECT_EQ(stockOf(kTeh), 38);

    ordered_json bad;
    // The kMie entry alone would pass, but 6 kSabun are more than the 5 in stock. So the whole
    // batch must be refused, and the kMie take must not be applied either.
    bad["data"] = {stockChange(kMie, 1, false), stockChange(kSabun, 6, false)};
    const std::string before = snapshot(server->db());
    const Reply refused = kasir1->post("/api/v1/item/update-stock-batch", bad);
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.message(), "Stok Tidak Mencukupi");
    EXPECT_EQ(snapshot(server->db()), before);
}

TEST_F(ServerTest, PromotionsCarryTwelveKeysAndTheirItems)
{
    const Reply r = kasir1->get("/api/v1/promos");
    ASSERT_EQ(r.status, 200);
    ASSERT_TRUE(r.json.is_array());
    ASSERT_EQ(r.json.size(), 2u) << "the expired promotion is not offered";
    for (const auto& p : r.json) {
        // Twelve keys in this order. Every entry in list_promo and in list_barang carries five
        // keys.
        EXPECT_EQ(keysOf(p), (Keys{"_id", "batas_kuota", "used", "berlaku_promo", "deskripsi", "kuota", "quantity",
                                   "type_promo", "value_promo", "type", "list_promo", "list_barang"}));
        for (const char* k : {"_id", "deskripsi", "type_promo", "type", "berlaku_promo"})
            EXPECT_TRUE(p[k].is_string()) << k;
        for (const char* k : {"batas_kuota", "used", "kuota", "quantity"})
            EXPECT_TRUE(p[k].is_number_integer()) << k;
        EXPECT_TRUE(isIsoDate(p["berlaku_promo"]));
        for (const char* list : {"list_promo", "list_barang"})
            for (const auto& e : p[list])
                EXPECT_EQ(keysOf(e), (Keys{"barcode", "nama_barang", "harga_jual", "nama_supplier", "qty"}));
    }
    // The first promotion's reference item is kMie, with its supplier name joined in. The second
    // promotion gives kGula.
    EXPECT_EQ(r.json[0]["list_barang"][0]["nama_barang"], "Indomie Goreng 85g");
    EXPECT_EQ(r.json[0]["list_barang"][0]["nama_supplier"], "PT Sumber Makmur");
    EXPECT_EQ(r.json[1]["list_promo"][0]["barcode"], kGula);
}

TEST_F(ServerTest, PostedSaleGetsADailyNumberAndServerPricing)
{
    const std::regex number(R"(TRX/\d{8}/\d{4})");
    const std::string day = today();
    // today() is YYYY-MM-DD; dropping the dashes gives the eight digits inside the sale number.
    const std::string compact = day.substr(0, 4) + day.substr(5, 2) + day.substr(8, 2);
    ordered_json body = saleBody({{kSabun, 2}, {kGula, 1}});
    body["potongan"] = 99999; // the till's idea of a discount does not count
    const Reply first = kasir1->post("/api/v1/sales", body);
    ASSERT_EQ(first.status, 201) << first.body;
    // The reply carries the new number in message, the discount the server computed, and the names
    // of promotions that are close to their quota.
    EXPECT_EQ(keysOf(first.json), (Keys{"message", "potongan", "promoHampirHabis"}));
    EXPECT_TRUE(std::regex_match(first.json["message"].get<std::string>(), number));
    EXPECT_EQ(first.json["message"], "TRX/" + compact + "/0001");
    // kSabun and kGula together trigger no promotion, so the server's discount is 0 despite the
    // body's 99999.
    EXPECT_EQ(first.json["potongan"], 0);
    EXPECT_EQ(first.json["promoHampirHabis"], ordered_json::array());
    const Reply second = kasir2->post("/api/v1/sales", saleBody({{kTeh, 1}}));
    EXPECT_EQ(second.json["message"], "TRX/" + compact + "/0002") << "one sequence per day for the whole shop";
    // A day later, the counter starts again at 0001.
    server->clock().advance(std::chrono::hours(24));
    kasir1 = std::make_unique<Api>(server->port(), signIn("kasir1", "rahasia-satu")); // a new shift
    const Reply tomorrow = kasir1->post("/api/v1/sales", saleBody({{kTeh, 1}}));
    EXPECT_TRUE(std::regex_match(tomorrow.json["message"].get<std::string>(), std::regex(R"(TRX/\d{8}/0001)")))
        << tomorrow.body;

    struct Case {
        const char* what;
        std::function<void(ordered_json&)> change;
    };
    // Two kSabun at the discounted 3600 make 7200. A line total at list price, 2 × 4000 = 8000,
    // must be refused. So must any mismatch in sub_total or total_transaksi, or an added tax.
    const Case wrong[] = {
        {"line total at list price, not discounted price",
         [](ordered_json& b) { b["detail_barang"][0]["total"] = 8000; }},
        {"sub_total off by one", [](ordered_json& b) { b["sub_total"] = b["sub_total"].get<std::int64_t>() + 1; }},
        {"total_transaksi differs", [](ordered_json& b) { b["total_transaksi"] = 1; }},
        {"a tax on top", [](ordered_json& b) { b["tax"] = 100; }},
    };
    for (const Case& c : wrong) {
        ordered_json b = saleBody({{kSabun, 2}});
        c.change(b);
        // Each refused sale must leave the books unchanged.
        const std::string before = snapshot(server->db());
        const Reply r = kasir1->post("/api/v1/sales", b);
        EXPECT_EQ(r.status, 400) << c.what;
        EXPECT_EQ(r.message(), "Total Tidak Sesuai") << c.what;
        EXPECT_EQ(snapshot(server->db()), before) << c.what;
    }
}

TEST_F(ServerTest, SaleTakesTheReservationFirstThenStockEvenBelowZero)
{
    // Holds 2 kSabun for this session, leaving 3 on the shelf.
    ASSERT_EQ(kasir1->post("/api/v1/item/update-stock", stockChange(kSabun, 2, false)).status, 201);
    EXPECT_EQ(stockOf(kSabun), 3);
    // The cart holds 2 reserved and the till rings up 6: 2 from the reservation, 4 from stock.
    ASSERT_EQ(kasir1->post("/api/v1/sales", saleBody({{kSabun, 6}})).status, 201);
    // 3 − 4 = −1: the sale goes through and stock drops below zero instead of the sale being
    // refused.
    EXPECT_EQ(stockOf(kSabun), -1);
    EXPECT_EQ(stockInvariantViolations(server->db()), "");
}

TEST_F(ServerTest, PromotionsDiscountGiftAndRunOut)
{
    // Amount off once per sale when every reference item is there in its quantity.
    Reply r = kasir1->post("/api/v1/sales", saleBody({{kMie, 6}, {kTeh, 2}}));
    ASSERT_EQ(r.status, 201) << r.body;
    // 6 kMie and 2 kTeh meet the reference quantities. The 2000 comes off once, even though 6
    // noodles cover the three required twice.
    EXPECT_EQ(r.json["potongan"], 2000);
    r = kasir1->post("/api/v1/sales", saleBody({{kMie, 2}, {kTeh, 1}}));
    EXPECT_EQ(r.json["potongan"], 0) << "two noodles are not three";

    // A gift: no amount off, the free item leaves the shelf with the sale.
    const std::int64_t gula = stockOf(kGula);
    // Two kKopi trigger the gift. promoHampirHabis lists a promotion once kuota − used ≤
    // batas_kuota. With kuota 3 and batas 1: used 1 gives 2, so it is not listed; used 2 gives 1,
    // listed; used 3 gives 0, listed. The fourth sale gets no gift.
    r = kasir1->post("/api/v1/sales", saleBody({{kKopi, 2}}));
    EXPECT_EQ(r.json["potongan"], 0);
    EXPECT_EQ(stockOf(kGula), gula - 1);
    EXPECT_EQ(r.json["promoHampirHabis"], ordered_json::array()) << "kuota 3, used 1, batas 1";
    r = kasir1->post("/api/v1/sales", saleBody({{kKopi, 2}}));
    EXPECT_EQ(r.json["promoHampirHabis"], ordered_json::array({"Kopi Gratis Gula"})) << "3 - 2 <= 1";
    r = kasir1->post("/api/v1/sales", saleBody({{kKopi, 2}}));
    EXPECT_EQ(r.json["promoHampirHabis"], ordered_json::array({"Kopi Gratis Gula"}));
    const std::int64_t gulaBefore = stockOf(kGula);
    r = kasir1->post("/api/v1/sales", saleBody({{kKopi, 2}}));
    EXPECT_EQ(r.json["promoHampirHabis"], ordered_json::array()) << "quota used up: not applied";
    // No gift was given, so kGula stock is unchanged.
    EXPECT_EQ(stockOf(kGula), gulaBefore);

    const Reply promos = kasir1->get("/api/v1/promos");
    // The amount-off promotion counted only the first qualifying sale; the gift counted three.
    EXPECT_EQ(promos.json[0]["used"], 1);
    EXPECT_EQ(promos.json[1]["used"], 3);
    EXPECT_EQ(stockInvariantViolations(server->db()), "");
}

TEST_F(ServerTest, VoidPutsGoodsBackAndRefusesPaidSales)
{
    const std::int64_t mie = stockOf(kMie);
    // Three kMie and one kTeh also use the amount-off promotion, which the void must release.
    const Reply sale = kasir1->post("/api/v1/sales", saleBody({{kMie, 3}, {kTeh, 1}}));
    ASSERT_EQ(sale.status, 201);
    const std::string no = sale.json["message"];
    EXPECT_EQ(stockOf(kMie), mie - 3);
    const Reply voided = kasir1->del("/api/v1/sales?no_transaksi=" + urlEncode(no));
    EXPECT_EQ(voided.status, 200) << voided.body;
    EXPECT_TRUE(voided.json["message"].is_string());
    EXPECT_EQ(stockOf(kMie), mie);
    EXPECT_EQ(kasir1->get("/api/v1/promos").json[0]["used"], 0) << "a voided sale gives its promotion back";
    // A voided sale answers 404 as if unknown.
    EXPECT_EQ(kasir1->del("/api/v1/sales?no_transaksi=" + urlEncode(no)).status, 404) << "already void";
    EXPECT_EQ(kasir1->del("/api/v1/sales?no_transaksi=" + urlEncode("TRX/19990101/0001")).status, 404);

    const Reply paidSale = kasir1->post("/api/v1/sales", saleBody({{kTeh, 1}}));
    ordered_json pay;
    pay["no_transaksi"] = paidSale.json["message"];
    pay["deskripsi"] = "";
    // 4000 covers one kTeh, so this sale becomes paid.
    pay["payments"] = {{{"jenis", "Cash"}, {"nominal", 4000}, {"nomor_kartu", ""}, {"trace_no", ""}}};
    ASSERT_EQ(kasir1->post("/api/v1/payments", pay).status, 201);
    const Reply refused = kasir1->del("/api/v1/sales?no_transaksi=" + urlEncode(paidSale.json["message"]));
    // Once a sale is paid, voiding it is refused with 409.
    EXPECT_EQ(refused.status, 409);
    EXPECT_EQ(refused.message(), "Penjualan Sudah Dibayar");
    EXPECT_EQ(stockInvariantViolations(server->db()), "");
}

TEST_F(ServerTest, PaymentCoversTheTotalLessDiscountOnceAndMasksCards)
{
    const Reply sale = kasir1->post("/api/v1/sales", saleBody({{kMie, 3}, {kTeh, 1}})); // 14 500 - 2 000
    ASSERT_EQ(sale.json["potongan"], 2000);
    auto pay = [&](std::int64_t nominal, const std::string& jenis = "Credit Card") {
        ordered_json body;
        body["no_transaksi"] = sale.json["message"];
        body["deskripsi"] = "";
        body["payments"] = {
            {{"jenis", jenis}, {"nominal", nominal}, {"nomor_kartu", "4111 1111 1111 1111"}, {"trace_no", "000123"}}};
        return kasir1->post("/api/v1/payments", body);
    };
    // 12500 is due, and one less is refused.
    const Reply shortBy1 = pay(12499);
    EXPECT_EQ(shortBy1.status, 400);
    EXPECT_EQ(shortBy1.message(), "Pembayaran Kurang");
    const Reply ok = pay(12500);
    EXPECT_EQ(ok.status, 201);
    EXPECT_EQ(ok.body, R"({"message":"Pembayaran Berhasil"})");
    // A sale can be paid only once.
    const Reply again = pay(12500);
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(again.message(), "Penjualan Sudah Dibayar");

    // Only the masked number is kept: the first six and last four digits, with the spaces removed.
    const std::string books = snapshot(server->db());
    EXPECT_EQ(books.find("4111111111111111"), std::string::npos);
    EXPECT_NE(books.find("411111******1111"), std::string::npos);
    // No part of the card number reaches the log, not even the masked form, which also starts with
    // 4111.
    EXPECT_EQ(server->log().find("4111"), std::string::npos);
}

TEST(CardMasking, KeepsAtMostFirstSixAndLastFour)
{
    // Separators are dropped, so 16 digits become six digits, six asterisks and four digits.
    EXPECT_EQ(maskCardNumber("4111-1111-1111-1111"), "411111******1111");
    // With 10 digits, only the last four stay; keeping six plus four would show the whole number.
    EXPECT_EQ(maskCardNumber("1234567890"), "******7890") << "an account number shows only its end";
    EXPECT_EQ(maskCardNumber(""), "");
}

TEST_F(ServerTest, RollbackVoidsUnpaidSalesAndReturnsReservations)
{
    // kasir1 holds 4 kKopi, and the rollback returns them, bringing stock back to 30.
    ASSERT_EQ(kasir1->post("/api/v1/item/update-stock", stockChange(kKopi, 4, false)).status, 201);
    ASSERT_EQ(kasir1->post("/api/v1/sales", saleBody({{kGula, 2}})).status, 201);
    ASSERT_EQ(kasir1->post("/api/v1/sales", saleBody({{kGula, 1}})).status, 201);
    // kasir2's unpaid sale of 5 kGula is outside kasir1's rollback. After kasir1's 3 come back,
    // kGula ends at 20 − 5 = 15.
    ASSERT_EQ(kasir2->post("/api/v1/sales", saleBody({{kGula, 5}})).status, 201);
    const Reply r = kasir1->get("/api/v1/sales/rollback-incompleted-sale");
    EXPECT_EQ(r.status, 200);
    // Exactly kasir1's two unpaid sales are voided.
    EXPECT_EQ(r.body, R"({"message":"2 penjualan dibatalkan"})");
    EXPECT_EQ(stockOf(kKopi), 30);
    EXPECT_EQ(stockOf(kGula), 15) << "kasir2's sale stays";
    // Nothing is left to roll back, so the count is 0.
    EXPECT_EQ(kasir1->get("/api/v1/sales/rollback-incompleted-sale").body, R"({"message":"0 penjualan dibatalkan"})");
    EXPECT_EQ(stockInvariantViolations(server->db()), "");
}

TEST_F(ServerTest, OpeningAndClosingBalancesWithTheFourFigures)
{
    // Before an opening balance exists, the drawer has no record for today.
    const Reply none = kasir1->get("/api/v1/cashiers");
    EXPECT_EQ(none.status, 404);
    EXPECT_EQ(none.message(), "Saldo Awal Hari Ini Belum Ada");

    // 2 × 100000 + 3 × 500 = 201500, which is the total sent.
    const Reply opening = kasir1->post("/api/v1/cashier_balances",
                                       balanceBody(true, {{"nominal_100000", 2}, {"nominal_500", 3}}, 201500));
    ASSERT_EQ(opening.status, 201) << opening.body;
    // Nineteen keys in this order, for the opening record and the closing record alike.
    const Keys record{"tanggal", "nominal_100000", "nominal_75000", "nominal_50000", "nominal_20000",
                      "nominal_10000", "nominal_5000", "nominal_2000", "nominal_1000", "nominal_500",
                      "nominal_200", "nominal_100", "total", "cash", "card", "debit", "selisih",
                      "isBeginningBalance", "time"};
    EXPECT_EQ(keysOf(opening.json), record);
    EXPECT_TRUE(opening.json["cash"].is_null());
    EXPECT_EQ(opening.json["isBeginningBalance"], true);
    const Reply twice = kasir1->post("/api/v1/cashier_balances", balanceBody(true, {{"nominal_100000", 1}}, 100000));
    EXPECT_EQ(twice.status, 409);
    EXPECT_EQ(twice.message(), "Saldo Awal Hari Ini Sudah Ada");
    const Reply fetched = kasir1->get("/api/v1/cashiers");
    EXPECT_EQ(fetched.status, 200);
    // GET returns the opening record byte for byte.
    EXPECT_EQ(fetched.body, opening.body);

    // The day: cash 12 500 and 4 000, a credit card 15 500, a debit card 9 000, +50 000 -20 000.
    auto sellAndPay = [&](std::vector<std::pair<std::string, std::int64_t>> lines, const std::string& jenis) {
        const Reply sale = kasir1->post("/api/v1/sales", saleBody(lines));
        // Due is the total from saleBody, rebuilt from the same lines, less the server's discount:
        // 14500 − 2000 = 12500 for the first sale.
        const std::int64_t due = sale.json.value("potongan", 0) * -1 +
                                 saleBody(lines)["total_transaksi"].get<std::int64_t>();
        ordered_json body;
        body["no_transaksi"] = sale.json["message"];
        body["deskripsi"] = "";
        body["payments"] = {{{"jenis", jenis}, {"nominal", due}, {"nomor_kartu", ""}, {"trace_no", ""}}};
        ASSERT_EQ(kasir1->post("/api/v1/payments", body).status, 201);
    };
    sellAndPay({{kMie, 3}, {kTeh, 1}}, "Cash");
    sellAndPay({{kTeh, 1}}, "Cash");
    sellAndPay({{kKopi, 1}}, "Credit Card");
    sellAndPay({{kGula, 1}}, "Debit Card");
    // Cash put into the drawer and taken out of it, 50000 and 20000.
    for (auto [type, nominal] : {std::pair<const char*, int>{"ADD", 50000}, {"TAKE", 20000}}) {
        ordered_json m;
        m["tanggal"] = today();
        m["jam"] = "12:00:00";
        m["nominal"] = nominal;
        m["type"] = type;
        const Reply r = kasir1->post("/api/v1/cashiers", m);
        EXPECT_EQ(r.status, 201);
        EXPECT_TRUE(r.json["message"].is_string());
    }
    // Cash expected: 201 500 + 16 500 + 50 000 - 20 000 = 248 000; counted 250 000.
    const Reply closing = kasir1->post("/api/v1/cashier_balances",
                                       balanceBody(false, {{"nominal_100000", 2}, {"nominal_50000", 1}}, 250000));
    ASSERT_EQ(closing.status, 201) << closing.body;
    EXPECT_EQ(keysOf(closing.json), record);
    EXPECT_EQ(closing.json["cash"], 248000);
    // card and debit come from the Credit Card and Debit Card payments, 15500 and 9000.
    EXPECT_EQ(closing.json["card"], 15500);
    EXPECT_EQ(closing.json["debit"], 9000);
    EXPECT_EQ(closing.json["selisih"], 2000);
    EXPECT_EQ(closing.json["isBeginningBalance"], false);

    const Reply other = kasir2->post("/api/v1/cashier_balances", balanceBody(false, {}, 0));
    EXPECT_EQ(other.json["cash"], 0) << "kasir2's drawer knows nothing of kasir1's day";
}

TEST_F(ServerTest, UnknownPathsWrongMethodsAndBigBodiesAnswerWithAMessage)
{
    struct Case {
        std::string method, path, body;
        int status;
    };
    // The root path is unknown too, and 1 MiB plus one byte of spaces draws 413.
    const Case cases[] = {
        {"GET", "/api/v1/nothing-here", "", 404},
        {"GET", "/", "", 404},
        {"POST", "/api/v1/item", "{}", 405},
        {"PUT", "/api/v1/sales", "{}", 405},
        {"GET", "/api/auth/login", "", 405},
        {"POST", "/api/v1/sales", std::string(1024 * 1024 + 1, ' '), 413},
    };
    for (const Case& c : cases) {
        const Reply r = kasir1->send(c.method, c.path, c.body);
        EXPECT_EQ(r.status, c.status) << c.method << ' ' << c.path;
        // Even these transport-level refusals must carry a message.
        EXPECT_FALSE(r.message().empty()) << c.method << ' ' << c.path << ": " << r.body;
    }
}

TEST_F(ServerTest, LogLinesNameTheRequestButNoSecrets)
{
    const Reply session = login("kasir1", "rahasia-satu");
    ASSERT_EQ(kasir1->get("/api/v1/item/by-barcode?barcode=" + kMie).status, 200);
    // Only the start of the line is fixed, since the ms value varies. The loop below waits at most
    // 100 times 10 ms, one second in all, and stops as soon as the line appears.
    const std::string expected = R"({"method":"GET","path":"/api/v1/item/by-barcode","status":200,"ms":)";
    // The line is written just after the reply goes out.
    for (int i = 0; i < 100 && server->log().find(expected) == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string log = server->log();
    EXPECT_NE(log.find(expected), std::string::npos) << log;
    // The cashier field holds the signed-in user id.
    EXPECT_NE(log.find(R"("cashier":"kasir1"})"), std::string::npos);
    // Neither new token, the fixture session's token, the password nor the queried barcode may
    // appear. The logged path leaves out the query string.
    for (const std::string& secret : {session.json["access_token"].get<std::string>(),
                                      session.json["refresh_token"].get<std::string>(), kasir1->token(),
                                      std::string("rahasia-satu"), kMie})
        EXPECT_EQ(log.find(secret), std::string::npos) << "leaked: " << secret;
}

// Every line stays one valid JSON object, also when the path needs escaping.
TEST_F(ServerTest, LogLinesAreJsonWhateverThePath)
{
    ASSERT_EQ(kasir1->get("/api/v1/item/by-barcode?barcode=" + kMie).status, 200);
    // An unknown path whose escapes hold characters that JSON must escape, plus bytes outside
    // ASCII.
    ASSERT_EQ(kasir1->get("/api/v1/%22odd%5C%0Apath%C3%A9%FF").status, 404);
    std::string log;
    // Waits up to one second for the lines of both requests to be written.
    for (int i = 0; i < 100; ++i) {
        log = server->log();
        if (log.find("odd") != std::string::npos && log.find("by-barcode") != std::string::npos)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::istringstream lines(log);
    int requests = 0;
    bool sawOdd = false;
    for (std::string line; std::getline(lines, line);) {
        // Parsing without exceptions turns a broken line into a discarded value, which fails the
        // is_object check and prints the line.
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(j.is_object()) << line;
        if (!j.contains("method"))
            continue; // the "listening" line
        ++requests;
        EXPECT_TRUE(j["path"].is_string()) << line;
        EXPECT_TRUE(j["status"].is_number_integer()) << line;
        EXPECT_TRUE(j["ms"].is_number()) << line;
        EXPECT_TRUE(j["cashier"].is_string() || j["cashier"].is_null()) << line;
        // Only the start of the logged path is compared, so how its last bytes are rendered is
        // left open.
        if (j["path"].get<std::string>().rfind("/api/v1/\"odd\\\npath\xC3\xA9", 0) == 0) {
            sawOdd = true;
            EXPECT_EQ(j["status"], 404);
        }
    }
    // At least the two requests above were logged.
    EXPECT_GE(requests, 2);
    EXPECT_TRUE(sawOdd) << log;
}

} // namespace
} // namespace kartimba::test
