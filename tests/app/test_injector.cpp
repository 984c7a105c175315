/*
 * Checks the service locator two ways: a private Locator for the lazy-singleton, factory and
 * unknown-type rules, and the global locator after injector::init() for the order and lifetime of
 * each registration the app makes. Tests that call init() end with locator.clear(), so each one
 * starts from an empty global registry and none depends on run order.
 */
#include "injector.h"
#include "data/datasources/item_remote_data_source.h"
#include "domain/repository/penjualan_repository.h"
#include "domain/usecase/post_penjualan.h"
#include "presentation/providers/app_providers.h"
#include "presentation/providers/penjualan_provider.h"
#include "services/http_client.h"
#include "services/token.h"

#include <QtTest>

namespace {
// Minimal types with no app dependencies; Holder takes its Leaf through the constructor so a test
// can tell whether two Holders share one Leaf.
struct Leaf {
    int id;
};
struct Holder {
    explicit Holder(std::shared_ptr<Leaf> l) : leaf(std::move(l)) {}
    std::shared_ptr<Leaf> leaf;
};
} // namespace

class InjectorTest : public QObject {
    Q_OBJECT
private slots:
    void lazySingletonIsBuiltOnceOnFirstUse() {
        Locator registry;
        int built = 0;
        // The builder counts its own calls, so built tells how many times the locator ran it, and
        // Leaf ids run 1, 2, … in build order.
        registry.registerLazySingleton<Leaf>([&] { return std::make_shared<Leaf>(Leaf{++built}); },
                                             "Leaf");
        QCOMPARE(built, 0); // registering builds nothing
        auto a = registry.get<Leaf>();
        auto b = registry.get<Leaf>();
        QCOMPARE(a.get(), b.get());
        // Two gets and a single build: the first get built the instance and the second returned
        // that same one.
        QCOMPARE(built, 1);
    }

    void factoryBuildsAFreshInstanceEachTimeFromSharedDependencies() {
        Locator registry;
        registry.registerLazySingleton<Leaf>([] { return std::make_shared<Leaf>(Leaf{7}); }, "Leaf");
        registry.registerFactory<Holder>(
            [&] { return std::make_shared<Holder>(registry.get<Leaf>()); }, "Holder");
        auto a = registry.get<Holder>();
        auto b = registry.get<Holder>();
        QVERIFY(a.get() != b.get());
        QCOMPARE(a->leaf.get(), b->leaf.get());
    }

    void unknownTypeIsAProgrammingError() {
        Locator registry;
        // Asking for a type that was never registered throws std::logic_error.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, registry.get<Leaf>());
    }

    void initRegistersEveryClassInOrder() {
        injector::init();
        const QString lazy = QStringLiteral(" (lazy)"), factory = QStringLiteral(" (factory)");
        QStringList expected;
        for (const char* name :
             {"Client", "Token", "ItemRemoteDataSource", "AuthRemoteDataSource", "PenjualanDataSource",
              "PaymentRemoteDataSource", "SaldoKasirRemoteDataSource", "ItemRepository",
              "AuthRepository", "PenjualanRepository", "PaymentRepository", "SaldoKasirRepository",
              "CheckBarcode", "AuthLogin", "Logout", "GetAllItems", "PostPenjualan", "SendPayment",
              "DeletePenjualan", "UpdateStockItem", "BatchUpdateStockItem", "GetSaldoKasirByDate",
              "CreateSaldoKasir", "CreateCashierCash", "RollbackIncompleteSales", "CheckCashier",
              "GetPromoUseCase"})
            expected.append(QString::fromLatin1(name) + lazy);
        for (const char* name : {"LoginProvider", "CartProvider", "PenjualanProvider",
                                 "SaldoKasirProvider", "PromoProvider", "ThemeProvider", "ItemProvider"})
            expected.append(QString::fromLatin1(name) + factory);
        // registrations() lists names in the order they were registered, each tagged with its
        // kind, so this pins both the order and which entries are lazy singletons and which are
        // factories.
        QCOMPARE(locator.registrations(), expected);
        locator.clear();
    }

    void sharedServicesAreSingleAndStateHoldersFresh() {
        injector::init();
        QCOMPARE(locator.get<Client>().get(), locator.get<Client>().get());
        QCOMPARE(locator.get<Token>().get(), locator.get<Token>().get());
        QCOMPARE(locator.get<ItemRemoteDataSource>().get(), locator.get<ItemRemoteDataSource>().get());
        QCOMPARE(locator.get<PenjualanRepository>().get(), locator.get<PenjualanRepository>().get());
        QCOMPARE(locator.get<PostPenjualan>().get(), locator.get<PostPenjualan>().get());
        auto cartA = locator.get<CartProvider>();
        auto cartB = locator.get<CartProvider>();
        QVERIFY(cartA.get() != cartB.get());
        auto saleA = locator.get<PenjualanProvider>();
        auto saleB = locator.get<PenjualanProvider>();
        QVERIFY(saleA.get() != saleB.get());
        // Each PenjualanProvider is new, yet both hold the same PostPenjualan singleton.
        QCOMPARE(saleA->postPenjualan.get(), saleB->postPenjualan.get());
        // The root's cart is the one every screen reads; another registry request is not.
        const AppProviders root = AppProviders::fromLocator();
        // Because CartProvider is a factory, the cart fromLocator took and this later request are
        // distinct objects.
        QVERIFY(root.cart.get() != locator.get<CartProvider>().get());
        // The nine listed providers are all non-null after fromLocator.
        QVERIFY(root.cart && root.item && root.promo && root.penjualan && root.theme && root.print &&
                root.numpad && root.saldoKasir && root.login);
        locator.clear();
    }
};

QTEST_GUILESS_MAIN(InjectorTest)
#include "test_injector.moc"
