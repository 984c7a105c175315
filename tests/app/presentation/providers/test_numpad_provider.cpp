/*
 * Exercises NumpadProvider directly, without TestApp or the locator, using PlainTextController
 * fields that the provider holds only through a weak pointer. The tests pin four behaviours. The
 * write mode is whichever of rupiahText or normalText was called last. Binding a field resets
 * value without writing. They also fix how many change notifications each operation sends, and
 * that clearing writes nothing when no live field is bound.
 */
#include "presentation/providers/numpad_provider.h"

#include <QSignalSpy>
#include <QtTest>

class TestNumpadProvider : public QObject {
    Q_OBJECT
private slots:
    void startsInRupiahWithZeroAndNoField() {
        NumpadProvider numpad;
        QCOMPARE(numpad.value, QStringLiteral("0"));
        QVERIFY(numpad.isRupiah);
        // Nothing is bound at first, so the weak pointer locks to null.
        QVERIFY(!numpad.controller.lock());
    }

    void clearWritesZeroInTheModeOfTheLastTappedField() {
        NumpadProvider numpad;
        auto amount = std::make_shared<PlainTextController>(QStringLiteral("Rp. 50,000"));
        auto trace = std::make_shared<PlainTextController>(QStringLiteral("000123"));

        // The payment screen binds its amount field, then the cashier taps the trace field.
        numpad.initController(amount);
        numpad.rupiahText();
        numpad.clearNumpad();
        // In rupiah mode the cleared zero is written with the Rp. prefix; in normal mode it is a
        // bare 0.
        QCOMPARE(amount->text(), QStringLiteral("Rp. 0"));

        numpad.initController(trace);
        numpad.normalText();
        numpad.clearNumpad();
        QCOMPARE(trace->text(), QStringLiteral("0"));
        QCOMPARE(amount->text(), QStringLiteral("Rp. 0")); // only the bound field is written
    }

    void eachOperationNotifies() {
        NumpadProvider numpad;
        QSignalSpy changed(&numpad, &ChangeNotifier::changed);
        auto field = std::make_shared<PlainTextController>();
        numpad.initController(field);
        numpad.normalText();
        numpad.rupiahText();
        numpad.updateToController();
        // initController, normalText, rupiahText and updateToController notify once each, four in
        // all.
        QCOMPARE(changed.size(), 4);
        numpad.clearNumpad(); // its own notice after the write's
        // clearNumpad therefore adds two notifications: one for the write it makes and one of its
        // own.
        QCOMPARE(changed.size(), 6);
    }

    void initControllerResetsTheValue() {
        NumpadProvider numpad;
        numpad.value = QStringLiteral("12500");
        auto field = std::make_shared<PlainTextController>();
        numpad.initController(field);
        QCOMPARE(numpad.value, QStringLiteral("0"));
        // The weak pointer locks to the very field that was passed in.
        QCOMPARE(numpad.controller.lock(), std::shared_ptr<TextController>(field));
        QCOMPARE(field->text(), QString()); // binding alone writes nothing
    }

    void clearWithoutALiveFieldWritesNothing() {
        NumpadProvider numpad;
        QSignalSpy changed(&numpad, &ChangeNotifier::changed);
        numpad.clearNumpad(); // nothing bound yet
        {
            auto field = std::make_shared<PlainTextController>();
            numpad.initController(field);
        } // the screen that owned the field is gone
        numpad.clearNumpad();
        QCOMPARE(numpad.value, QStringLiteral("0"));
        // Five in all: the binding accounts for one, so the two clears together notify four times
        // although neither writes to a field.
        QCOMPARE(changed.size(), 5);
    }
};

QTEST_GUILESS_MAIN(TestNumpadProvider)
#include "test_numpad_provider.moc"
