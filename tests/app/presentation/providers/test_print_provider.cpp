/*
 * Checks PrintProvider's three switches against the TestApp store. init reads the stored booleans,
 * treats absent keys as off and notifies once. Each change method writes only its own key, and it
 * does so before notifying. A second holder initialized after a change reads the stored value
 * back, and switching off stores an explicit false.
 */
#include "test_app.h"

#include "presentation/providers/print_provider.h"
#include "services/settings_keys.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QtTest>

class TestPrintProvider : public QObject {
    Q_OBJECT
private slots:
    void freshInstallationReadsAllOff() {
        TestApp app;
        PrintProvider p;
        p.autoPrint = p.autoDownload = p.send = true; // init must overwrite, not keep
        QSignalSpy changed(&p, &ChangeNotifier::changed);
        QCoro::waitFor(p.init());
        // init notifies exactly once, after every switch has been read.
        QCOMPARE(changed.size(), 1);
        QVERIFY(!p.autoPrint && !p.autoDownload && !p.send);
    }

    // which indexes fields[] below: 0 for print, 1 for download, 2 for send.
    void eachSwitchStoresOnlyItsKeyBeforeNotifying_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("key");
        QTest::newRow("print") << 0 << QString(SettingsKeys::autoPrintStruk);
        QTest::newRow("download") << 1 << QString(SettingsKeys::autoDownloadStruk);
        QTest::newRow("send") << 2 << QString(SettingsKeys::sendStruk);
    }
    void eachSwitchStoresOnlyItsKeyBeforeNotifying() {
        QFETCH(int, which);
        QFETCH(QString, key);
        TestApp app;
        PrintProvider p;
        bool* fields[] = {&p.autoPrint, &p.autoDownload, &p.send};
        // Returns the chosen method's task, so waitFor can await whichever switch the row names.
        const auto change = [&](bool value) {
            if (which == 0)
                return p.changeAutoPrintStuk(value);
            if (which == 1)
                return p.changeDownloadPrintStuk(value);
            return p.changeSendStuk(value);
        };
        QList<std::optional<bool>> storedAtNotify;
        // Reads the key inside the notification handler, which shows the store is already written
        // when changed fires.
        connect(&p, &ChangeNotifier::changed, this,
                [&] { storedAtNotify << app.store().getBool(key); });

        QCoro::waitFor(change(true));
        QCOMPARE(storedAtNotify, (QList<std::optional<bool>>{true}));
        // Only the chosen field turns on; the other two stay off.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(*fields[i], i == which);
        for (const auto other : {SettingsKeys::autoPrintStruk, SettingsKeys::autoDownloadStruk,
                                 SettingsKeys::sendStruk}) {
            // The other two keys must stay absent, not merely false.
            if (QString(other) != key)
                QVERIFY(!app.store().getBool(other).has_value());
        }

        // As after a restart: a new holder reads the stored switch.
        PrintProvider restarted;
        QCoro::waitFor(restarted.init());
        QCOMPARE(restarted.autoPrint, which == 0);
        QCOMPARE(restarted.autoDownload, which == 1);
        QCOMPARE(restarted.send, which == 2);

        QCoro::waitFor(change(false));
        QVERIFY(!*fields[which]);
        // Switching off stores an explicit false rather than removing the key.
        QCOMPARE(app.store().getBool(key), std::optional<bool>(false));
    }
};

QTEST_GUILESS_MAIN(TestPrintProvider)
#include "test_print_provider.moc"
