/*
 * Checks PenjualanRepositoryImpl over PenjualanDataSourceImpl for posting a sale, voiding a sale
 * by number and fetching promotions. The run helper builds a fresh chain from the locator and
 * picks the operation by name. The describeValue overloads render each value type so that one
 * string comparison covers the Outcome arm and its content. Posting succeeds only on 201, voiding
 * and promotions only on 200. Error statuses give a failure and one notice, 401 also signs the
 * cashier out, and unreadable replies are parse errors.
 */
#include "await_helpers.h"
#include "test_app.h"

#include "data/datasources/penjualan_data_source.h"
#include "data/repositories/penjualan_repository_impl.h"
#include "injector.h"
#include "services/exceptions.h"
#include "services/settings_keys.h"

#include <QCoroTask>
#include <QtTest>

namespace {
const QString kSales = QStringLiteral("/api/v1/sales");
const QString kPromos = QStringLiteral("/api/v1/promos");
// The sale number comes back in "message"; promoHampirHabis lists promotion names and potongan is
// the discount.
const QByteArray kSaleReply = R"({"promoHampirHabis":["Promo Sabun"],"message":"TRX/1","potongan":2500})";
// The second promotion has no _id and gives its last day as a full timestamp; it must still be
// read, with its id left empty.
const QByteArray kPromoReply =
    R"([{"_id":"p1","berlaku_promo":"2024-03-31","deskripsi":"Beli 2 gratis 1","kuota":10,)"
    R"("list_promo":[{"nama_barang":"Sikat","qty":1}],"list_barang":[{"barcode":"899","qty":2}]},)"
    R"({"berlaku_promo":"2024-04-01T00:00:00.000Z","list_promo":[],"list_barang":[]}])";

// Subtotal 20000 + 7500 = 27500; the transaction total is set equal to it, the discount is 2500
// and the tax stays at its default 0.
PenjualanRequestModel twoLineSale() {
    PenjualanRequestModel sale;
    sale.tanggal = QStringLiteral("2024-03-05");
    sale.detailBarang = {{QStringLiteral("899"), 2, 20000}, {QStringLiteral("ABC/7"), 1, 7500}};
    for (const auto& line : sale.detailBarang)
        sale.subTotal += line.total;
    sale.totalTransaksi = sale.subTotal;
    sale.potongan = 2500;
    return sale;
}

// Renders the sale number, the discount and the comma-joined promotion names, for example "value:
// TRX/1 2500 [Promo Sabun]".
QString describeValue(const PenjualanResponseModel& r) {
    return QStringLiteral("value: %1 %2 [%3]")
        .arg(r.message)
        .arg(r.potongan)
        .arg(r.promoHampirHabis.join(QLatin1Char(',')));
}
QString describeValue(const QString& text) { return QString(QStringLiteral("value: ") + text); }
// A promotion without an id shows as "-", so kPromoReply renders as "value: promos p1,-".
QString describeValue(const QList<PromoModel>& promos) {
    QStringList ids;
    for (const auto& p : promos)
        ids << p.id.value_or(QStringLiteral("-"));
    return QString(QStringLiteral("value: promos ") + ids.join(QLatin1Char(',')));
}

// Overload resolution on T picks the describeValue that matches the Outcome's value type.
template <typename T>
QString describe(QCoro::Task<Outcome<T>> task) {
    return awaiting::describe(std::move(task), [](const T& value) { return describeValue(value); });
}
} // namespace

class TestPenjualanRepository : public QObject {
    Q_OBJECT

    std::shared_ptr<PenjualanRepository> repository() {
        auto source = std::make_shared<PenjualanDataSourceImpl>(locator.get<Client>(),
                                                                locator.get<Token>());
        return std::make_shared<PenjualanRepositoryImpl>(source);
    }

    // Any name other than "post" or "delete" falls through to fetching promotions.
    QString run(const QString& op) {
        auto repo = repository();
        if (op == QLatin1String("post"))
            return describe(repo->postPenjualan(twoLineSale()));
        if (op == QLatin1String("delete"))
            return describe(repo->deletePenjualan(QStringLiteral("TRX/1")));
        return describe(repo->getPromo());
    }

private slots:
    void postsTheSaleBodyByteForByte() {
        TestApp app;
        app.store().setString(SettingsKeys::token, QStringLiteral("tok-1"));
        app.backend.on("POST", kSales, 201, kSaleReply);

        QCOMPARE(run(QStringLiteral("post")), QStringLiteral("value: TRX/1 2500 [Promo Sabun]"));
        const auto req = app.backend.last();
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.path, kSales);
        QCOMPARE(req.rawQuery, QByteArray());
        QCOMPARE(req.header("authorization"), QByteArray("Bearer tok-1"));
        QCOMPARE(req.header("content-type"), QByteArray("application/json"));
        // tax 0, and sub_total equal to total_transaksi, in the backend's key order.
        QCOMPARE(req.body,
                 QByteArray(R"({"tanggal":"2024-03-05","sub_total":27500,"tax":0,)"
                            R"("total_transaksi":27500,"potongan":2500,"detail_barang":[)"
                            R"({"barcode":"899","qty":2,"total":20000},)"
                            R"({"barcode":"ABC/7","qty":1,"total":7500}]})"));
        QVERIFY(app.notices->notifications.isEmpty());
    }

    // A sale with no lines still sends detail_barang as [] and every amount as 0.
    void emptySaleStillSendsAnEmptyDetailList() {
        TestApp app;
        app.backend.on("POST", kSales, 201, R"({"promoHampirHabis":[],"message":"T2","potongan":0})");
        auto repo = repository();
        PenjualanRequestModel sale;
        sale.tanggal = QStringLiteral("2024-03-05");
        QCOMPARE(describe(repo->postPenjualan(sale)), QStringLiteral("value: T2 0 []"));
        QCOMPARE(app.backend.last().body,
                 QByteArray(R"({"tanggal":"2024-03-05","sub_total":0,"tax":0,)"
                            R"("total_transaksi":0,"potongan":0,"detail_barang":[]})"));
    }

    // The slash in "TRX/1" is percent-encoded as %2F in the query and decodes back unchanged; the
    // DELETE carries no body.
    void voidCarriesTheSaleNumberPercentEncoded() {
        TestApp app;
        app.store().setString(SettingsKeys::token, QStringLiteral("tok-1"));
        app.backend.on("DELETE", kSales, 200, "{}");

        QCOMPARE(run(QStringLiteral("delete")), QStringLiteral("value: Berhasil Delete Penjualan"));
        const auto req = app.backend.last();
        QCOMPARE(req.method, QByteArray("DELETE"));
        QCOMPARE(req.path, kSales);
        QCOMPARE(req.rawQuery, QByteArray("no_transaksi=TRX%2F1"));
        QCOMPARE(req.queryValue(QStringLiteral("no_transaksi")), QStringLiteral("TRX/1"));
        QCOMPARE(req.header("authorization"), QByteArray("Bearer tok-1"));
        QCOMPARE(req.body, QByteArray());
    }

    void fetchesPromotionsInReplyOrder() {
        TestApp app;
        app.backend.on("GET", kPromos, 200, kPromoReply);

        // Without a stored token the bearer still goes out, with the "-" placeholder.
        QCOMPARE(run(QStringLiteral("promos")), QStringLiteral("value: promos p1,-"));
        const auto req = app.backend.last();
        QCOMPARE(req.method, QByteArray("GET"));
        QCOMPARE(req.path, kPromos);
        QCOMPARE(req.rawQuery, QByteArray());
        QCOMPARE(req.header("authorization"), QByteArray("Bearer -"));
    }

    void answersEachStatusAsTheCashierShouldSeeIt_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("notice");
        const QString none;
        // Each row gives the operation, its method and path, the reply status and body, the
        // rendered result, and the one notice expected, or none.
        QTest::newRow("post 200 is not a success")
            << "post" << "POST" << kSales << 200 << kSaleReply << "plain: Error Post Penjualan"
            << none;
        QTest::newRow("post 500")
            << "post" << "POST" << kSales << 500 << QByteArray(R"({"message":"Stok habis"})")
            << "failure: Error Post Penjualan" << "[ 500 ]   Stok habis";
        // A fractional discount, a non-text promotion name, a null sale number or a reply wrapped
        // in an array each make the reply unreadable.
        QTest::newRow("post discount with a fraction")
            << "post" << "POST" << kSales << 201
            << QByteArray(R"({"promoHampirHabis":[],"message":"T","potongan":2.5})") << "parse error"
            << none;
        QTest::newRow("post non-text nearly used promotion")
            << "post" << "POST" << kSales << 201
            << QByteArray(R"({"promoHampirHabis":[1],"message":"T","potongan":0})") << "parse error"
            << none;
        QTest::newRow("post null sale number")
            << "post" << "POST" << kSales << 201
            << QByteArray(R"({"promoHampirHabis":[],"message":null,"potongan":0})") << "parse error"
            << none;
        QTest::newRow("post reply wrapped in an array")
            << "post" << "POST" << kSales << 201 << QByteArray("[" + kSaleReply + "]")
            << "parse error" << none;
        QTest::newRow("void 204 is not a success")
            << "delete" << "DELETE" << kSales << 204 << QByteArray()
            << "plain: Error Delete Penjualan" << none;
        // A 404 body without "message" gives the default notice text.
        QTest::newRow("void 404")
            << "delete" << "DELETE" << kSales << 404 << QByteArray("{}")
            << "failure: Error Delete Penjualan" << "[ 404 ]   Error Accoured From Server";
        // A void that gets 200 succeeds even when its body is not JSON, because the body is never
        // read.
        QTest::newRow("void body is not read")
            << "delete" << "DELETE" << kSales << 200 << QByteArray("not json")
            << "value: Berhasil Delete Penjualan" << none;
        QTest::newRow("promos 202")
            << "promos" << "GET" << kPromos << 202 << kPromoReply << "plain: Error Get Promo" << none;
        QTest::newRow("promos 500")
            << "promos" << "GET" << kPromos << 500 << QByteArray(R"({"message":"down"})")
            << "failure: Error Get List Promo" << "[ 500 ]   down";
        // An empty array is a success with no ids, which leaves a trailing space after "promos".
        QTest::newRow("promos empty")
            << "promos" << "GET" << kPromos << 200 << QByteArray("[]") << "value: promos " << none;
        // A null list_promo in one element fails the whole fetch, even though the element before
        // it is valid.
        QTest::newRow("promos null free items fail the whole fetch")
            << "promos" << "GET" << kPromos << 200
            << QByteArray(R"([{"_id":"ok","berlaku_promo":"2024-03-31","list_promo":[],"list_barang":[]},)"
                          R"({"berlaku_promo":"2024-03-31","list_promo":null,"list_barang":[]}])")
            << "parse error" << none;
        QTest::newRow("promos reply is an object")
            << "promos" << "GET" << kPromos << 200 << QByteArray("{}") << "parse error" << none;
    }
    void answersEachStatusAsTheCashierShouldSeeIt() {
        QFETCH(QString, op);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        QFETCH(QString, notice);
        TestApp app;
        app.backend.on(method.toLatin1(), path, status, body);
        QCOMPARE(run(op), expected);
        QCOMPARE(app.backend.requestsTo(method.toLatin1(), path).size(), 1);
        QStringList shown;
        for (const auto& n : app.notices->notifications)
            shown << n.text;
        QCOMPARE(shown, notice.isEmpty() ? QStringList() : QStringList{notice});
    }

    // A 401 removes the stored token and cuts the navigator stack back to "/", and the notice
    // still shows the backend's message.
    void unauthorisedVoidForgetsTheSignInAndReturnsToLogin() {
        TestApp app;
        app.store().setString(SettingsKeys::token, QStringLiteral("tok-1"));
        app.navigator.stack = {QStringLiteral("/"), QStringLiteral("/desktop")};
        app.backend.on("DELETE", kSales, 401, R"({"message":"Token kedaluwarsa"})");
        QCOMPARE(run(QStringLiteral("delete")), QStringLiteral("failure: Error Delete Penjualan"));
        QCOMPARE(app.store().getString(SettingsKeys::token), std::nullopt);
        QCOMPARE(app.navigator.stack, QStringList{QStringLiteral("/")});
        QCOMPARE(app.notices->notifications.size(), 1);
        QCOMPARE(app.notices->notifications.first().text,
                 QStringLiteral("[ 401 ]   Token kedaluwarsa"));
    }

    void noConnectionIsAFailureWithANullStatus() {
        TestApp app;
        // When no server answers, the post fails with its own text and the notice shows "null" as
        // the status.
        app.useUnreachableBackend();
        QCOMPARE(run(QStringLiteral("post")), QStringLiteral("failure: Error Post Penjualan"));
        QCOMPARE(app.notices->notifications.size(), 1);
        QCOMPARE(app.notices->notifications.first().text,
                 QStringLiteral("[ null ]   Error Accoured From Server"));
    }
};

QTEST_GUILESS_MAIN(TestPenjualanRepository)
#include "test_penjualan_repository.moc"
