#include "injector.h"

#include <QtTest>

namespace {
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
        registry.registerLazySingleton<Leaf>([&] { return std::make_shared<Leaf>(Leaf{++built}); },
                                             "Leaf");
        QCOMPARE(built, 0); // registering builds nothing
        auto a = registry.get<Leaf>();
        auto b = registry.get<Leaf>();
        QCOMPARE(a.get(), b.get());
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
        QVERIFY_THROWS_EXCEPTION(std::logic_error, registry.get<Leaf>());
    }

    void initRegistersClientAndTokenFirst() {
        injector::init();
        const QStringList order = locator.registrations();
        QVERIFY(order.size() >= 3);
        QCOMPARE(order.at(0), QStringLiteral("Client (lazy)"));
        QCOMPARE(order.at(1), QStringLiteral("Token (lazy)"));
        QVERIFY(order.contains(QStringLiteral("ThemeProvider (factory)")));
        locator.clear();
    }
};

QTEST_GUILESS_MAIN(InjectorTest)
#include "test_injector.moc"
