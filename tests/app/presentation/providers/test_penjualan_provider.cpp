/*
 * Tests PenjualanProvider, which holds five request states (post, payment, void, single stock
 * update and batch stock update) plus the sale number and discount of the last posted sale.
 * posted() drives one successful post through the root's holder and then clears the recorded
 * requests, so later checks see only the operation under test. start() launches an operation by
 * name, and states() and sold() turn the holder into text that can be compared. Each test checks
 * the state while the coroutine is suspended and again after waitFor. It also checks notification
 * counts, the exact request sent and any notice.
 */
#include "test_app.h"

#include "await_helpers.h"
#include "injector.h"
#include "presentation/providers/penjualan_provider.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Routes the fake backend answers; the void uses DELETE on the same route the post uses.
const QString kSales = QStringLiteral("/api/v1/sales");
const QString kPayments = QStringLiteral("/api/v1/payments");
const QString kUpdateStock = QStringLiteral("/api/v1/item/update-stock");
const QString kUpdateStockBatch = QStringLiteral("/api/v1/item/update-stock-batch");
const QString kSaleNumber = QStringLiteral("TRX/20240305/0001");
// Post reply whose message is the sale number and whose potongan is the discount; kSoldFirst is
// what sold() reads after it.
const QByteArray kSaleReply =
    R"({"promoHampirHabis":["Promo Sabun","Promo Sikat"],"message":"TRX/20240305/0001","potongan":2500})";

// A one-item sale whose item total, subtotal and transaction total all equal total, so the same
// total always builds the same body.
PenjualanRequestModel sale(qint64 total) {
    PenjualanRequestModel request;
    request.tanggal = QStringLiteral("2024-03-05");
    request.detailBarang = {{QStringLiteral("899"), 2, total}};
    request.subTotal = total;
    request.totalTransaksi = total;
    return request;
}

// Pays 20000 in cash against the given sale number, leaving card number and trace empty; the
// payment row expects them as empty strings in the body.
PaymentRequestModel cashPayment(const QString& noTransaksi) {
    PaymentRequestModel request;
    request.noTransaksi = noTransaksi;
    request.payments = {
        SubPaymentRequestModel{QStringLiteral("Cash"), 20000, QString(), QString()}};
    return request;
}

// Starts one of the holder's operations as a screen would, the void with the held number.
QCoro::Task<void> start(PenjualanProvider& p, const QString& op) {
    if (op == QLatin1String("post"))
        return p.sendPenjualan(sale(20000));
    // Payment and void take p.message, so after posted() they use the sale number returned by the
    // first post.
    if (op == QLatin1String("payment"))
        return p.doPayment(cashPayment(p.message));
    if (op == QLatin1String("void"))
        return p.deletePenjualanVoid(p.message);
    if (op == QLatin1String("stock"))
        return p.updateStockItemVoid({3, QStringLiteral("899"), false, false});
    // Any other name, batch in the tables, reports two items at once.
    return p.batchUpdateStockItemVoid(
        {{2, QStringLiteral("899"), true, false}, {1, QStringLiteral("ABC/7"), true, false}});
}

// The five request states, post first, as one comparable text.
QString states(const PenjualanProvider& p) {
    QStringList out;
    for (RequestState s : {p.penjualanState, p.paymentState, p.deleteState, p.updateStockState,
                           p.batchUpdateStockState})
        out << toString(s).mid(int(qstrlen("RequestState.")));
    return out.join(QLatin1Char(' '));
}

// What a screen reads of the posted sale.
QString sold(const PenjualanProvider& p) {
    // reply=none when no post reply is held; otherwise the reply's message, its discount and the
    // promo names joined by commas.
    const QString reply =
        p.penjualanResponse ? QStringLiteral("%1 %2 [%3]")
                                  .arg(p.penjualanResponse->message)
                                  .arg(p.penjualanResponse->potongan)
                                  .arg(p.penjualanResponse->promoHampirHabis.join(QLatin1Char(',')))
                            : QStringLiteral("none");
    return QStringLiteral("message=%1 potongan=%2 reply=%3")
        .arg(p.message)
        .arg(p.potongan)
        .arg(reply);
}

// sold() after kSaleReply: the holder's own message and potongan equal the reply's sale number and
// 2500.
const QString kSoldFirst =
    QStringLiteral("message=TRX/20240305/0001 potongan=2500 reply=TRX/20240305/0001 2500 "
                   "[Promo Sabun,Promo Sikat]");
} // namespace

class TestPenjualanProvider : public QObject {
    Q_OBJECT

    // The root's holder, after one sale was posted successfully.
    PenjualanProvider& posted(TestApp& app) {
        app.backend.on("POST", kSales, 201, kSaleReply);
        QCoro::waitFor(app.providers.penjualan->sendPenjualan(sale(20000)));
        // Dropping the post's request means a later requests().size() of 1 counts only the call
        // under test.
        app.backend.clearRequests();
        return *app.providers.penjualan;
    }

private slots:
    void rootHoldsAnEmptySaleBuiltByTheRegistry() {
        TestApp app;
        QVERIFY(app.providers.penjualan);
        // The locator registers the holder as a factory, so each get builds a new one, distinct
        // from the root's.
        QVERIFY(locator.registrations().contains(QStringLiteral("PenjualanProvider (factory)")));
        QVERIFY(locator.get<PenjualanProvider>() != app.providers.penjualan);
        const auto& p = *app.providers.penjualan;
        QCOMPARE(states(p), QStringLiteral("empty empty empty empty empty"));
        QCOMPARE(sold(p), QStringLiteral("message= potongan=0 reply=none"));
    }

    void postKeepsTheSaleNumberAndDiscountAndNotifiesOnce() {
        TestApp app;
        auto& p = *app.providers.penjualan;
        QSignalSpy changed(&p, &ChangeNotifier::changed);
        app.backend.on("POST", kSales, 201, kSaleReply);

        // Before sendPenjualan first suspends, it has already set loading without notifying; its
        // only notification comes when it ends.
        auto task = p.sendPenjualan(sale(20000));
        QCOMPARE(states(p), QStringLiteral("loading empty empty empty empty"));
        QCOMPARE(changed.size(), 0);
        QCoro::waitFor(std::move(task));

        QCOMPARE(states(p), QStringLiteral("loaded empty empty empty empty"));
        QCOMPARE(sold(p), kSoldFirst);
        QCOMPARE(changed.size(), 1);
        // The request goes out as the screen built it.
        QCOMPARE(app.backend.requestsTo("POST", kSales).size(), 1);
        QCOMPARE(app.backend.last().body, sale(20000).toJson().toJson());
        QVERIFY(app.notices->notifications.isEmpty());

        // The next sale replaces all three.
        app.backend.on("POST", kSales, 201,
                       R"({"promoHampirHabis":[],"message":"TRX/20240305/0002","potongan":0})");
        // A second post replaces the message, the discount and the held reply, and the count rises
        // by exactly one.
        QCoro::waitFor(p.sendPenjualan(sale(5000)));
        QCOMPARE(sold(p), QStringLiteral(
                              "message=TRX/20240305/0002 potongan=0 reply=TRX/20240305/0002 0 []"));
        QCOMPARE(changed.size(), 2);
    }

    // A 500 on a later post sets error, notifies once and shows one notice, while the first sale's
    // number, discount and reply stay readable.
    void failedPostKeepsTheEarlierSale() {
        TestApp app;
        auto& p = posted(app);
        QSignalSpy changed(&p, &ChangeNotifier::changed);
        app.backend.on("POST", kSales, 500, R"({"message":"Stok habis"})");

        QCoro::waitFor(p.sendPenjualan(sale(7500)));
        QCOMPARE(states(p), QStringLiteral("error empty empty empty empty"));
        QCOMPARE(sold(p), kSoldFirst);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(app.notices->notifications.size(), 1);
        QCOMPARE(app.notices->notifications.first().text, QStringLiteral("[ 500 ]   Stok habis"));
    }

    // Payment, void and the stock reports: each its own request, its own state, and the sale
    // number of the post stays (the after-payment screen still reads it).
    void otherOperationsRecordOnlyTheirOwnState_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("okStatus");
        QTest::addColumn<QByteArray>("okReply");
        QTest::addColumn<QByteArray>("rawQuery");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("after");

        // Each operation yields a succeeds row and a fails row, the latter answered 500 on the
        // same route; loaded and error are the expected states() text after each outcome.
        struct Op {
            const char* name;
            QByteArray method;
            QString path;
            int okStatus;
            QByteArray okReply;
            QByteArray rawQuery;
            QByteArray body;
            const char* loaded;
            const char* error;
        };
        // The void sends the sale number as a query with its slashes percent-encoded and no body;
        // the others send JSON bodies and no query.
        const QList<Op> ops{
            {"payment",
             "POST",
             kPayments,
             201,
             R"({"message":"Pembayaran Berhasil"})",
             {},
             R"({"no_transaksi":"TRX/20240305/0001","deskripsi":"","payments":[)"
             R"({"jenis":"Cash","nominal":20000,"nomor_kartu":"","trace_no":""}]})",
             "loaded loaded empty empty empty",
             "loaded error empty empty empty"},
            {"void",
             "DELETE",
             kSales,
             200,
             "{}",
             "no_transaksi=TRX%2F20240305%2F0001",
             {},
             "loaded empty loaded empty empty",
             "loaded empty error empty empty"},
            {"stock",
             "POST",
             kUpdateStock,
             201,
             "{}",
             {},
             R"({"qty":3,"barcode":"899","isIncrement":false,"isStored":false})",
             "loaded empty empty loaded empty",
             "loaded empty empty error empty"},
            {"batch",
             "POST",
             kUpdateStockBatch,
             201,
             "{}",
             {},
             R"({"data":[{"qty":2,"barcode":"899","isIncrement":true,"isStored":false},)"
             R"({"qty":1,"barcode":"ABC/7","isIncrement":true,"isStored":false}]})",
             "loaded empty empty empty loaded",
             "loaded empty empty empty error"},
        };
        for (const auto& op : ops) {
            // Row names read like "payment fails", and after picks the matching expected states.
            for (bool fails : {false, true})
                QTest::addRow("%s %s", op.name, fails ? "fails" : "succeeds")
                    << QString::fromLatin1(op.name) << op.method << op.path << op.okStatus
                    << op.okReply << op.rawQuery << op.body << fails
                    << QString::fromLatin1(fails ? op.error : op.loaded);
        }
    }
    void otherOperationsRecordOnlyTheirOwnState() {
        QFETCH(QString, op);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(int, okStatus);
        QFETCH(QByteArray, okReply);
        QFETCH(QByteArray, rawQuery);
        QFETCH(QByteArray, body);
        QFETCH(bool, fails);
        QFETCH(QString, after);
        TestApp app;
        auto& p = posted(app);
        QSignalSpy changed(&p, &ChangeNotifier::changed);
        if (fails)
            app.backend.on(method, path, 500, R"({"message":"Gagal"})");
        else
            app.backend.on(method, path, okStatus, okReply);

        // While the reply is awaited only this operation's state reads loading.
        QStringList whileAwaited = after.split(QLatin1Char(' '));
        // Word 0 is the post from posted(), which stays loaded. Every other word that is not empty
        // becomes loading. For example, loaded empty error empty empty becomes loaded empty
        // loading empty empty.
        for (qsizetype i = 1; i < whileAwaited.size(); ++i)
            if (whileAwaited[i] != QLatin1String("empty"))
                whileAwaited[i] = QStringLiteral("loading");
        auto task = start(p, op);
        QCOMPARE(states(p), whileAwaited.join(QLatin1Char(' ')));
        QCOMPARE(changed.size(), 0);
        QCoro::waitFor(std::move(task));

        QCOMPARE(states(p), after);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(sold(p), kSoldFirst);
        // Exactly one request, so the operation neither repeated the post nor touched another
        // route.
        QCOMPARE(app.backend.requests().size(), 1);
        const auto req = app.backend.last();
        QCOMPARE(req.method, method);
        QCOMPARE(req.path, path);
        QCOMPARE(req.rawQuery, rawQuery);
        QCOMPARE(req.body, body);
        // Only a failure adds a notice.
        QCOMPARE(app.notices->notifications.size(), fails ? 1 : 0);
    }

    // No Outcome comes back: the operation ends with the error, its state stays loading,
    // nobody is told and the posted sale is untouched.
    void unexpectedReplyLeavesTheStateLoadingAndSilent_data() {
        // Success statuses other than the accepted one, or a post reply missing potongan, make the
        // operation throw instead of recording an outcome.
        QTest::addColumn<QString>("op");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("after");
        QTest::newRow("post answered 200")
            << "post" << QByteArray("POST") << kSales << 200
            << QByteArray(R"({"promoHampirHabis":[],"message":"X","potongan":9})")
            << "loading empty empty empty empty";
        QTest::newRow("post reply without a discount")
            << "post" << QByteArray("POST") << kSales << 201
            << QByteArray(R"({"promoHampirHabis":[],"message":"X"})")
            << "loading empty empty empty empty";
        QTest::newRow("payment answered 200")
            << "payment" << QByteArray("POST") << kPayments << 200
            << QByteArray(R"({"message":"OK"})") << "loaded loading empty empty empty";
        // A 204 with no body is not the 200 the void accepts, so it escapes too.
        QTest::newRow("void answered 204") << "void" << QByteArray("DELETE") << kSales << 204
                                           << QByteArray() << "loaded empty loading empty empty";
        QTest::newRow("stock answered 200")
            << "stock" << QByteArray("POST") << kUpdateStock << 200 << QByteArray("{}")
            << "loaded empty empty loading empty";
        QTest::newRow("batch answered 200")
            << "batch" << QByteArray("POST") << kUpdateStockBatch << 200 << QByteArray("{}")
            << "loaded empty empty empty loading";
    }
    void unexpectedReplyLeavesTheStateLoadingAndSilent() {
        QFETCH(QString, op);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, after);
        TestApp app;
        auto& p = posted(app);
        QSignalSpy changed(&p, &ChangeNotifier::changed);
        app.backend.on(method, path, status, reply);

        // The error escapes, and the operation's state stays loading. No notification fires at
        // all, not even for the start, and the earlier sale remains as sold() reads it.
        QVERIFY(awaiting::raised(start(p, op)).has_value());
        QCOMPARE(app.backend.requests().size(), 1);
        QCOMPARE(states(p), after);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(sold(p), kSoldFirst);
        QVERIFY(app.notices->notifications.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPenjualanProvider)
#include "test_penjualan_provider.moc"
