/*
 * Drives a cashier balance provider through its real data source, repository and use-case chain,
 * with HTTP replies supplied by the backend stub that TestApp installs. Each slot builds a fresh
 * TestApp and provider, registers canned replies per method and path, awaits the coroutine with
 * QCoro::waitFor, and then checks the provider's public fields. A QSignalSpy on
 * ChangeNotifier::changed counts notifications. The checks cover the denomination rows and their
 * running total, how each request sets its own state or leaves it alone, and which outcomes keep
 * the last stored record.
 */
#include "await_helpers.h"
#include "test_app.h"

#include "data/datasources/saldo_kasir_remote_data_source.h"
#include "data/repositories/saldo_kasir_repository_impl.h"
#include "injector.h"
#include "presentation/providers/saldo_kasir_provider.h"
#include "services/exceptions.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Builds a balance reply body in which every denomination count is zero, so only `total`,
// `isBeginningBalance` and the fixed date and time vary; the tests read back `total` and
// `isBeginningBalance`.
QByteArray record(qint64 total, bool beginning) {
    return QStringLiteral(
               R"({"tanggal":"2024-03-05","nominal_100":0,"nominal_1000":0,"nominal_10000":0,)"
               R"("nominal_100000":0,"nominal_200":0,"nominal_2000":0,"nominal_20000":0,)"
               R"("nominal_500":0,"nominal_5000":0,"nominal_50000":0,"nominal_75000":0,)"
               R"("isBeginningBalance":%1,"time":"09:05:30","total":%2})")
        .arg(beginning ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(total)
        .toUtf8();
}

// The provider over the real chain of data source, repository and use cases.
std::shared_ptr<SaldoKasirProvider> makeProvider() {
    // Takes the client and token from the locator, so every request goes to the backend stub of
    // the TestApp that is alive at that moment; call it only after constructing TestApp.
    auto source = std::make_shared<SaldoKasirRemoteDataSourceImpl>(locator.get<Client>(),
                                                                   locator.get<Token>());
    auto repo = std::make_shared<SaldoKasirRepositoryImpl>(source);
    return std::make_shared<SaldoKasirProvider>(
        std::make_shared<CheckCashier>(repo), std::make_shared<CreateCashierCash>(repo),
        std::make_shared<CreateSaldoKasir>(repo), std::make_shared<GetSaldoKasirByDate>(repo));
}

// Lists the rows from largest to smallest denomination, in the same order as the setter list in
// eachSetterFillsItsRow, so the two can be compared position by position.
QStringList rows(const SaldoKasirProvider& p) {
    return {p.total100rb, p.total75rb, p.total50rb, p.total20rb, p.total10rb, p.total5rb,
            p.total2rb,   p.total1rb,  p.total500,  p.total200,  p.total100};
}

// Sent by sendCashKasir, where it is serialized as tanggal, jam, nominal and type;
// sendCashKasirSetsItsState checks that body byte for byte.
const KasirModel kCash{QStringLiteral("2024-03-05"), QStringLiteral("09:05:30"), 50000,
                       QStringLiteral("ADD")};
} // namespace

class TestSaldoKasirProvider : public QObject {
    Q_OBJECT
private slots:
    void countsDenominationsIntoTheTotal() {
        TestApp app;
        auto p = makeProvider();
        QCOMPARE(rows(*p), QStringList(11, QStringLiteral("Rp. 0")));
        QCOMPARE(p->totalSaldo, 0);
        QSignalSpy changed(p.get(), &ChangeNotifier::changed);

        // 12 × 100,000 = 1,200,000 and 3 × 500 = 1,500, so totalSaldo is 1,201,500.
        p->setTotal100rb(12);
        p->setTotal500(3);
        QCOMPARE(p->total100rb, QStringLiteral("Rp. 1,200,000"));
        QCOMPARE(p->total500, QStringLiteral("Rp. 1,500"));
        QCOMPARE(p->totalSaldo, 1201500);
        // Setting a count to zero clears its row, which leaves only the 1,500 from total500.
        p->setTotal100rb(0);
        QCOMPARE(p->total100rb, QStringLiteral("Rp. 0"));
        QCOMPARE(p->totalSaldo, 1500);
        // One notification for each of the three setter calls, whether the count goes up or down.
        QCOMPARE(changed.size(), 3);

        // 3 × 75,000 = 225,000, and with the remaining 1,500 that gives 226,500.
        p->setTotal75rb(3);
        QCOMPARE(p->total75rb, QStringLiteral("Rp. 225,000"));
        QCOMPARE(p->totalSaldo, 226500);
    }

    // Every setter reaches its own row with its own denomination.
    void eachSetterFillsItsRow() {
        TestApp app;
        auto p = makeProvider();
        const QList<void (SaldoKasirProvider::*)(qint64)> setters{
            &SaldoKasirProvider::setTotal100rb, &SaldoKasirProvider::setTotal75rb,
            &SaldoKasirProvider::setTotal50rb,  &SaldoKasirProvider::setTotal20rb,
            &SaldoKasirProvider::setTotal10rb,  &SaldoKasirProvider::setTotal5rb,
            &SaldoKasirProvider::setTotal2rb,   &SaldoKasirProvider::setTotal1rb,
            &SaldoKasirProvider::setTotal500,   &SaldoKasirProvider::setTotal200,
            &SaldoKasirProvider::setTotal100};
        // Calls every setter through its member pointer with a count of 2, so each row shows twice
        // its denomination.
        for (auto setter : setters)
            (p.get()->*setter)(2);
        QCOMPARE(rows(*p),
                 (QStringList{"Rp. 200,000", "Rp. 150,000", "Rp. 100,000", "Rp. 40,000",
                              "Rp. 20,000", "Rp. 10,000", "Rp. 4,000", "Rp. 2,000", "Rp. 1,000",
                              "Rp. 400", "Rp. 200"}));
        // 200,000 + 150,000 + 100,000 + 40,000 + 20,000 + 10,000 + 4,000 + 2,000 + 1,000 + 400 +
        // 200 = 527,600.
        QCOMPARE(p->totalSaldo, 527600);
    }

    void extrackNumberReadsOnlyDigits_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value");
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("prefix only") << "Rp. " << qint64(0);
        QTest::newRow("letters") << "abc" << qint64(0);
        QTest::newRow("amount") << "Rp. 1,250,000" << qint64(1250000);
        // Digits that do not fit in qint64 give 0 rather than a wrapped value, while exactly
        // qint64 max, in the next row, is still read in full.
        QTest::newRow("too many digits") << "Rp. 99,999,999,999,999,999,999" << qint64(0);
        QTest::newRow("largest") << "9223372036854775807" << qint64(9223372036854775807);
    }
    void extrackNumberReadsOnlyDigits() {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        QCOMPARE(SaldoKasirProvider::extrackNumber(text), value);
    }

    // A count beyond 64 bits saturates rather than wrapping into a negative total.
    void hugeCountsDoNotWrap() {
        TestApp app;
        auto p = makeProvider();
        // (max / 10) × 100,000 is far beyond qint64 on its own, and the 75rb row adds more; the
        // sum is expected to clamp at max.
        p->setTotal100rb(std::numeric_limits<qint64>::max() / 10);
        p->setTotal75rb(std::numeric_limits<qint64>::max() / 10);
        QCOMPARE(p->totalSaldo, std::numeric_limits<qint64>::max());
    }

    void resetKeepsTheRecordAndStates() {
        TestApp app;
        app.backend.on("POST", QStringLiteral("/api/v1/cashier_balances"), 201, record(1500, true));
        auto p = makeProvider();
        p->setTotal500(3);
        // Stores a record and a loaded state before the spy starts, so the spy counts only the
        // notification that reset emits.
        QCoro::waitFor(p->sendSaldoKasir(SaldoKasirModel{}));
        QSignalSpy changed(p.get(), &ChangeNotifier::changed);
        p->reset();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(rows(*p), QStringList(11, QStringLiteral("Rp. 0")));
        QCOMPARE(p->totalSaldo, 0);
        // reset clears only the counts and totalSaldo; the stored reply and sendSaldoKasirState
        // survive it.
        QVERIFY(p->saldoKasir);
        QCOMPARE(p->saldoKasir->total, 1500);
        QCOMPARE(toString(p->sendSaldoKasirState), toString(RequestState::loaded));
    }

    void sendSaldoKasirStoresTheReplyOrKeepsTheOldRecord() {
        TestApp app;
        auto p = makeProvider();
        QSignalSpy changed(p.get(), &ChangeNotifier::changed);
        app.backend.on("POST", QStringLiteral("/api/v1/cashier_balances"), 201, record(1500, true));
        QCoro::waitFor(p->sendSaldoKasir(SaldoKasirModel{}));
        QCOMPARE(toString(p->sendSaldoKasirState), toString(RequestState::loaded));
        QCOMPARE(p->saldoKasir->total, 1500);
        // A closing reply replaces the opening record.
        app.backend.on("POST", QStringLiteral("/api/v1/cashier_balances"), 201, record(900, false));
        QCoro::waitFor(p->sendSaldoKasir(SaldoKasirModel{}));
        QCOMPARE(p->saldoKasir->total, 900);
        QVERIFY(!p->saldoKasir->isBeginningBalance);

        app.backend.on("POST", QStringLiteral("/api/v1/cashier_balances"), 500, "{}");
        // A 500 reply sets the error state but keeps the 900 record; all three calls notify, the
        // failed one included.
        QCoro::waitFor(p->sendSaldoKasir(SaldoKasirModel{}));
        QCOMPARE(toString(p->sendSaldoKasirState), toString(RequestState::error));
        QCOMPARE(p->saldoKasir->total, 900);
        QCOMPARE(changed.size(), 3);
    }

    // An unexpected success status ends the operation: no notice, no notification, loading.
    void unexpectedSuccessStatusLeavesLoading() {
        TestApp app;
        auto p = makeProvider();
        QSignalSpy changed(p.get(), &ChangeNotifier::changed);
        app.backend.on("POST", QStringLiteral("/api/v1/cashier_balances"), 200, record(1, true));
        // awaiting::raised gives the message of the exception that the awaited task threw; a 200
        // reply is not the accepted success status, so each send throws its own message.
        QCOMPARE(awaiting::raised(p->sendSaldoKasir(SaldoKasirModel{})), std::optional<QString>(QStringLiteral("Error Tambah Saldo Kasir")));
        QCOMPARE(toString(p->sendSaldoKasirState), toString(RequestState::loading));
        app.backend.on("POST", QStringLiteral("/api/v1/cashiers"), 200, "{}");
        QCOMPARE(awaiting::raised(p->sendCashKasir(kCash)), std::optional<QString>(QStringLiteral("Error Tambah Cash Kasir")));
        QCOMPARE(toString(p->sendCashKasirState), toString(RequestState::loading));
        // After those throws the state stays at loading, and there is no notification, no notice
        // and no stored record.
        QCOMPARE(changed.size(), 0);
        QVERIFY(app.notices->notifications.isEmpty());
        QVERIFY(!p->saldoKasir);
    }

    void failedFetchKeepsTheRecordAndStillNotifies() {
        TestApp app;
        auto p = makeProvider();
        app.backend.on("GET", QStringLiteral("/api/v1/cashiers"), 200, record(276500, true));
        QCoro::waitFor(p->getSaldoKasir());
        QCOMPARE(p->saldoKasir->total, 276500);
        app.backend.on("GET", QStringLiteral("/api/v1/cashiers"), 404, "{}");
        QSignalSpy changed(p.get(), &ChangeNotifier::changed);
        // A 404 on the fetch still notifies once, and the record from the earlier successful fetch
        // stays.
        QCoro::waitFor(p->getSaldoKasir());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(p->saldoKasir->total, 276500);
        // The fetch keeps no request state of its own.
        QCOMPARE(toString(p->checkCahierDailyState), toString(RequestState::empty));
        QCOMPARE(toString(p->sendSaldoKasirState), toString(RequestState::empty));
    }

    void dayCheckWritesItsLineOnlyOnSuccess() {
        TestApp app;
        auto p = makeProvider();
        // An empty body is enough for the check to succeed; only the status decides.
        app.backend.on("GET", QStringLiteral("/api/v1/cashiers"), 200, "");
        QCoro::waitFor(p->checkCahierDaily());
        QCOMPARE(toString(p->checkCahierDailyState), toString(RequestState::loaded));
        QCOMPARE(app.diagnostics.count(QStringLiteral("Get Cash Kasir Berhasil")), 1);

        app.backend.on("GET", QStringLiteral("/api/v1/cashiers"), 404, "{}");
        QCoro::waitFor(p->checkCahierDaily());
        QCOMPARE(toString(p->checkCahierDailyState), toString(RequestState::error));
        // The 404 leaves the diagnostic count at one, because the line is written only on success.
        QCOMPARE(app.diagnostics.count(QStringLiteral("Get Cash Kasir Berhasil")), 1);

        // A failure at the network level also ends in the error state.
        app.useUnreachableBackend();
        QCoro::waitFor(p->checkCahierDaily());
        QCOMPARE(toString(p->checkCahierDailyState), toString(RequestState::error));
    }

    // The root gets its drawer holder from the registry, over the registered chain.
    void rootHoldsTheRegisteredDrawerAndPrintHolders() {
        TestApp app;
        // Each registration name carries its kind in parentheses; the use cases and data layer are
        // lazy, and the provider is a factory.
        const QStringList names = locator.registrations();
        for (const char* name :
             {"SaldoKasirRemoteDataSource (lazy)", "SaldoKasirRepository (lazy)",
              "GetSaldoKasirByDate (lazy)", "CreateSaldoKasir (lazy)", "CreateCashierCash (lazy)",
              "CheckCashier (lazy)", "SaldoKasirProvider (factory)"})
            QVERIFY2(names.contains(QString::fromLatin1(name)), name);
        QVERIFY(app.providers.print);
        QVERIFY(app.providers.saldoKasir);
        // Because the provider is a factory, every get builds a new instance, which differs from
        // the one the root holds.
        QVERIFY(locator.get<SaldoKasirProvider>() != app.providers.saldoKasir);
        app.backend.on("GET", QStringLiteral("/api/v1/cashiers"), 200, "{}");
        QCoro::waitFor(app.providers.saldoKasir->checkCahierDaily());
        QCOMPARE(toString(app.providers.saldoKasir->checkCahierDailyState),
                 toString(RequestState::loaded));
    }

    void sendCashKasirSetsItsState() {
        TestApp app;
        auto p = makeProvider();
        QSignalSpy changed(p.get(), &ChangeNotifier::changed);
        app.backend.on("POST", QStringLiteral("/api/v1/cashiers"), 201, "{}");
        QCoro::waitFor(p->sendCashKasir(kCash));
        QCOMPARE(toString(p->sendCashKasirState), toString(RequestState::loaded));
        QCOMPARE(app.backend.last().body,
                 QByteArray(R"({"tanggal":"2024-03-05","jam":"09:05:30","nominal":50000,"type":"ADD"})"));
        app.backend.on("POST", QStringLiteral("/api/v1/cashiers"), 500, "{}");
        QCoro::waitFor(p->sendCashKasir(kCash));
        QCOMPARE(toString(p->sendCashKasirState), toString(RequestState::error));
        // Two sends give two notifications, but together they leave only one notice.
        QCOMPARE(changed.size(), 2);
        QCOMPARE(app.notices->notifications.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSaldoKasirProvider)
#include "test_saldo_kasir_provider.moc"
