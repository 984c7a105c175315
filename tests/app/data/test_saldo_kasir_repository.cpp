/*
 * Tests the cashier-balance repository against the fake backend that `TestApp` provides. Each test
 * creates a `TestApp`, stores a token where needed and registers canned replies by method and path
 * before calling `run`. `run` builds a fresh repository from the locator's `Client` and `Token`,
 * awaits one operation and reduces its `Outcome` to a single comparable string. Assertions then
 * read the last request the backend recorded and the notices the app collected.
 */
#include "await_helpers.h"
#include "test_app.h"

#include "data/datasources/saldo_kasir_remote_data_source.h"
#include "data/repositories/saldo_kasir_repository_impl.h"
#include "injector.h"
#include "services/exceptions.h"
#include "services/settings_keys.h"

#include <QCoroTask>
#include <QtTest>

namespace {
// Canned reply record. Its `total` 1201500 equals the nonzero counts 12 × 100000 + 3 × 500. It
// also carries `cash`, `card`, `debit` and `selisih`, which the request test checks never travel
// back in a request body.
const QByteArray kRecord =
    R"({"tanggal":"2024-03-05","nominal_100":0,"nominal_1000":0,"nominal_10000":0,)"
    R"("nominal_100000":12,"nominal_200":0,"nominal_2000":0,"nominal_20000":0,)"
    R"("nominal_500":3,"nominal_5000":0,"nominal_50000":0,"nominal_75000":0,)"
    R"("isBeginningBalance":false,"time":"09:05:30","total":1201500,)"
    R"("cash":1000000,"card":150000,"debit":50000,"selisih":1500})";

// Matches `kRecord` in date, time, counts and total but leaves the payment fields unset. Its
// `toJson()` is the exact request body expected for `postSaldoKasir`.
SaldoKasirModel closingCount() {
    SaldoKasirModel m;
    m.tanggal = QStringLiteral("2024-03-05");
    m.time = QStringLiteral("09:05:30");
    m.nominal100000 = 12;
    m.nominal500 = 3;
    m.total = 1201500;
    return m;
}

// Formats only the success value; the other outcome forms ("failure: …", "plain: …", "parse
// error") come from `awaiting::describe`, as the expected strings in the table show.
template <typename T>
QString describe(QCoro::Task<Outcome<T>> task) {
    return awaiting::describe(std::move(task), [](const T& value) -> QString {
        // `if constexpr` is needed because `value.total` would not compile for the `QString`
        // results of the day check and cash posting.
        if constexpr (std::is_same_v<T, QString>)
            return QStringLiteral("value: ") + value;
        else
            return QStringLiteral("value: total ") + QString::number(value.total);
    });
}
} // namespace

class TestSaldoKasirRepository : public QObject {
    Q_OBJECT

    std::shared_ptr<SaldoKasirRepository> repository() {
        // A new data source and repository on each call, so no state carries from one `run` to the
        // next.
        auto source = std::make_shared<SaldoKasirRemoteDataSourceImpl>(locator.get<Client>(),
                                                                       locator.get<Token>());
        return std::make_shared<SaldoKasirRepositoryImpl>(source);
    }

    // Dispatches by operation name. Any name not matched earlier falls through to `postKasir`,
    // sent with date, time, amount 0 and type "ADD".
    QString run(const QString& op) {
        auto repo = repository();
        if (op == QLatin1String("postSaldoKasir"))
            return describe(repo->postSaldoKasir(closingCount()));
        if (op == QLatin1String("getSaldoKasirByDate"))
            return describe(repo->getSaldoKasirByDate());
        if (op == QLatin1String("checkSaldoAwalHarian"))
            return describe(repo->checkSaldoAwalHarian());
        return describe(repo->postKasir(KasirModel{QStringLiteral("2024-03-05"),
                                                   QStringLiteral("09:05:30"), 0,
                                                   QStringLiteral("ADD")}));
    }

private slots:
    void sendsEachRequestAsTheBackendExpects() {
        TestApp app;
        app.store().setString(SettingsKeys::token, QStringLiteral("tok-1"));
        // One reply per route. Both GET operations share `/api/v1/cashiers` with the cash POST,
        // told apart only by method.
        app.backend.on("POST", QStringLiteral("/api/v1/cashier_balances"), 201, kRecord);
        app.backend.on("GET", QStringLiteral("/api/v1/cashiers"), 200, kRecord);
        app.backend.on("POST", QStringLiteral("/api/v1/cashiers"), 201, "{}");

        QCOMPARE(run(QStringLiteral("postSaldoKasir")), QStringLiteral("value: total 1201500"));
        auto req = app.backend.last();
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.path, QStringLiteral("/api/v1/cashier_balances"));
        QCOMPARE(req.header("authorization"), QByteArray("Bearer tok-1"));
        // The request body must be byte-for-byte `closingCount().toJson()`, so member order
        // matters too.
        QCOMPARE(req.body, closingCount().toJson());
        QVERIFY(!req.body.contains("cash") && !req.body.contains("selisih"));

        for (const char* op : {"getSaldoKasirByDate", "checkSaldoAwalHarian"}) {
            // Cleared first so `last()` belongs to this operation and not to the previous one.
            app.backend.clearRequests();
            run(QString::fromLatin1(op));
            req = app.backend.last();
            QCOMPARE(req.method, QByteArray("GET"));
            QCOMPARE(req.path, QStringLiteral("/api/v1/cashiers"));
            // Neither fetch puts a date or anything else in the URL query or the body.
            QCOMPARE(req.rawQuery, QByteArray());
            QCOMPARE(req.body, QByteArray());
        }

        QCOMPARE(run(QStringLiteral("postKasir")), QStringLiteral("value: Tambah Cash Kasir Berhasil"));
        req = app.backend.last();
        QCOMPARE(req.path, QStringLiteral("/api/v1/cashiers"));
        // The time travels under the key "jam", and members keep this order.
        QCOMPARE(req.body,
                 QByteArray(R"({"tanggal":"2024-03-05","jam":"09:05:30","nominal":0,"type":"ADD"})"));
        // Successful calls must raise no notice at all.
        QVERIFY(app.notices->notifications.isEmpty());
    }

    // Non-2xx statuses give a failure plus a notice "[ status ]   message", where the message
    // comes from the body's "message" or is "Error Accoured From Server" when absent (the 404 with
    // `{}`). A 2xx status other than the one each operation accepts gives a plain error with no
    // notice, e.g. `postSaldoKasir` answered 200 instead of 201.
    void answersEachStatusAsTheCashierShouldSeeIt_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("notice");
        const QString balances = QStringLiteral("/api/v1/cashier_balances");
        const QString cashiers = QStringLiteral("/api/v1/cashiers");
        const QString none;
        QTest::newRow("post balance 500")
            << "postSaldoKasir" << "POST" << balances << 500 << QByteArray(R"({"message":"DB mati"})")
            << "failure: Error Post Saldo Kasir" << "[ 500 ]   DB mati";
        QTest::newRow("post balance 200")
            << "postSaldoKasir" << "POST" << balances << 200 << kRecord
            << "plain: Error Tambah Saldo Kasir" << none;
        // A 201 whose body lacks the record's members ends as a parse error, not a failure, and
        // raises no notice.
        QTest::newRow("post balance unreadable")
            << "postSaldoKasir" << "POST" << balances << 201 << QByteArray(R"({"total":1})")
            << "parse error" << none;
        QTest::newRow("fetch balance 200")
            << "getSaldoKasirByDate" << "GET" << cashiers << 200 << kRecord
            << "value: total 1201500" << none;
        QTest::newRow("fetch balance 404")
            << "getSaldoKasirByDate" << "GET" << cashiers << 404 << QByteArray("{}")
            << "failure: Error Get Saldo Kasir" << "[ 404 ]   Error Accoured From Server";
        QTest::newRow("fetch balance 204")
            << "getSaldoKasirByDate" << "GET" << cashiers << 204 << QByteArray()
            << "plain: Error Get Saldo Kasir" << none;
        // The day check succeeds on 200 even with an empty body.
        QTest::newRow("day check empty 200")
            << "checkSaldoAwalHarian" << "GET" << cashiers << 200 << QByteArray()
            << "value: Get Cash Kasir Berhasil" << none;
        QTest::newRow("day check 404")
            << "checkSaldoAwalHarian" << "GET" << cashiers << 404
            << QByteArray(R"({"message":"Belum ada saldo awal"})")
            << "failure: Error Post Saldo Kasir" << "[ 404 ]   Belum ada saldo awal";
        QTest::newRow("day check 202")
            << "checkSaldoAwalHarian" << "GET" << cashiers << 202 << QByteArray()
            << "plain: Error Get Cash Kasir" << none;
        QTest::newRow("cash 422")
            << "postKasir" << "POST" << cashiers << 422 << QByteArray(R"({"message":"x"})")
            << "failure: Error Post Saldo Kasir" << "[ 422 ]   x";
        QTest::newRow("cash 200")
            << "postKasir" << "POST" << cashiers << 200 << QByteArray("{}")
            << "plain: Error Tambah Cash Kasir" << none;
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
        // Only this one route is registered, so the row's method and path must be the ones the
        // operation uses.
        app.backend.on(method.toLatin1(), path, status, body);
        QCOMPARE(run(op), expected);
        QStringList shown;
        for (const auto& n : app.notices->notifications)
            shown << n.text;
        QCOMPARE(shown, notice.isEmpty() ? QStringList() : QStringList{notice});
    }

    void noConnectionIsAFailureWithANullStatus() {
        TestApp app;
        // With no reachable backend there is no HTTP status, and the notice shows it as "null"
        // with the default server message.
        app.useUnreachableBackend();
        QCOMPARE(run(QStringLiteral("checkSaldoAwalHarian")),
                 QStringLiteral("failure: Error Post Saldo Kasir"));
        QCOMPARE(app.notices->notifications.size(), 1);
        QCOMPARE(app.notices->notifications.first().text,
                 QStringLiteral("[ null ]   Error Accoured From Server"));
    }
};

QTEST_GUILESS_MAIN(TestSaldoKasirRepository)
#include "test_saldo_kasir_repository.moc"
