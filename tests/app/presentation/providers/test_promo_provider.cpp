/*
 * Tests PromoProvider in two forms: the root's instance from the registry, and a holder that
 * build() wires from a real data source, repository and GetPromoUseCase over the TestApp client.
 * Fetches go to the fake backend's promos route. The tests check state, the list of ids, message,
 * notifications and notices. Unreadable replies throw out of getPromo, so escaped() awaits them
 * inside a coroutine and reports which exception type came out.
 */
#include "test_app.h"

#include "data/datasources/penjualan_data_source.h"
#include "data/repositories/penjualan_repository_impl.h"
#include "injector.h"
#include "presentation/formatting/promo_entry_lines.h"
#include "presentation/providers/promo_provider.h"
#include "services/exceptions.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QtTest>

namespace {
const QString kPromos = QStringLiteral("/api/v1/promos");

// One promotion with the given id and empty lists; distinct ids let ids() show which reply the
// list came from.
QByteArray promo(const char* id) {
    return QByteArray(R"({"_id":")") + id +
           R"(","berlaku_promo":"2024-03-31","list_promo":[],"list_barang":[]})";
}

QStringList ids(const PromoProvider& provider) {
    QStringList out;
    for (const auto& p : provider.promos)
        out << p.id.value_or(QStringLiteral("-"));
    return out;
}
// What escaped the fetch, caught inside a coroutine: waitFor never returns when the
// awaited task throws.
QCoro::Task<QString> escaped(QCoro::Task<void> task) {
    try {
        co_await std::move(task);
        co_return QStringLiteral("nothing");
    } catch (const ParseError&) {
        co_return QStringLiteral("parse error");
    } catch (const PlainFailure& failure) {
        // PlainFailure carries its text, which is kept so the expected value can pin it.
        co_return QStringLiteral("plain: ") + failure.text();
    }
}
} // namespace

class TestPromoProvider : public QObject {
    Q_OBJECT

    std::shared_ptr<PromoProvider> build() {
        // A holder separate from the root's, built from the locator's Client and Token, so each
        // test starts from an empty state.
        auto source = std::make_shared<PenjualanDataSourceImpl>(locator.get<Client>(),
                                                                locator.get<Token>());
        auto repository = std::make_shared<PenjualanRepositoryImpl>(source);
        return std::make_shared<PromoProvider>(std::make_shared<GetPromoUseCase>(repository));
    }

private slots:
    void rootGetsItsOwnListFromTheRegistry() {
        TestApp app;
        QVERIFY(app.providers.promo);
        QVERIFY(app.providers.numpad);
        QCOMPARE(app.providers.numpad->value, QStringLiteral("0"));
        QVERIFY(locator.get<PromoProvider>() != app.providers.promo); // a factory
        const QStringList names = locator.registrations();
        // Every layer of the sale and payment chain is registered lazily; only the promo provider
        // is a factory.
        for (const char* name :
             {"PenjualanDataSource (lazy)", "PaymentRemoteDataSource (lazy)",
              "PenjualanRepository (lazy)", "PaymentRepository (lazy)", "PostPenjualan (lazy)",
              "SendPayment (lazy)", "DeletePenjualan (lazy)", "GetPromoUseCase (lazy)",
              "PromoProvider (factory)"})
            QVERIFY2(names.contains(QLatin1String(name)), name);

        // A promotion without a quota, fetched over HTTP, shows the word null for it.
        app.backend.on("GET", kPromos, 200,
                       R"([{"berlaku_promo":"2024-03-31","deskripsi":"Hemat","used":4,)"
                       R"("list_promo":[],"list_barang":[{"nama_barang":"Sabun","qty":2}]}])");
        QCoro::waitFor(app.providers.promo->getPromo());
        QCOMPARE(toString(app.providers.promo->state), toString(RequestState::loaded));
        QCOMPARE(app.providers.promo->promos.size(), 1);
        const auto lines = PromoEntryLines::of(app.providers.promo->promos.first());
        // The single list_barang entry Sabun with qty 2 is printed as Sabun (2).
        QCOMPARE(lines.acuan, QStringLiteral("Daftar Acuan : Sabun (2)"));
        QCOMPARE(lines.kuota,
                 QStringLiteral("Kuota : null / Kuota Minimum : null / Kuota Terpakai : 4"));
    }

    void startsEmpty() {
        TestApp app;
        auto provider = build();
        QCOMPARE(toString(provider->state), toString(RequestState::empty));
        QVERIFY(provider->promos.isEmpty());
        // message stays unset until a fetch fails.
        QCOMPARE(provider->message, std::nullopt);
    }

    void eachFetchReplacesTheListAndNotifiesOnce() {
        TestApp app;
        auto provider = build();
        QSignalSpy changed(provider.get(), &ChangeNotifier::changed);
        // onSequence answers the two GETs in turn, so the second fetch receives only c.
        app.backend.onSequence("GET", kPromos,
                               {{200, "[" + promo("a") + "," + promo("b") + "]"},
                                {200, "[" + promo("c") + "]"}});

        QCoro::waitFor(provider->getPromo());
        QCOMPARE(toString(provider->state), toString(RequestState::loaded));
        QCOMPARE(ids(*provider), (QStringList{"a", "b"}));
        QCOMPARE(changed.size(), 1);

        QCoro::waitFor(provider->getPromo());
        // The list is replaced, not appended to.
        QCOMPARE(ids(*provider), QStringList{"c"});
        QCOMPARE(changed.size(), 2);
        QCOMPARE(app.backend.requestsTo("GET", kPromos).size(), 2);
    }

    void loadingIsNotAnnounced() {
        TestApp app;
        auto provider = build();
        QSignalSpy changed(provider.get(), &ChangeNotifier::changed);
        app.backend.on("GET", kPromos, 200, "[]");
        auto task = provider->getPromo();
        // The state is already loading before the task suspends, yet no notification has fired.
        QCOMPARE(toString(provider->state), toString(RequestState::loading));
        QCOMPARE(changed.size(), 0);
        QCoro::waitFor(std::move(task));
        QCOMPARE(toString(provider->state), toString(RequestState::loaded));
        QVERIFY(provider->promos.isEmpty());
    }

    void failureKeepsTheEarlierListAndTheText() {
        TestApp app;
        auto provider = build();
        app.backend.on("GET", kPromos, 200, "[" + promo("a") + "]");
        QCoro::waitFor(provider->getPromo());

        QSignalSpy changed(provider.get(), &ChangeNotifier::changed);
        app.backend.on("GET", kPromos, 500, R"({"message":"down"})");
        QCoro::waitFor(provider->getPromo());
        QCOMPARE(toString(provider->state), toString(RequestState::error));
        // A 500 sets a fixed message and one notice with status and server text, while the earlier
        // list stays.
        QCOMPARE(provider->message, std::optional<QString>(QStringLiteral("Error Get List Promo")));
        QCOMPARE(ids(*provider), QStringList{"a"});
        QCOMPARE(changed.size(), 1);
        QCOMPARE(app.notices->notifications.size(), 1);
        QCOMPARE(app.notices->notifications.first().text, QStringLiteral("[ 500 ]   down"));
    }

    void unreadableReplyEndsTheFetchStillLoadingAndSilent_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        // A null list_promo cannot be read and throws ParseError; a 202 is not the accepted 200
        // and throws a PlainFailure with the fixed text Error Get Promo.
        QTest::newRow("null free items")
            << 200 << QByteArray(R"([{"berlaku_promo":"2024-03-31","list_promo":null,"list_barang":[]}])")
            << "parse error";
        QTest::newRow("another success status") << 202 << QByteArray("[]") << "plain: Error Get Promo";
    }
    void unreadableReplyEndsTheFetchStillLoadingAndSilent() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        TestApp app;
        auto provider = build();
        app.backend.on("GET", kPromos, 200, "[" + promo("a") + "]");
        QCoro::waitFor(provider->getPromo());

        QSignalSpy changed(provider.get(), &ChangeNotifier::changed);
        app.backend.on("GET", kPromos, status, body);
        // The exception escapes getPromo and leaves the state at loading, with the list and
        // message unchanged, no notification and no notice.
        QCOMPARE(QCoro::waitFor(escaped(provider->getPromo())), expected);
        QCOMPARE(toString(provider->state), toString(RequestState::loading));
        QCOMPARE(ids(*provider), QStringList{"a"});
        QCOMPARE(provider->message, std::nullopt);
        QCOMPARE(changed.size(), 0);
        QVERIFY(app.notices->notifications.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPromoProvider)
#include "test_promo_provider.moc"
