/*
 * Checks ItemProvider against the fake backend of TestApp. fetchAllItem loads the catalogue into
 * listItem and resets listSearch to it. searchQuery filters the whole catalogue without regard to
 * case or the default locale. getDetailItem looks up one item by a barcode query parameter.
 * resetIncompleteSale calls the rollback endpoint with the stored token. Failed requests keep the
 * earlier data, set the error state and post a notification. Each call is awaited through
 * awaiting::raised, which the tests expect to give std::nullopt. A first test checks what the
 * locator registers.
 */
#include "await_helpers.h"

#include "injector.h"
#include "presentation/providers/item_provider.h"
#include "test_app.h"

#include <QLocale>
#include <QSignalSpy>
#include <QtTest>

using awaiting::raised;

namespace {
// arg(code, barcode, name) fills %1 to %3. The following arg(price) fills the lowest mark left,
// %4, in both places it appears, so harga_disc and harga_jual are equal.
QByteArray item(const QString& code, const QString& barcode, const QString& name, qint64 price) {
    return QStringLiteral(R"({"barcode":"%2","disc_jual":0,"disc_rp":0,"gambar":"g.png",)"
                          R"("harga_beli":100,"harga_disc":%4,"harga_jual":%4,"kode_barang":"%1",)"
                          R"("nama_barang":"%3","kode_satuan":"PCS","kode_sub_kategori":"SK",)"
                          R"("kode_supplier":"SUP","qty":5})")
        .arg(code, barcode, name)
        .arg(price)
        .toUtf8();
}

// Five records in all. "sabun" appears in two names, in either case, and in the code SABUN-4. K5's
// name holds the capitals Ç and İ for the Unicode rows.
const QByteArray kCatalogue =
    "[" + item("K1", "111", "Sabun Mandi", 4000) + "," + item("K2", "222", "Pasta Gigi", 1500) +
    "," + item("K3", "333", "Tempat sabun", 7000) + "," + item("SABUN-4", "444", "Wangi", 2000) +
    "," + item("K5", "555", "\u00c7AY \u0130stanbul", 3000) + "]";

// The catalogue (a QList) or the search view: both read as lists of records.
template <typename Items> QStringList barcodes(const Items& items) {
    QStringList out;
    for (const auto& i : items)
        out.append(i.barcode());
    return out;
}
} // namespace

class ItemProviderTest : public QObject {
    Q_OBJECT

private slots:
    void rootHoldsItsOwnCartCatalogueAndSignIn() {
        TestApp app;
        const QStringList registered = locator.registrations();
        for (const char* name : {"CartProvider (factory)", "ItemProvider (factory)",
                                 "LoginProvider (factory)", "ItemRemoteDataSource (lazy)",
                                 "AuthRemoteDataSource (lazy)", "BatchUpdateStockItem (lazy)"})
            QVERIFY2(registered.contains(QString::fromLatin1(name)), name);
        QVERIFY(app.providers.cart && app.providers.item && app.providers.login);
        // A fresh get returns a different ItemProvider from the one the app holds.
        QVERIFY(app.providers.item != locator.get<ItemProvider>());
    }

    void search_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("empty restores all") << "" << QStringList{"111", "222", "333", "444", "555"};
        // Sabun Mandi, Tempat sabun and the code SABUN-4 all match.
        QTest::newRow("capitals ignore case") << "SABUN" << QStringList{"111", "333", "444"};
        // The blank is matched as typed: fields are joined by ", ", so a name starting with
        // Sabun matches, while a code starting with it follows "(" and does not.
        QTest::newRow("leading blank kept") << " sabun" << QStringList{"111", "333"};
        // Pasta Gigi's price 1500 contains 500, so prices are part of the searched text.
        QTest::newRow("amounts match too") << "500" << QStringList{"222"};
        // Every record's searched text contains "model", so all five match.
        QTest::newRow("part of the record word")
            << "model" << QStringList{"111", "222", "333", "444", "555"};
        // Sabun Mandi's price 4000 and the code SABUN-4 contain a 4.
        QTest::newRow("one character") << "4" << QStringList{"111", "444"};
        QTest::newRow("nothing") << "sabun mandi wangi" << QStringList{};
        QTest::newRow("unicode capitals") << "\u00e7ay" << QStringList{"555"};
        // İ lower-cases to i with a combining dot, so a plain "istanbul" finds nothing.
        QTest::newRow("capital dotted I keeps its dot") << "istanbul" << QStringList{};
        // The query is lower-cased the same way as the record, so İSTANBUL matches.
        QTest::newRow("dotted capital I") << "\u0130STANBUL" << QStringList{"555"};
    }
    void search() {
        QFETCH(QString, query);
        QFETCH(QStringList, found);
        TestApp app;
        // Lower-casing must not follow the user's locale (Turkish maps I differently).
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        app.backend.on("GET", "/api/v1/item", 200, kCatalogue);
        auto items = locator.get<ItemProvider>();
        QCOMPARE(raised(items->fetchAllItem()), std::nullopt);
        items->searchQuery(QStringLiteral("gigi")); // an earlier search does not narrow the next
        QSignalSpy spy(items.get(), &ChangeNotifier::changed);
        items->searchQuery(query);
        // The default locale is reset before the checks, since a failing QCOMPARE returns early
        // and would leave Turkish in place for later tests.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(barcodes(items->listSearch()), found);
        QCOMPARE(items->listItem().size(), 5);
        // One searchQuery sends exactly one changed signal.
        QCOMPARE(spy.count(), 1);
    }

    void fetchReplacesBothListsAndUndoesTheSearch() {
        TestApp app;
        app.backend.on("GET", "/api/v1/item", 200, kCatalogue);
        auto items = locator.get<ItemProvider>();
        QSignalSpy spy(items.get(), &ChangeNotifier::changed);
        QCOMPARE(raised(items->fetchAllItem()), std::nullopt);
        // The first fetch ends loaded and sends a single signal.
        QCOMPARE(toString(items->itemState()), toString(RequestState::loaded));
        QCOMPARE(spy.count(), 1);
        items->searchQuery(QStringLiteral("gigi"));
        QCOMPARE(barcodes(items->listSearch()), QStringList{"222"});

        app.backend.on("GET", "/api/v1/item", 200, "[" + item("N1", "999", "Gigi Palsu", 1) + "]");
        QCOMPARE(raised(items->fetchAllItem()), std::nullopt);
        QCOMPARE(barcodes(items->listItem()), QStringList{"999"});
        // After the second fetch the search list equals the new catalogue.
        QCOMPARE(barcodes(items->listSearch()), QStringList{"999"});
        // The search index follows the new catalogue.
        items->searchQuery(QStringLiteral("palsu"));
        QCOMPARE(barcodes(items->listSearch()), QStringList{"999"});
        // The old records are gone from the index, so sabun now finds nothing.
        items->searchQuery(QStringLiteral("sabun"));
        QCOMPARE(barcodes(items->listSearch()), QStringList{});
    }

    void searchViewReadsLikeAList() {
        TestApp app;
        app.backend.on("GET", "/api/v1/item", 200, kCatalogue);
        auto items = locator.get<ItemProvider>();
        QCOMPARE(raised(items->fetchAllItem()), std::nullopt);
        const QList<ItemModels> catalogue = items->listItem();
        items->searchQuery(QStringLiteral("sabun"));
        const ItemListView found = items->listSearch();
        QCOMPARE(found.size(), 3);
        QVERIFY(!found.isEmpty());
        QCOMPARE(found.first().barcode(), QStringLiteral("111"));
        QCOMPARE(found.at(1).barcode(), QStringLiteral("333"));
        QCOMPARE(found[2].barcode(), QStringLiteral("444"));
        QCOMPARE((found.begin() + 2)->namaBarang(), QStringLiteral("Wangi"));
        QCOMPARE(found.end() - found.begin(), 3);
        // catalogue[3] is the SABUN-4 record and is in the view; catalogue[1], Pasta Gigi, is not.
        QVERIFY(found.contains(catalogue[3]));
        QVERIFY(!found.contains(catalogue[1]));

        // A view taken earlier keeps reading its own records after a new search and fetch.
        items->searchQuery(QStringLiteral("sabun mandi wangi"));
        QVERIFY(items->listSearch().isEmpty());
        QVERIFY(!items->listSearch().contains(catalogue[0]));
        app.backend.on("GET", "/api/v1/item", 200, "[" + item("N1", "999", "Gigi Palsu", 1) + "]");
        QCOMPARE(raised(items->fetchAllItem()), std::nullopt);
        QCOMPARE(barcodes(items->listSearch()), QStringList{"999"});
        // The view taken earlier still reads its three records after the later search and fetch.
        QCOMPARE(barcodes(found), (QStringList{"111", "333", "444"}));
    }

    // A 500 sets the error state, sends one signal and posts one notification. A 201 leaves the
    // state at loading and does neither.
    void failedFetchKeepsTheEarlierLists_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("notices");
        QTest::newRow("server error") << 500 << toString(RequestState::error) << 1;
        QTest::newRow("unexpected 201") << 201 << toString(RequestState::loading) << 0;
    }
    void failedFetchKeepsTheEarlierLists() {
        QFETCH(int, status);
        QFETCH(QString, state);
        QFETCH(int, notices);
        TestApp app;
        app.backend.on("GET", "/api/v1/item", 200, kCatalogue);
        auto items = locator.get<ItemProvider>();
        QCOMPARE(raised(items->fetchAllItem()), std::nullopt);
        items->searchQuery(QStringLiteral("gigi"));
        app.backend.on("GET", "/api/v1/item", status, R"({"message":"down"})");
        QSignalSpy spy(items.get(), &ChangeNotifier::changed);
        // Its result is not checked here; only its effects on state and lists are.
        raised(items->fetchAllItem());
        QCOMPARE(toString(items->itemState()), state);
        QCOMPARE(spy.count(), notices);
        QCOMPARE(items->listItem().size(), 5);
        QCOMPARE(barcodes(items->listSearch()), QStringList{"222"});
        QCOMPARE(app.notices->notifications.size(), notices);
    }

    void lookupFailureKeepsThePreviousItem() {
        TestApp app;
        app.backend.on("GET", "/api/v1/item/by-barcode", 200,
                       item("K1", "111", "Sabun Mandi", 4000));
        auto items = locator.get<ItemProvider>();
        QCOMPARE(raised(items->getDetailItem(QStringLiteral("111"))), std::nullopt);
        QCOMPARE(toString(items->detailState()), toString(RequestState::loaded));
        QCOMPARE(items->detailItem()->namaBarang(), QStringLiteral("Sabun Mandi"));

        app.backend.on("GET", "/api/v1/item/by-barcode", 404, "{}");
        QSignalSpy spy(items.get(), &ChangeNotifier::changed);
        QCOMPARE(raised(items->getDetailItem(QStringLiteral("000"))), std::nullopt);
        QCOMPARE(app.backend.last().queryValue(QStringLiteral("barcode")), QStringLiteral("000"));
        QCOMPARE(toString(items->detailState()), toString(RequestState::error));
        QCOMPARE(spy.count(), 1);
        // The earlier detail item stays in place after the failed lookup.
        QCOMPARE(items->detailItem()->barcode(), QStringLiteral("111"));
        // With an empty body the notice puts a fixed text after the status; compare the backend
        // message used for the 500 further down.
        QCOMPARE(app.notices->notifications.last().text,
                 QStringLiteral("[ 404 ]   Error Accoured From Server"));
    }

    void resetShowsItsOwnTextWhateverTheBackendSays() {
        TestApp app;
        // The stored token is sent as a Bearer header.
        app.store().setString(QStringLiteral("TOKEN"), QStringLiteral("tok"));
        app.backend.on("GET", "/api/v1/sales/rollback-incompleted-sale", 200,
                       R"({"message":"OK"})");
        auto items = locator.get<ItemProvider>();
        QSignalSpy spy(items.get(), &ChangeNotifier::changed);
        QCOMPARE(raised(items->resetIncompleteSale()), std::nullopt);
        QCOMPARE(app.backend.last().header("Authorization"), QByteArray("Bearer tok"));
        QCOMPARE(app.notices->notifications.size(), 1);
        QCOMPARE(app.notices->notifications.first().kind, NoticePresenter::Kind::Success);
        // The success notice shows this fixed text, not the backend's message.
        QCOMPARE(app.notices->notifications.first().text,
                 QStringLiteral("Semua Data Telah Diperbarui, Aplikasi Siap Pakai.."));
        // A successful reset sends no changed signal.
        QCOMPARE(spy.count(), 0);
    }

    void failedResetOnlyNotifies() {
        TestApp app;
        app.backend.on("GET", "/api/v1/sales/rollback-incompleted-sale", 500,
                       R"({"message":"Gagal"})");
        auto items = locator.get<ItemProvider>();
        QSignalSpy spy(items.get(), &ChangeNotifier::changed);
        QCOMPARE(raised(items->resetIncompleteSale()), std::nullopt);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(app.notices->notifications.size(), 1);
        // The failure text is the status followed by the backend's message.
        QCOMPARE(app.notices->notifications.first().text, QStringLiteral("[ 500 ]   Gagal"));
    }
};

QTEST_GUILESS_MAIN(ItemProviderTest)
#include "test_item_provider.moc"
