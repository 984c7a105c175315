/*
 * Checks the JSON form of the cashier balance record SaldoKasirModel and of the cash movement
 * record KasirModel. toJson must write fifteen members in a fixed order and leave out the closing
 * figures cash, card, debit and selisih. fromJson must read an opening reply and treat absent or
 * null closing figures as empty. fromJsonBytes must throw ParseError for a record with one missing
 * or mistyped member, or for a body that is not a JSON object. Each bad body is built from
 * kOpening by changing exactly one member, so each row tests a single rule.
 */
#include "domain/entities/kasir_model.h"
#include "domain/entities/saldo_kasir_model.h"
#include "services/exceptions.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {
// A complete opening-balance reply, in the form the backend sends it.
const QByteArray kOpening =
    R"({"tanggal":"2024-03-05","nominal_100":1,"nominal_1000":2,"nominal_10000":3,)"
    R"("nominal_100000":4,"nominal_200":5,"nominal_2000":6,"nominal_20000":7,)"
    R"("nominal_500":8,"nominal_5000":9,"nominal_50000":10,"nominal_75000":11,)"
    R"("isBeginningBalance":true,"time":"09:05:30","total":1234500,"id":77})";

// QJsonDocument::object gives an empty object when the text is an array or does not parse, so
// callers always get an object back.
QJsonObject object(const QByteArray& json) { return QJsonDocument::fromJson(json).object(); }

// An Undefined value removes the key and any other value replaces it, so each bad body differs
// from a valid reply in that one member only.
QByteArray withMember(const QString& key, const QJsonValue& value) {
    QJsonObject o = object(kOpening);
    if (value.isUndefined())
        o.remove(key);
    else
        o.insert(key, value);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}
} // namespace

class TestSaldoKasirModel : public QObject {
    Q_OBJECT
private slots:
    // The expected text orders the count keys as text, nominal_100 before nominal_1000 before
    // nominal_200, not by face value, and puts total last.
    void writesFifteenMembersInOrderWithoutClosingFigures() {
        SaldoKasirModel m;
        m.tanggal = QStringLiteral("2024-03-05");
        m.nominal100000 = 12;
        m.nominal75000 = 1;
        m.nominal50000 = 2;
        m.nominal20000 = 3;
        m.nominal10000 = 4;
        m.nominal5000 = 5;
        m.nominal2000 = 6;
        m.nominal1000 = 7;
        m.nominal500 = 3;
        m.nominal200 = 8;
        m.nominal100 = 9;
        // The writer does not check total against the counts: the counts here sum to 1523000, yet
        // the held 1201500 is what appears.
        m.total = 1201500;
        m.cash = 10; // never sent even when held
        m.card = 11;
        m.debit = 12;
        m.selisih = -13;
        m.isBeginningBalance = true;
        m.time = QStringLiteral("09:05:30");
        // None of the four closing figures held above appears in the output.
        QCOMPARE(m.toJson(),
                 QByteArray(R"({"tanggal":"2024-03-05","nominal_100":9,"nominal_1000":7,)"
                            R"("nominal_10000":4,"nominal_100000":12,"nominal_200":8,)"
                            R"("nominal_2000":6,"nominal_20000":3,"nominal_500":3,)"
                            R"("nominal_5000":5,"nominal_50000":2,"nominal_75000":1,)"
                            R"("isBeginningBalance":true,"time":"09:05:30","total":1201500})"));
        // The flag is checked as false too, and the trailing comma in the expected text shows a
        // member still follows it.
        m.isBeginningBalance = false;
        QVERIFY(m.toJson().contains(R"("isBeginningBalance":false,)"));
    }

    // kOpening carries no cash, card, debit or selisih, so all four optionals must stay empty.
    void readsAnOpeningReplyWithTheClosingFiguresAbsent() {
        const SaldoKasirModel m = SaldoKasirModel::fromJson(object(kOpening));
        QCOMPARE(m.tanggal, QStringLiteral("2024-03-05"));
        QCOMPARE(m.nominal100, 1);
        QCOMPARE(m.nominal1000, 2);
        QCOMPARE(m.nominal10000, 3);
        QCOMPARE(m.nominal100000, 4);
        QCOMPARE(m.nominal200, 5);
        QCOMPARE(m.nominal2000, 6);
        QCOMPARE(m.nominal20000, 7);
        QCOMPARE(m.nominal500, 8);
        QCOMPARE(m.nominal5000, 9);
        QCOMPARE(m.nominal50000, 10);
        QCOMPARE(m.nominal75000, 11);
        QCOMPARE(m.total, 1234500);
        QVERIFY(m.isBeginningBalance);
        QCOMPARE(m.time, QStringLiteral("09:05:30"));
        QVERIFY(!m.cash && !m.card && !m.debit && !m.selisih);
    }

    // A present 0 must read as a held zero. Null must read as empty, the same as an absent member.
    void readsClosingFiguresNullAsAbsent() {
        QJsonObject o = object(kOpening);
        o.insert(QStringLiteral("cash"), 500000);
        o.insert(QStringLiteral("card"), 0);
        o.insert(QStringLiteral("debit"), 250000);
        o.insert(QStringLiteral("selisih"), QJsonValue::Null);
        const SaldoKasirModel m = SaldoKasirModel::fromJson(o);
        QCOMPARE(m.cash, std::optional<qint64>(500000));
        QCOMPARE(m.card, std::optional<qint64>(0));
        QCOMPARE(m.debit, std::optional<qint64>(250000));
        QVERIFY(!m.selisih);
    }

    // Each row breaks one rule. Counts must be whole JSON numbers, so 1.5 and "8" both fail. total
    // may not be null, although closing figures may be. The flag must be a boolean. The body must
    // be an object.
    void refusesAnUnreadableRecord_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("time missing") << withMember(QStringLiteral("time"), QJsonValue::Undefined);
        QTest::newRow("tanggal a number") << withMember(QStringLiteral("tanggal"), 20240305);
        QTest::newRow("count as text") << withMember(QStringLiteral("nominal_500"), QStringLiteral("8"));
        QTest::newRow("count fractional") << withMember(QStringLiteral("nominal_500"), 1.5);
        QTest::newRow("total null") << withMember(QStringLiteral("total"), QJsonValue::Null);
        QTest::newRow("flag as number") << withMember(QStringLiteral("isBeginningBalance"), 1);
        QTest::newRow("selisih as text") << withMember(QStringLiteral("selisih"), QStringLiteral("0"));
        QTest::newRow("not an object") << QByteArray("[1,2]");
        QTest::newRow("empty body") << QByteArray();
    }
    void refusesAnUnreadableRecord() {
        QFETCH(QByteArray, body);
        // The call must throw ParseError itself; another exception type, or no exception, fails
        // the row.
        QVERIFY_THROWS_EXCEPTION(ParseError, SaldoKasirModel::fromJsonBytes(body));
    }

    // The four values are given in the order the JSON members are expected: date, time as jam,
    // amount as nominal, and type.
    void writesACashMovementInItsOrder() {
        const KasirModel m{QStringLiteral("2024-03-05"), QStringLiteral("09:05:30"), 50000,
                           QStringLiteral("TAKE")};
        QCOMPARE(m.toJson(),
                 QByteArray(R"({"tanggal":"2024-03-05","jam":"09:05:30","nominal":50000,"type":"TAKE"})"));
    }
};

QTEST_GUILESS_MAIN(TestSaldoKasirModel)
#include "test_saldo_kasir_model.moc"
