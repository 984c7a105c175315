/*
 * Checks NumericTextFormatter::formatEditUpdate, which takes a field value before and after an
 * edit and returns the value to show. It keeps digits only, drops leading zeros and groups digits
 * in threes with commas. The cursor keeps the same count of characters after it, clamped to the
 * start. An edit that would pass the largest signed 64-bit number returns the earlier value. An
 * edit whose text equals the earlier text comes back exactly as given, composing range included,
 * even when it is not grouped. The helpers parse and render turn marked strings into values and
 * back, so each row reads as before, edited and shown.
 */
#include "presentation/formatting/numeric_text_formatter.h"

#include <QtTest>

namespace {
// A field value written as its text with "|" at a plain cursor, or "[" at the selection's
// base and "]" at its extent; no mark means no selection.
TextEditingValue parse(const QString& marked) {
    TextEditingValue value;
    for (const QChar c : marked) {
        if (c == u'|') {
            // A mark records the length of the text read so far, so "12|" puts the cursor at 2.
            value.selectionBase = value.selectionExtent = value.text.size();
        } else if (c == u'[') {
            value.selectionBase = value.text.size();
        } else if (c == u']') {
            value.selectionExtent = value.text.size();
        } else {
            value.text += c;
        }
    }
    return value;
}

QString render(const TextEditingValue& value) {
    QString out;
    // The loop runs one step past the last character so a cursor at the end still gets its mark.
    for (qsizetype i = 0; i <= value.text.size(); ++i) {
        // A collapsed selection is written as a single "|" rather than "[" and "]".
        if (i == value.selectionBase && i == value.selectionExtent)
            out += u'|';
        else if (i == value.selectionBase)
            out += u'[';
        else if (i == value.selectionExtent)
            out += u']';
        if (i < value.text.size())
            out += value.text.at(i);
    }
    // -1 stands for no composing range, so such a value renders with no suffix.
    if (value.composingStart != -1)
        out += QStringLiteral(" composing %1..%2").arg(value.composingStart).arg(value.composingEnd);
    return out;
}
} // namespace

class TestNumericTextFormatter : public QObject {
    Q_OBJECT
private slots:
    void regroupsAndKeepsTheCursorFromTheEnd_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("shown");
        QTest::newRow("type 1") << "|" << "1|" << "1|";
        QTest::newRow("type 2") << "1|" << "12|" << "12|";
        QTest::newRow("type 3") << "12|" << "123|" << "123|";
        QTest::newRow("type 4") << "123|" << "1234|" << "1,234|";
        QTest::newRow("7 digits") << "123,456|" << "123,4567|" << "1,234,567|";
        // Four characters stay after the cursor: it ends just before the comma.
        QTest::newRow("5 after the 1") << "1|,234" << "15|,234" << "15|,234";
        // Three characters follow the cursor in the edit, so after regrouping to 15,234 the cursor
        // lands after the comma.
        QTest::newRow("5 after the comma") << "1,|234" << "1,5|234" << "15,|234";
        // Deleting the last digit of 1,234 leaves 123, which needs no comma.
        QTest::newRow("delete the last digit") << "1,234|" << "1,23|" << "123|";
        QTest::newRow("delete the first digit") << "1|,234" << "|,234" << "|234";
        // Deleting only the comma leaves 1234, which regroups to 1,234. Three characters after the
        // cursor put it back after the comma.
        QTest::newRow("delete the comma") << "1,|234" << "1|234" << "1,|234";
        QTest::newRow("delete the only digit") << "7|" << "|" << "|";
        QTest::newRow("replace all") << "[1,234]" << "9|" << "9|";
        // Leading zeros are dropped, and a run of zeros alone leaves a single 0.
        QTest::newRow("leading zeros") << "|" << "007|" << "7|";
        QTest::newRow("zeros only") << "|" << "000|" << "0|";
        // Seven characters follow the cursor but 1,234 has only five, so the cursor clamps to
        // position 0.
        QTest::newRow("cursor clamped to the start") << "|" << "|0001234" << "|1,234";
        // Text with no digits formats to an empty field.
        QTest::newRow("lone comma") << "|" << ",|" << "|";
        QTest::newRow("commas only") << "|" << ",,,|" << "|";
        // Letters, blanks and the dot are all dropped, so Rp 12.5 becomes 125.
        QTest::newRow("pasted stray characters") << "|" << "Rp 12.5|" << "125|";
        // 9223372036854775807 is the largest signed 64-bit value and is still accepted.
        QTest::newRow("largest 64-bit number")
            << "922,337,203,685,477,580|" << "922,337,203,685,477,5807|"
            << "9,223,372,036,854,775,807|";
        // 9223372036854775808 does not fit, so the earlier value comes back with its cursor.
        QTest::newRow("one beyond 64 bits keeps the field")
            << "922,337,203,685,477,580|" << "922,337,203,685,477,5808|"
            << "922,337,203,685,477,580|";
        QTest::newRow("twenty-five digits pasted keep the field")
            << "12|" << "1234567890123456789012345|" << "12|";
        // The texts are equal, so the cursor moved by the edit is kept as it is.
        QTest::newRow("unchanged text keeps the new cursor") << "1,234|" << "1|,234" << "1|,234";
        // The edited value has no mark; the result puts the cursor at the end of 123.
        QTest::newRow("no selection") << "12|" << "123" << "123|";
    }
    void regroupsAndKeepsTheCursorFromTheEnd() {
        QFETCH(QString, before);
        QFETCH(QString, edited);
        QFETCH(QString, shown);
        QCOMPARE(render(NumericTextFormatter::formatEditUpdate(parse(before), parse(edited))), shown);
    }

    // The composing range 3..4 covers the typed 4. A changed text is regrouped to 1,234 and its
    // composing range is dropped.
    void composingRangeIsDroppedOnlyWhenRegrouped() {
        TextEditingValue edited = parse(QStringLiteral("1234|"));
        edited.composingStart = 3;
        edited.composingEnd = 4;
        QCOMPARE(render(NumericTextFormatter::formatEditUpdate(parse(QStringLiteral("123|")), edited)),
                 QStringLiteral("1,234|"));
        // Equal text comes back exactly as the edit left it.
        QCOMPARE(render(NumericTextFormatter::formatEditUpdate(parse(QStringLiteral("1234|")), edited)),
                 QStringLiteral("1234| composing 3..4"));
    }
};

QTEST_GUILESS_MAIN(TestNumericTextFormatter)
#include "test_numeric_text_formatter.moc"
