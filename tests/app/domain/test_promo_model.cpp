/*
 * Tests `PromoModel::fromJson` on a parsed JSON object and `promoModelFromJson` on an array.
 * `describe` flattens every member of a read promotion into one pipe-separated line. A single
 * expected string per row therefore checks presence, absence, dates, the raw promo value and each
 * list element at once. Other rows must throw `ParseError`, and one bad element fails a whole
 * list.
 */
#include "domain/entities/promo_model.h"
#include "services/exceptions.h"

#include <QJsonDocument>
#include <QtTest>

namespace {
// Text that is not valid JSON gives an empty object, as `QJsonDocument` returns a null document.
QJsonObject objectOf(const QByteArray& json) { return QJsonDocument::fromJson(json).object(); }

// Absent optionals print as "null", so a missing member and a JSON null look the same in the line.
QString opt(const std::optional<qint64>& n) {
    return n ? QString::number(*n) : QStringLiteral("null");
}
QString opt(const std::optional<QString>& s) { return s.value_or(QStringLiteral("null")); }

// A date without a zone stays local (shown as read); one with a zone is shown in UTC.
QString when(const QDateTime& t) {
    // `ISODateWithMs` always prints three fraction digits, so ".123456" shows as ".123". A
    // "+07:00" time is shifted back seven hours.
    return (t.timeSpec() == Qt::LocalTime ? t : t.toUTC()).toString(Qt::ISODateWithMs);
}

// The members of a read promotion in one line, so a table row states all of them.
QString describe(const PromoModel& p) {
    QStringList items;
    // Reference items come first, then free items, space-separated, each as
    // barcode/name/price/supplier/qty.
    for (const auto* list : {&p.listBarang, &p.listPromo})
        for (const auto& e : *list)
            items << opt(e.barcode) + QLatin1Char('/') + opt(e.namaBarang) + QLatin1Char('/') +
                         opt(e.hargaJual) + QLatin1Char('/') + opt(e.namaSupplier) +
                         QLatin1Char('/') + opt(e.qty);
    // Field order: id, batas_kuota, used, date, deskripsi, kuota, quantity, type_promo,
    // value_promo, type, the two list sizes, then the items.
    return QStringList{opt(p.id), opt(p.batasKuota), opt(p.used),
                       when(p.berlakuPromo), opt(p.deskripsi),
                       opt(p.kuota), opt(p.quantity), opt(p.typePromo),
                       p.valuePromo ? QString::fromUtf8(QJsonDocument(QJsonArray{*p.valuePromo})
                                                            .toJson(QJsonDocument::Compact))
                                    : QStringLiteral("null"),
                       opt(p.type), QString::number(p.listBarang.size()),
                       QString::number(p.listPromo.size()), items.join(QLatin1Char(' '))}
        .join(QLatin1Char('|'));
}
} // namespace

class TestPromoModel : public QObject {
    Q_OBJECT
private slots:
    void readsEachMemberByItsRule_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
        // Unknown members at either level are ignored. An element quantity of 9223372036854775807,
        // the `qint64` maximum, is still accepted.
        QTest::newRow("every member")
            << QByteArray(R"({"_id":"p1","batas_kuota":2,"used":3,"berlaku_promo":"2024-03-31T23:59:59.500Z",)"
                          R"("deskripsi":"Hemat","kuota":10,"quantity":1,"type_promo":"HADIAH",)"
                          R"("value_promo":15000,"type":"X","extra":true,)"
                          R"("list_promo":[{"barcode":"1","nama_barang":"Sikat","harga_jual":5000,)"
                          R"("nama_supplier":"S","qty":1,"other":0}],)"
                          R"("list_barang":[{"nama_barang":"Sabun","qty":9223372036854775807}]})")
            << "p1|2|3|2024-03-31T23:59:59.500Z|Hemat|10|1|HADIAH|[15000]|X|1|1|"
               "null/Sabun/null/null/9223372036854775807 1/Sikat/5000/S/1";
        // A date without a time reads as local midnight, and null members read as absent like
        // missing ones.
        QTest::newRow("missing and null read absent")
            << QByteArray(R"({"_id":null,"kuota":null,"value_promo":null,"berlaku_promo":"2024-03-31",)"
                          R"("list_promo":[],"list_barang":[{"qty":null}]})")
            << "null|null|null|2024-03-31T00:00:00.000|null|null|null|null|null|null|1|0|"
               "null/null/null/null/null";
        QTest::newRow("value_promo kept whatever its type")
            << QByteArray(R"({"berlaku_promo":"2024-03-31","value_promo":{"persen":10},"list_promo":[],"list_barang":[]})")
            << "null|null|null|2024-03-31T00:00:00.000|null|null|null|null|[{\"persen\":10}]|null|0|0|";
        // 07:00 at +07:00 is midnight UTC, and the fraction is kept to milliseconds.
        QTest::newRow("date and time with zone and long fraction")
            << QByteArray(R"({"berlaku_promo":"2024-03-31T07:00:00.123456+07:00","list_promo":[],"list_barang":[]})")
            << "null|null|null|2024-03-31T00:00:00.123Z|null|null|null|null|null|null|0|0|";
    }
    void readsEachMemberByItsRule() {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        QCOMPARE(describe(PromoModel::fromJson(objectOf(json))), expected);
    }

    // The validity date and both lists are required; the lists may be empty but not null or
    // missing. Numbers must be integers within 64 bits, and text members must be strings.
    void refusesWhatDoesNotRead_data() {
        QTest::addColumn<QByteArray>("json");
        const QByteArray lists = R"("list_promo":[],"list_barang":[])";
        QTest::newRow("no validity date") << "{" + lists + "}";
        QTest::newRow("null validity date") << R"({"berlaku_promo":null,)" + lists + "}";
        QTest::newRow("unreadable date") << R"({"berlaku_promo":"31-03-2024",)" + lists + "}";
        // Right format, but February has no 30th, so it is refused like unreadable text.
        QTest::newRow("impossible date") << R"({"berlaku_promo":"2024-02-30",)" + lists + "}";
        QTest::newRow("null free items")
            << QByteArray(R"({"berlaku_promo":"2024-03-31","list_promo":null,"list_barang":[]})");
        QTest::newRow("missing reference items")
            << QByteArray(R"({"berlaku_promo":"2024-03-31","list_promo":[]})");
        QTest::newRow("element not an object")
            << QByteArray(R"({"berlaku_promo":"2024-03-31","list_promo":["Sikat"],"list_barang":[]})");
        QTest::newRow("quota with a fraction")
            << R"({"berlaku_promo":"2024-03-31","kuota":1.5,)" + lists + "}";
        QTest::newRow("quota as text") << R"({"berlaku_promo":"2024-03-31","kuota":"3",)" + lists + "}";
        QTest::newRow("quota beyond 64 bits")
            << R"({"berlaku_promo":"2024-03-31","used":9223372036854775808,)" + lists + "}";
        QTest::newRow("description as number")
            << R"({"berlaku_promo":"2024-03-31","deskripsi":5,)" + lists + "}";
        QTest::newRow("element quantity as text")
            << QByteArray(R"({"berlaku_promo":"2024-03-31","list_promo":[],"list_barang":[{"qty":"2"}]})");
    }
    void refusesWhatDoesNotRead() {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(ParseError, PromoModel::fromJson(objectOf(json)));
    }

    // Promotions keep their array order. Appending one string that is not an object makes the
    // whole list throw.
    void oneBadPromotionFailsTheWholeList() {
        const QJsonArray good = QJsonDocument::fromJson(
            R"([{"_id":"a","berlaku_promo":"2024-03-31","list_promo":[],"list_barang":[]},)"
            R"({"_id":"b","berlaku_promo":"2024-04-01","list_promo":[],"list_barang":[]}])").array();
        const auto promos = promoModelFromJson(good);
        QCOMPARE(promos.size(), 2);
        QCOMPARE(promos.at(0).id, std::optional<QString>(QStringLiteral("a")));
        QCOMPARE(promos.at(1).id, std::optional<QString>(QStringLiteral("b")));

        QJsonArray bad = good;
        bad.append(QStringLiteral("not a promotion"));
        QVERIFY_THROWS_EXCEPTION(ParseError, promoModelFromJson(bad));
    }
};

QTEST_GUILESS_MAIN(TestPromoModel)
#include "test_promo_model.moc"
