/*
 * Checks the payment chain (SendPayment over PaymentRepositoryImpl over
 * PaymentRemoteDataSourceImpl) that posts a payment to /api/v1/payments. The send helper builds
 * that chain from the locator's Client and Token and renders the result with awaiting::describe:
 * success shows as "value: " plus the backend message, and the other arms as "failure: ...",
 * "plain: ..." or "parse error". Only 201 with a text message is success. 200 fails plainly with
 * no notice, error statuses give a failure and one notice, and an unreadable 201 is a parse error.
 */
#include "await_helpers.h"
#include "test_app.h"

#include "data/datasources/payment_remote_data_source.h"
#include "data/repositories/payment_repository_impl.h"
#include "domain/usecase/send_payment.h"
#include "injector.h"
#include "services/exceptions.h"
#include "services/settings_keys.h"

#include <QCoroTask>
#include <QtTest>

namespace {
const QString kPayments = QStringLiteral("/api/v1/payments");

// A cash sale of 27,500 paid with 50,000: the tender settles the amount due.
PaymentRequestModel cashPayment() {
    PaymentRequestModel request;
    request.noTransaksi = QStringLiteral("TRX/1");
    // The two empty strings are the trace number and the card number, in that order; both still
    // appear in the body as "".
    request.payments = {SubPaymentRequestModel{QStringLiteral("Cash"), 27500, QString(), QString()}};
    return request;
}

} // namespace

class TestPaymentRepository : public QObject {
    Q_OBJECT

    QString send(PaymentRequestModel request) {
        // Built on each call, after the TestApp exists, so the locator hands back that app's
        // Client and Token.
        auto source = std::make_shared<PaymentRemoteDataSourceImpl>(locator.get<Client>(),
                                                                    locator.get<Token>());
        SendPayment useCase(std::make_shared<PaymentRepositoryImpl>(source));
        return awaiting::describe(useCase.execute(std::move(request)), [](const QString& text) {
            return QString(QStringLiteral("value: ") + text);
        });
    }

private slots:
    void cashPaymentBodyByteForByte() {
        TestApp app;
        app.store().setString(SettingsKeys::token, QStringLiteral("tok-1"));
        app.backend.on("POST", kPayments, 201, R"({"message":"OK"})");

        QCOMPARE(send(cashPayment()), QStringLiteral("value: OK"));
        const auto req = app.backend.last();
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.path, kPayments);
        QCOMPARE(req.header("authorization"), QByteArray("Bearer tok-1"));
        QCOMPARE(req.header("content-type"), QByteArray("application/json"));
        // The body keys are no_transaksi, deskripsi, payments, and each tender writes jenis,
        // nominal, nomor_kartu, trace_no; an unset deskripsi is sent as "".
        QCOMPARE(req.body, QByteArray(R"({"no_transaksi":"TRX/1","deskripsi":"","payments":[)"
                                      R"({"jenis":"Cash","nominal":27500,"nomor_kartu":"","trace_no":""}]})"));
        QVERIFY(app.notices->notifications.isEmpty());
    }

    void cardTenderWritesNumberBeforeTrace() {
        TestApp app;
        app.backend.on("POST", kPayments, 201, R"({"message":"Pembayaran Berhasil"})");
        PaymentRequestModel request;
        request.noTransaksi = QStringLiteral("TRX-9");
        // The inner quotes must come out escaped as \" in the JSON body.
        request.deskripsi = QStringLiteral("Lebih \"5rb\"");
        // traceNo comes before nomorKartu in the record; the body puts the number first.
        request.payments = {SubPaymentRequestModel{QStringLiteral("Debit Card"), 100000,
                                                   QStringLiteral("000123"),
                                                   QStringLiteral("1234567890")}};
        QCOMPARE(send(request), QStringLiteral("value: Pembayaran Berhasil"));
        QCOMPARE(app.backend.last().body,
                 QByteArray("{\"no_transaksi\":\"TRX-9\",\"deskripsi\":\"Lebih \\\"5rb\\\"\",\"payments\":["
                            R"({"jenis":"Debit Card","nominal":100000,"nomor_kartu":"1234567890",)"
                            R"("trace_no":"000123"}]})"));
        // The diagnostics name the call, never the card.
        QCOMPARE(app.diagnostics, (QStringList{"REQUEST[POST] => PATH: payments",
                                               "RESPONSE[201] => PATH: payments"}));
    }

    void answersEachStatusAsTheCashierShouldSeeIt_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("notice");
        const QString none;
        // Each row gives a reply status and body, the rendered result, and the one notice
        // expected, or none.
        QTest::newRow("200 is not a success")
            << 200 << QByteArray(R"({"message":"OK"})") << "plain: Error Post Pembayaran" << none;
        QTest::newRow("400 with a message")
            << 400 << QByteArray(R"({"message":"Nominal kurang"})")
            << "failure: Transaksi Pembayaran Gagal" << "[ 400 ]   Nominal kurang";
        // Without a text "message" in a 201 reply, or without JSON at all, the reply cannot be
        // read; this is reported as a parse error, not as a failure notice.
        QTest::newRow("201 without message") << 201 << QByteArray("{}") << "parse error" << none;
        QTest::newRow("201 message not text")
            << 201 << QByteArray(R"({"message":1})") << "parse error" << none;
        QTest::newRow("201 not json") << 201 << QByteArray("OK") << "parse error" << none;
    }
    void answersEachStatusAsTheCashierShouldSeeIt() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        QFETCH(QString, notice);
        TestApp app;
        app.backend.on("POST", kPayments, status, body);
        QCOMPARE(send(cashPayment()), expected);
        // One request per row, whatever the reply, so no status triggers a resend.
        QCOMPARE(app.backend.requestsTo("POST", kPayments).size(), 1);
        QStringList shown;
        for (const auto& n : app.notices->notifications)
            shown << n.text;
        QCOMPARE(shown, notice.isEmpty() ? QStringList() : QStringList{notice});
    }

    void noConnectionIsAFailureWithANullStatus() {
        TestApp app;
        // When no server answers there is no status, so the notice shows "null" with the default
        // text.
        app.useUnreachableBackend();
        QCOMPARE(send(cashPayment()), QStringLiteral("failure: Transaksi Pembayaran Gagal"));
        QCOMPARE(app.notices->notifications.size(), 1);
        QCOMPARE(app.notices->notifications.first().text,
                 QStringLiteral("[ null ]   Error Accoured From Server"));
    }
};

QTEST_GUILESS_MAIN(TestPaymentRepository)
#include "test_payment_repository.moc"
