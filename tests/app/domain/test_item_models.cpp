/*
 * Tests how `ItemModels` reads a JSON item, renders its text form, compares, hashes and copies
 * itself. It also tests reading a list of items and the fixed member order of
 * `UpdateStockItemRequestModel::toJson`. `itemJson` builds one complete item in which a single
 * member can be replaced or dropped, so each table row varies exactly one member. Rows whose
 * expected text is empty must make `fromJson` throw `ParseError`.
 */
#include "domain/entities/item_models.h"
#include "domain/entities/update_stock_item_request_model.h"
#include "services/exceptions.h"

#include <QtTest>

namespace {
// A complete item object; `replace` swaps one member's JSON text, `drop` removes it.
QByteArray itemJson(const QByteArray& key = {}, const QByteArray& value = {}, bool drop = false) {
    // Defaults match `sabun()` with qty 12, so a row that changes one member differs from the base
    // item in that member only.
    const QList<QPair<QByteArray, QByteArray>> members = {{"barcode", R"("B2")"},
                                                          {"disc_jual", "0"},
                                                          {"disc_rp", "0"},
                                                          {"gambar", R"("img/a.png")"},
                                                          {"harga_beli", "420"},
                                                          {"harga_disc", "500"},
                                                          {"harga_jual", "500"},
                                                          {"kode_barang", R"("A1")"},
                                                          {"nama_barang", R"("Sabun")"},
                                                          {"kode_satuan", R"("PCS")"},
                                                          {"kode_sub_kategori", R"("K1")"},
                                                          {"kode_supplier", R"("S1")"},
                                                          {"qty", "12"}};
    // `size() > 1` means something already follows the "{", so a comma goes before every member
    // but the first. This also holds when the first member is dropped.
    QByteArray json = "{";
    for (const auto& [k, v] : members) {
        if (k == key && drop)
            continue;
        if (json.size() > 1)
            json += ',';
        // A key not in the list, such as "extra", matches nothing here; `reading()` inserts it
        // separately.
        json += '"' + k + "\":" + (k == key ? value : v);
    }
    return json + '}';
}

// Same values as `itemJson()`, with only quantity and purchase price open to change.
ItemModels sabun(qint64 qty = 1, qint64 hargaBeli = 420) {
    return ItemModels(QStringLiteral("B2"), 0.0, 0, QStringLiteral("img/a.png"), hargaBeli, 500,
                      500, QStringLiteral("A1"), QStringLiteral("Sabun"), QStringLiteral("PCS"),
                      QStringLiteral("K1"), QStringLiteral("S1"), qty);
}
} // namespace

class ItemModelsTest : public QObject {
    Q_OBJECT
private slots:
    void readsAllThirteenMembers() {
        const ItemModels item = ItemModels::fromJson(itemJson());
        QCOMPARE(item.barcode(), QStringLiteral("B2"));
        QCOMPARE(item.gambar(), QStringLiteral("img/a.png"));
        QCOMPARE(item.hargaBeli(), 420);
        QCOMPARE(item.hargaDisc(), 500);
        QCOMPARE(item.hargaJual(), 500);
        QCOMPARE(item.kodeBarang(), QStringLiteral("A1"));
        QCOMPARE(item.namaBarang(), QStringLiteral("Sabun"));
        QCOMPARE(item.kodeSatuan(), QStringLiteral("PCS"));
        QCOMPARE(item.kodeSubKategori(), QStringLiteral("K1"));
        QCOMPARE(item.kodeSupplier(), QStringLiteral("S1"));
        QCOMPARE(item.qty(), 12);
        QCOMPARE(item.toString(),
                 QStringLiteral("ItemModels(A1, B2, Sabun, 0, 0.0, 0, 500, 420, 500)"));
    }

    // Accepted values: what the record then holds, seen through its text form.
    void reading_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value");
        // Passing rows show disc_jual accepted as a number or as numeric text with surrounding
        // blanks, always printed with a decimal part.
        QTest::addColumn<QString>("text"); // empty: the object must be refused
        QTest::newRow("disc_jual text 7.5")
            << QByteArray("disc_jual") << QByteArray(R"("7.5")")
            << "ItemModels(A1, B2, Sabun, 0, 7.5, 0, 500, 420, 500)";
        QTest::newRow("disc_jual text with blanks")
            << QByteArray("disc_jual") << QByteArray("\" 7.5\\t\"")
            << "ItemModels(A1, B2, Sabun, 0, 7.5, 0, 500, 420, 500)";
        QTest::newRow("disc_jual number 0")
            << QByteArray("disc_jual") << QByteArray("0")
            << "ItemModels(A1, B2, Sabun, 0, 0.0, 0, 500, 420, 500)";
        QTest::newRow("disc_jual number 12.5")
            << QByteArray("disc_jual") << QByteArray("12.5")
            << "ItemModels(A1, B2, Sabun, 0, 12.5, 0, 500, 420, 500)";
        QTest::newRow("disc_jual number 10")
            << QByteArray("disc_jual") << QByteArray("10")
            << "ItemModels(A1, B2, Sabun, 0, 10.0, 0, 500, 420, 500)";
        QTest::newRow("disc_jual 0.1 shortest")
            << QByteArray("disc_jual") << QByteArray("0.1")
            << "ItemModels(A1, B2, Sabun, 0, 0.1, 0, 500, 420, 500)";
        QTest::newRow("negative disc_rp")
            << QByteArray("disc_rp") << QByteArray("-250")
            << "ItemModels(A1, B2, Sabun, -250, 0.0, -250, 500, 420, 500)";
        QTest::newRow("escaped name")
            << QByteArray("nama_barang") << QByteArray("\"Sabun \\\"Wangi\\\" \\u00e9\"")
            << "ItemModels(A1, B2, Sabun \"Wangi\" \u00e9, 0, 0.0, 0, 500, 420, 500)";
        QTest::newRow("unknown member ignored")
            << QByteArray("extra") << QByteArray(R"({"a":[1,2.5,null]})")
            << "ItemModels(A1, B2, Sabun, 0, 0.0, 0, 500, 420, 500)";
        // Quantities must be plain JSON integers: "3.0" and "3e0" are refused even though they
        // equal 3.
        QTest::newRow("qty 3.0") << QByteArray("qty") << QByteArray("3.0") << "";
        QTest::newRow("qty 3e0") << QByteArray("qty") << QByteArray("3e0") << "";
        QTest::newRow("price as text") << QByteArray("harga_jual") << QByteArray(R"("500")") << "";
        // One above the largest `qint64`, 9223372036854775807, so it cannot be held.
        QTest::newRow("price beyond 64 bits")
            << QByteArray("harga_jual") << QByteArray("9223372036854775808") << "";
        QTest::newRow("barcode null") << QByteArray("barcode") << QByteArray("null") << "";
        QTest::newRow("barcode a number") << QByteArray("barcode") << QByteArray("123") << "";
        QTest::newRow("disc_jual not a number")
            << QByteArray("disc_jual") << QByteArray(R"("abc")") << "";
        QTest::newRow("disc_jual empty text")
            << QByteArray("disc_jual") << QByteArray(R"(" ")") << "";
        QTest::newRow("disc_jual NaN") << QByteArray("disc_jual") << QByteArray(R"("NaN")") << "";
        QTest::newRow("disc_jual null") << QByteArray("disc_jual") << QByteArray("null") << "";
    }
    void reading() {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        QFETCH(QString, text);
        QByteArray json = itemJson(key, value);
        // Index 1 is just after "{"; the trailing comma keeps the rest valid, so the unknown
        // member comes first.
        if (key == "extra")
            json.insert(1, "\"extra\":" + value + ',');
        if (text.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(ParseError, ItemModels::fromJson(json));
        } else {
            QCOMPARE(ItemModels::fromJson(json).toString(), text);
        }
    }

    void missingMemberIsRefused_data() {
        QTest::addColumn<QByteArray>("key");
        // Dropping any one of these members, text, number or real alike, is refused.
        for (const char* key : {"gambar", "barcode", "disc_jual", "qty", "kode_supplier"})
            QTest::newRow(key) << QByteArray(key);
    }
    void missingMemberIsRefused() {
        QFETCH(QByteArray, key);
        QVERIFY_THROWS_EXCEPTION(ParseError, ItemModels::fromJson(itemJson(key, {}, true)));
    }

    void malformedJsonIsRefused_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("trailing comma")
            << QByteArray(itemJson()).insert(itemJson().size() - 1, ",");
        // 40 bytes ends partway through the object.
        QTest::newRow("cut short") << itemJson().left(40);
        QTest::newRow("trailing garbage") << itemJson() + "x";
        // Well-formed JSON, but the top level must be an object.
        QTest::newRow("an array") << QByteArray("[]");
    }
    void malformedJsonIsRefused() {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(ParseError, ItemModels::fromJson(json));
    }

    void listKeepsOrderAndOneBadElementFailsIt() {
        const QByteArray second = itemJson("barcode", R"("B3")");
        const QList<ItemModels> items =
            listItemModelFromJson(QByteArray(" [" + itemJson() + ",\n" + second + "] "));
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].barcode(), QStringLiteral("B2"));
        QCOMPARE(items[1].barcode(), QStringLiteral("B3"));
        QCOMPARE(listItemModelFromJson("[]").size(), 0);
        // The second element's qty of 1.5 makes the whole list fail rather than be skipped.
        QVERIFY_THROWS_EXCEPTION(ParseError,
                                 listItemModelFromJson(QByteArray("[" + itemJson() + "," +
                                                                  itemJson("qty", "1.5") + "]")));
        // A single object is not accepted where a list is expected.
        QVERIFY_THROWS_EXCEPTION(ParseError, listItemModelFromJson(itemJson()));
    }

    void textFormWithAnEmptyNameKeepsItsPlace() {
        const ItemModels item(QStringLiteral("B2"), 12.5, 100, {}, 420, 400, 500,
                              QStringLiteral("A1"), QString(), {}, {}, {}, 3);
        // The empty name leaves an empty slot between commas, so later fields keep their places.
        QCOMPARE(item.toString(),
                 QStringLiteral("ItemModels(A1, B2, , 100, 12.5, 100, 500, 420, 400)"));
    }

    void realText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // Whole values gain ".0". The others use the shortest digits that read back to the same
        // double, e.g. 0.1 + 0.2 gives 0.30000000000000004. 1e20 is written out in full, without
        // an exponent.
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("twelve and a half") << 12.5 << "12.5";
        QTest::newRow("whole") << 100.0 << "100.0";
        QTest::newRow("negative") << -2.25 << "-2.25";
        QTest::newRow("shortest") << 0.1 + 0.2 << "0.30000000000000004";
        QTest::newRow("large") << 1e20 << "100000000000000000000.0";
    }
    void realText() {
        QFETCH(double, value);
        QTEST(ItemModels::realText(value), "text");
    }

    void equalityIgnoresQuantityButNotPrices() {
        // Equality and hash ignore quantity but compare the purchase price, so 420 against 421
        // differs.
        QCOMPARE(sabun(1), sabun(7));
        QCOMPARE(qHash(sabun(1)), qHash(sabun(7)));
        QVERIFY(sabun(1) != sabun(1, 421));
        // `copyWith` changes only the quantity; every other field, including the image, carries
        // over, so the copy still equals the original.
        const ItemModels line = sabun(40).copyWith(2);
        QCOMPARE(line.qty(), 2);
        QCOMPARE(line, sabun(40));
        QCOMPARE(line.toString(), sabun(40).toString());
        QCOMPARE(line.gambar(), QStringLiteral("img/a.png"));
        QCOMPARE(sabun(40).qty(), 40);
    }

    void stockChangeBodyHasItsFixedOrder() {
        const UpdateStockItemRequestModel change{3, QStringLiteral("B\"2"), true, false};
        // Members always come out as qty, barcode, isIncrement, isStored, and the quote in the
        // barcode is escaped.
        QCOMPARE(change.toJson(),
                 QByteArray(
                     "{\"qty\":3,\"barcode\":\"B\\\"2\",\"isIncrement\":true,\"isStored\":false}"));
    }
};

QTEST_GUILESS_MAIN(ItemModelsTest)
#include "test_item_models.moc"
