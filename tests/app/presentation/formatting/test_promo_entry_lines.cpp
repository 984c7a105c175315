/*
 * Checks PromoEntryLines, which turns one promotion read by PromoModel::fromJson into four display
 * texts: the description, the reference items with quantities, the gifts with the amount off, and
 * the three quota figures. Rows show the fallbacks: "-" for an absent description or name, 0 for
 * an absent quantity or amount off, "null" for an absent or null quota figure, and an empty text
 * for an empty list. plainText writes a JSON real as plain text: a trailing ".0" for large whole
 * values and exponent form for the huge.
 */
#include "presentation/formatting/promo_entry_lines.h"

#include <QJsonDocument>
#include <QtTest>

namespace {
PromoEntryLines linesOf(const QByteArray& members) {
    // berlaku_promo is always present, so each members text must begin with a comma.
    const QByteArray json = R"({"berlaku_promo":"2024-03-31")" + members + "}";
    return PromoEntryLines::of(PromoModel::fromJson(QJsonDocument::fromJson(json).object()));
}
} // namespace

class TestPromoEntryLines : public QObject {
    Q_OBJECT
private slots:
    void writesTheFourTextsOfAnEntry_data() {
        QTest::addColumn<QByteArray>("members");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("full promotion")
            << QByteArray(R"(,"deskripsi":"Beli 2 Gratis 1","kuota":10,"batas_kuota":2,"used":3,)"
                          R"("value_promo":15000,"list_barang":[{"nama_barang":"Sabun","qty":2},)"
                          R"({"nama_barang":"Sikat","qty":1}],"list_promo":[{"nama_barang":"Handuk"},)"
                          R"({"nama_barang":"Sisir"}])")
            << QStringList{"Beli 2 Gratis 1", "Daftar Acuan : Sabun (2), Sikat (1)",
                           "Daftar Hadiah : Handuk, Sisir / Potongan : 15000",
                           "Kuota : 10 / Kuota Minimum : 2 / Kuota Terpakai : 3"};
        // A reference item with no members shows "- (0)". A gift item's qty is not shown, only its
        // name, which here falls back to "-".
        QTest::newRow("absent values")
            << QByteArray(R"(,"list_barang":[{}],"list_promo":[{"qty":4}])")
            << QStringList{"-", "Daftar Acuan : - (0)", "Daftar Hadiah : - / Potongan : 0",
                           "Kuota : null / Kuota Minimum : null / Kuota Terpakai : null"};
        // kuota 0 is shown as 0 and not as null, while a null used reads as null like an absent
        // one. An empty gift list leaves two blanks before the slash.
        QTest::newRow("empty lists and a quota of zero")
            << QByteArray(R"(,"kuota":0,"used":null,"list_barang":[],"list_promo":[])")
            << QStringList{"-", "Daftar Acuan : ", "Daftar Hadiah :  / Potongan : 0",
                           "Kuota : 0 / Kuota Minimum : null / Kuota Terpakai : null"};
        // A real amount off keeps its fraction.
        QTest::newRow("amount off as a real number")
            << QByteArray(R"(,"value_promo":2500.5,"list_barang":[],"list_promo":[])")
            << QStringList{"-", "Daftar Acuan : ", "Daftar Hadiah :  / Potongan : 2500.5",
                           "Kuota : null / Kuota Minimum : null / Kuota Terpakai : null"};
        // A text amount off is written as it stands, percent sign included.
        QTest::newRow("amount off as text")
            << QByteArray(R"(,"value_promo":"10%","list_barang":[],"list_promo":[])")
            << QStringList{"-", "Daftar Acuan : ", "Daftar Hadiah :  / Potongan : 10%",
                           "Kuota : null / Kuota Minimum : null / Kuota Terpakai : null"};
    }
    void writesTheFourTextsOfAnEntry() {
        QFETCH(QByteArray, members);
        QFETCH(QStringList, expected);
        const PromoEntryLines lines = linesOf(members);
        QCOMPARE((QStringList{lines.title, lines.acuan, lines.hadiah, lines.kuota}), expected);
    }

    void plainTextOfReals_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fraction") << 0.25 << "0.25";
        // 1e20 is too large for a 64-bit integer but is still written in full, with ".0".
        QTest::newRow("whole beyond 64 bits") << 1e20 << "100000000000000000000.0";
        // At 1e21 the text switches to exponent form.
        QTest::newRow("huge") << 1e21 << "1e+21";
        QTest::newRow("negative fraction") << -7.5 << "-7.5";
    }
    void plainTextOfReals() {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(PromoEntryLines::plainText(QJsonValue(value)), expected);
    }
};

QTEST_GUILESS_MAIN(TestPromoEntryLines)
#include "test_promo_entry_lines.moc"
