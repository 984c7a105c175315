/*
 * Checks the item use cases (fetch all, look up a barcode, change stock one item at a time or as a
 * batch, roll back unfinished sales) against the fake backend of a TestApp. Each case builds a
 * fresh TestApp, registers canned replies with backend.on(method, path, status, body), resolves
 * one use case from the locator and waits for it with valueOf. It then checks the Outcome arm, the
 * request the backend recorded, the cashier notices and the diagnostics lines. The expected status
 * gives the value arm. An error status gives the failure arm and one notice. An unexpected success
 * status or an unreadable body makes the operation itself fail with no notice.
 */
#include "await_helpers.h"

#include "domain/usecase/batch_update_stock_item.h"
#include "domain/usecase/check_barcode.h"
#include "domain/usecase/get_all_items.h"
#include "domain/usecase/rollback_incomplete_sales.h"
#include "domain/usecase/update_stock_item.h"
#include "injector.h"
#include "services/settings_keys.h"
#include "test_app.h"

#include <QtTest>

using awaiting::armOf;
using awaiting::valueOf;

namespace {
// Builds one item record as JSON. The first .arg fills %1 and %2, and .arg(price) then fills the
// lowest marker left, %3, in both harga_disc and harga_jual. For example, item("B1", "Sabun",
// 1500) has kode_barang "K-B1" and both prices 1500; disc_jual is sent as the text "0".
QByteArray item(const char* barcode, const char* name, qint64 price) {
    return QStringLiteral(
               R"({"barcode":"%1","disc_jual":"0","disc_rp":0,"gambar":"g.png",)"
               R"("harga_beli":100,"harga_disc":%3,"harga_jual":%3,"kode_barang":"K-%1",)"
               R"("nama_barang":"%2","kode_satuan":"PCS","kode_sub_kategori":"SK",)"
               R"("kode_supplier":"SUP","qty":5})")
        .arg(QLatin1String(barcode), QLatin1String(name))
        .arg(price)
        .toUtf8();
}
} // namespace

class ItemRemoteDataSourceTest : public QObject {
    Q_OBJECT

private slots:
    // The stored token goes out as a bearer header, and the reply array is read in order: the
    // second element here is "Sikat".
    void getAllItemsReadsTheArrayWithTheStoredToken() {
        TestApp app;
        app.store().setString(SettingsKeys::token, QStringLiteral("tok-9"));
        app.backend.on("GET", "/api/v1/item", 200,
                       "[" + item("B1", "Sabun", 1500) + "," + item("B2", "Sikat", 2500) + "]");
        const auto outcome = valueOf(locator.get<GetAllItems>()->execute());
        QVERIFY(outcome.has_value());
        QList<ItemModels> items;
        // fold takes the failure handler first and the value handler second; only the value
        // handler copies the list out.
        outcome->fold([](const QString&) {}, [&](const QList<ItemModels>& v) { items = v; });
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[1].namaBarang(), QStringLiteral("Sikat"));
        const auto request = app.backend.last();
        QCOMPARE(request.method, QByteArray("GET"));
        // An empty rawQuery means the list call carries no query string at all.
        QCOMPARE(request.rawQuery, QByteArray());
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok-9"));
        // The "IMPLEMENT SUCCESS STATE" diagnostics line appears only on the success path;
        // failureTexts checks that it is absent there.
        QVERIFY(app.diagnostics.contains(QStringLiteral("IMPLEMENT SUCCESS STATE")));
    }

    // Leading and trailing spaces, a slash and an ampersand all reach the backend and decode back
    // to the same text, so the barcode is neither trimmed nor split.
    void getBarcodeSendsTheTextUnchanged() {
        TestApp app;
        app.backend.on("GET", "/api/v1/item/by-barcode", 200, item("B1", "Sabun", 1500));
        const auto outcome =
            valueOf(locator.get<CheckBarcode>()->execute(QStringLiteral(" 12/3&4 ")));
        QVERIFY(outcome.has_value());
        QCOMPARE(armOf(*outcome), QStringLiteral("value"));
        QCOMPARE(app.backend.last().queryValue(QStringLiteral("barcode")),
                 QStringLiteral(" 12/3&4 "));
    }

    void updateStockPostsOneChangeAndLogsTheStatus() {
        TestApp app;
        app.backend.on("POST", "/api/v1/item/update-stock", 201, "{}");
        // Judging by the body, the braces are qty, barcode, isIncrement, isStored in that order.
        const auto outcome = valueOf(
            locator.get<UpdateStockItem>()->execute({2, QStringLiteral("B1"), false, false}));
        QVERIFY(outcome.has_value());
        QCOMPARE(armOf(*outcome), QStringLiteral("value"));
        outcome->fold(
            [](const QString&) {},
            [](const QString& text) { QCOMPARE(text, QStringLiteral("Update Barang Berhasil")); });
        // The body keys follow the same fixed order as the request model: qty, barcode,
        // isIncrement, isStored.
        QCOMPARE(app.backend.last().body,
                 QByteArray(R"({"qty":2,"barcode":"B1","isIncrement":false,"isStored":false})"));
        // The diagnostics record the reply status.
        QVERIFY(app.diagnostics.contains(QStringLiteral("201")));
    }

    // Three changes go out as a single POST, with the list wrapped under "data" and kept in cart
    // order; the whole list is also written to the diagnostics.
    void batchOfThreeGoesOutAsOneRequestInCartOrder() {
        TestApp app;
        app.backend.on("POST", "/api/v1/item/update-stock-batch", 201, "{}");
        const QList<UpdateStockItemRequestModel> changes{{1, QStringLiteral("B1"), true, false},
                                                         {2, QStringLiteral("B2"), true, false},
                                                         {3, QStringLiteral("B3"), true, false}};
        const auto outcome = valueOf(locator.get<BatchUpdateStockItem>()->execute(changes));
        QVERIFY(outcome.has_value());
        // QFAIL in the failure handler makes a failure arm stop the case at once.
        outcome->fold([](const QString&) { QFAIL("failure"); },
                      [](const QString& text) {
                          QCOMPARE(text, QStringLiteral("Batch Update Barang Berhasil"));
                      });
        const QByteArray list = R"([{"qty":1,"barcode":"B1","isIncrement":true,"isStored":false},)"
                                R"({"qty":2,"barcode":"B2","isIncrement":true,"isStored":false},)"
                                R"({"qty":3,"barcode":"B3","isIncrement":true,"isStored":false}])";
        QCOMPARE(app.backend.requestsTo("POST", "/api/v1/item/update-stock-batch").size(), 1);
        QCOMPARE(app.backend.last().body, QByteArray(R"({"data":)" + list + "}"));
        QVERIFY(app.diagnostics.contains(QString::fromUtf8(list)));
    }

    // The rollback hands on the backend's own "message" text.
    void rollbackGivesTheBackendMessage() {
        TestApp app;
        app.store().setString(SettingsKeys::token, QStringLiteral("tok-3"));
        app.backend.on("GET", "/api/v1/sales/rollback-incompleted-sale", 200,
                       R"({"status":"done","message":"OK"})");
        const auto outcome = valueOf(locator.get<RollbackIncompleteSales>()->execute());
        QVERIFY(outcome.has_value());
        QCOMPARE(outcome->fold([](const QString& f) -> QString { return QStringLiteral("failure: ") + f; },
                               [](const QString& text) { return text; }),
                 QStringLiteral("OK"));
        const auto request = app.backend.last();
        QCOMPARE(request.method, QByteArray("GET"));
        // The rollback is a GET with an empty body.
        QCOMPARE(request.body, QByteArray());
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok-3"));
    }

    // An unexpected success status produces no Outcome: the operation itself fails.
    void unexpectedSuccessStatus_data() {
        // Each row names an operation, a 2xx status that this operation does not treat as success,
        // and the error text the operation must fail with.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("failure");
        QTest::newRow("all items 201") << "all" << 201 << "Error Get Item";
        QTest::newRow("by barcode 204") << "barcode" << 204 << "Error Get Barcode Item Detail";
        QTest::newRow("update stock 200") << "update" << 200 << "Error Update Stock Barang";
        QTest::newRow("batch 200") << "batch" << 200 << "Error Batch Update Barang";
        QTest::newRow("rollback 201")
            << "rollback" << 201 << "Rollback Data Penjualan Tidak Selesai Gagal";
    }
    void unexpectedSuccessStatus() {
        QFETCH(QString, operation);
        QFETCH(int, status);
        QFETCH(QString, failure);
        TestApp app;
        // Every route is registered with the same status, so whichever operation the row picks
        // meets it. The item body is a valid record, so the failure comes from the status alone.
        for (const char* path : {"/api/v1/item", "/api/v1/item/by-barcode"})
            app.backend.on("GET", QString::fromLatin1(path), status, item("B1", "Sabun", 1));
        app.backend.on("GET", "/api/v1/sales/rollback-incompleted-sale", status,
                       R"({"message":"OK"})");
        for (const char* path : {"/api/v1/item/update-stock", "/api/v1/item/update-stock-batch"})
            app.backend.on("POST", QString::fromLatin1(path), status, "{}");
        std::optional<QString> error;
        if (operation == "all")
            QVERIFY(!valueOf(locator.get<GetAllItems>()->execute(), &error));
        else if (operation == "barcode")
            QVERIFY(!valueOf(locator.get<CheckBarcode>()->execute(QStringLiteral("B1")), &error));
        else if (operation == "update")
            QVERIFY(!valueOf(
                locator.get<UpdateStockItem>()->execute({1, QStringLiteral("B1"), false, false}),
                &error));
        else if (operation == "batch")
            QVERIFY(!valueOf(locator.get<BatchUpdateStockItem>()->execute({}), &error));
        else
            QVERIFY(!valueOf(locator.get<RollbackIncompleteSales>()->execute(), &error));
        QCOMPARE(error, std::optional<QString>(failure));
        // A refused success status tells the cashier nothing; only the awaiting code sees the
        // error.
        QVERIFY(app.notices->notifications.isEmpty());
    }

    // A failed call: one notice to the cashier, the repository's text in the Outcome.
    void failureTexts_data() {
        // Each row pairs an operation with the failure text its repository puts in the Outcome
        // when the backend answers 404.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("arm");
        QTest::newRow("by barcode") << "barcode"
                                    << "failure: Error Get Detail Item By Barcode";
        QTest::newRow("update stock") << "update"
                                      << "failure: Error Get Update Stock Item";
        QTest::newRow("batch") << "batch"
                               << "failure: Error Batch Update Stock Item";
        QTest::newRow("rollback") << "rollback"
                                  << "failure: Error Rollback Penjualan Tidak Selesai";
        QTest::newRow("all items") << "all"
                                   << "failure: Error Get All Item";
    }
    void failureTexts() {
        QFETCH(QString, operation);
        QFETCH(QString, arm);
        TestApp app;
        // The backend's "message" becomes the notice text after the status in brackets and three
        // spaces, as the check below shows.
        const QByteArray body = R"({"message":"Barang tidak ditemukan"})";
        for (const char* path :
             {"/api/v1/item", "/api/v1/item/by-barcode", "/api/v1/sales/rollback-incompleted-sale"})
            app.backend.on("GET", QString::fromLatin1(path), 404, body);
        for (const char* path : {"/api/v1/item/update-stock", "/api/v1/item/update-stock-batch"})
            app.backend.on("POST", QString::fromLatin1(path), 404, body);
        QString got;
        if (operation == "all")
            got = armOf(*valueOf(locator.get<GetAllItems>()->execute()));
        else if (operation == "barcode")
            got = armOf(*valueOf(locator.get<CheckBarcode>()->execute(QStringLiteral("B1"))));
        else if (operation == "update")
            got = armOf(*valueOf(
                locator.get<UpdateStockItem>()->execute({1, QStringLiteral("B1"), false, false})));
        else if (operation == "batch")
            got = armOf(*valueOf(locator.get<BatchUpdateStockItem>()->execute({})));
        else
            got = armOf(*valueOf(locator.get<RollbackIncompleteSales>()->execute()));
        QCOMPARE(got, arm);
        // Exactly one notice per failed call.
        QCOMPARE(app.notices->notifications.size(), 1);
        QCOMPARE(app.notices->notifications.first().text,
                 QStringLiteral("[ 404 ]   Barang tidak ditemukan"));
        QVERIFY(!app.diagnostics.contains(QStringLiteral("IMPLEMENT SUCCESS STATE")));
    }

    // The second element lacks every field but barcode. One unreadable element fails the whole
    // fetch, rather than being dropped, and it raises no notice.
    void replyThatDoesNotReadFailsTheOperation() {
        TestApp app;
        app.backend.on("GET", "/api/v1/item", 200,
                       "[" + item("B1", "Sabun", 1500) + R"(,{"barcode":"B2"}])");
        std::optional<QString> error;
        QVERIFY(!valueOf(locator.get<GetAllItems>()->execute(), &error));
        QVERIFY(error.has_value());
        QVERIFY(app.notices->notifications.isEmpty());
    }
};

QTEST_GUILESS_MAIN(ItemRemoteDataSourceTest)
#include "test_item_remote_data_source.moc"
