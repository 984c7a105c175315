/*
 * Checks how a theme provider parses colour text, picks a readable text colour for a fill, and
 * keeps colours in LocalStore. Before each test, init points LocalStore at a new ini file in a
 * temporary directory, so every test starts from an empty store. Some tests exercise static
 * helpers on their own. Others build a ThemeProvider, call its change or reset methods, and then
 * read both its colour fields and the stored strings.
 */
#include "presentation/providers/theme_provider.h"
#include "services/local_store.h"
#include "services/settings_keys.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class ThemeProviderTest : public QObject {
    Q_OBJECT
private:
    // The directory, and every file in it, is removed when the test object is destroyed.
    QTemporaryDir m_dir;
    // Increases before each test, which gives file names t1.ini, t2.ini and so on, so no test sees
    // settings written by an earlier one.
    int m_run = 0;

private slots:
    void init() {
        LocalStore::configure(m_dir.filePath(QStringLiteral("t%1.ini").arg(++m_run)),
                              std::make_shared<MemorySecretStore>());
    }

    void colorText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("expected");
        // Hex text may come with or without a leading '#', in either case.
        QTest::newRow("six digits") << "EC9617" << QColor(0xEC, 0x96, 0x17);
        QTest::newRow("lower case with hash") << "#ec9617" << QColor(0xEC, 0x96, 0x17);
        // Three or four digits are widened by doubling each digit, and a fourth or eighth digit
        // pair is read as alpha, placed last.
        QTest::newRow("three digits doubled") << "#abc" << QColor(0xAA, 0xBB, 0xCC);
        QTest::newRow("eight digits alpha last") << "11223380" << QColor(0x11, 0x22, 0x33, 0x80);
        QTest::newRow("four digits alpha last") << "#1238" << QColor(0x11, 0x22, 0x33, 0x88);
        // CSS colour names are also accepted, in any letter case.
        QTest::newRow("css name") << "red" << QColor(0xFF, 0, 0);
        QTest::newRow("css name any case") << "DarkOliveGreen" << QColor(0x55, 0x6B, 0x2F);
        // Text that matches neither form, hex with five digits included, falls back to opaque
        // black.
        QTest::newRow("other word") << "kuning" << QColor(Qt::black);
        QTest::newRow("five digits") << "12345" << QColor(Qt::black);
        QTest::newRow("not hex") << "GG0000" << QColor(Qt::black);
        QTest::newRow("empty") << "" << QColor(Qt::black);
    }
    void colorText() {
        QFETCH(QString, text);
        QFETCH(QColor, expected);
        QCOMPARE(ThemeProvider::colorFromText(text).rgba(), expected.rgba());
    }

    void textColorForFill_data() {
        QTest::addColumn<QString>("fill");
        QTest::addColumn<QString>("text");
        QTest::newRow("yellow") << "FFFF00" << "232323";
        QTest::newRow("blue") << "0000FF" << "ffffff";
        // These two rows bracket the switch from dark text to white text between the fills BABABA
        // and BCBCBC.
        QTest::newRow("BCBCBC just light") << "BCBCBC" << "232323";
        QTest::newRow("BABABA just dark") << "BABABA" << "ffffff";
        QTest::newRow("C3C3C3") << "C3C3C3" << "232323";
    }
    void textColorForFill() {
        QFETCH(QString, fill);
        QTEST(ThemeProvider::textColorFor(ThemeProvider::colorFromText(fill)), "text");
    }

    void emptyStoreGivesTheStoredDefaults() {
        ThemeProvider theme;
        // Before initTheme runs, the primary colour is the value set at construction, which
        // differs from the stored default.
        QCOMPARE(theme.primaryColor, QColor(0xFF, 0x98, 0x00)); // built value until loaded
        QSignalSpy spy(&theme, &ChangeNotifier::changed);
        theme.initTheme();
        // Loading emits exactly one change, even though several colours are set.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(theme.primaryColor, QColor(0xEC, 0x96, 0x17));
        QCOMPARE(theme.secondaryColor, QColor(0xC3, 0xC3, 0xC3));
        QCOMPARE(theme.headTableColor, QColor(0xC3, 0xC3, 0xC3));
        QCOMPARE(theme.headTableTextColor, QColor(Qt::white));
        QCOMPARE(theme.backgroundColor, QColor(Qt::white));
        QCOMPARE(theme.adaptiveColor, QColor(Qt::white));
    }

    void primaryDerivesTheLabelColour() {
        ThemeProvider theme;
        theme.changePrimary(QStringLiteral("FFFF00"));
        auto& store = LocalStore::open();
        QCOMPARE(store.getString(SettingsKeys::primary), std::optional<QString>(QStringLiteral("FFFF00")));
        QCOMPARE(store.getString(SettingsKeys::adaptive), std::optional<QString>(QStringLiteral("232323")));
        // Changing the primary colour also stores and applies a derived text colour, dark here for
        // a yellow fill.
        QCOMPARE(theme.adaptiveColor, QColor(0x23, 0x23, 0x23));
        theme.changePrimary(QStringLiteral("0000FF"));
        // A blue primary switches the stored text colour to white.
        QCOMPARE(store.getString(SettingsKeys::adaptive), std::optional<QString>(QStringLiteral("ffffff")));
    }

    void tableColourReplacesAChosenTextColour() {
        ThemeProvider theme;
        theme.changeHeadTable(QStringLiteral("C3C3C3"));
        QCOMPARE(theme.headTableTextColor, QColor(0x23, 0x23, 0x23));
        // Text colour can be set on its own, but the next changeHeadTable overwrites it with the
        // text colour derived from the new fill.
        theme.changeTextHeadTable(QStringLiteral("FF0000"));
        QCOMPARE(theme.headTableTextColor, QColor(Qt::red));
        theme.changeHeadTable(QStringLiteral("000080"));
        QCOMPARE(theme.headTableTextColor, QColor(Qt::white));
        QCOMPARE(LocalStore::open().getString(SettingsKeys::headTableText),
                 std::optional<QString>(QStringLiteral("ffffff")));
    }

    void resetForgetsFiveColoursButKeepsTheLabelColour() {
        ThemeProvider theme;
        theme.changePrimary(QStringLiteral("FFFF00"));
        theme.changeSecondary(QStringLiteral("112233"));
        theme.changeBakcground(QStringLiteral("000000"));
        theme.changeAccentColor(R::Utils::accentColors().at(0));
        theme.reset();
        QCOMPARE(theme.primaryColor, QColor(0xEC, 0x96, 0x17));
        QCOMPARE(theme.secondaryColor, QColor(0xC3, 0xC3, 0xC3));
        QCOMPARE(theme.backgroundColor, QColor(Qt::white));
        // The text colour derived from the yellow primary stays after reset, although the primary
        // itself is back to its default.
        QCOMPARE(theme.adaptiveColor, QColor(0x23, 0x23, 0x23)); // "ADAPTIVE" survives
        QCOMPARE(theme.accentColor.name, QStringLiteral("teal"));
        // reset removes the stored primary key rather than writing the default into it.
        QVERIFY(!LocalStore::open().getString(SettingsKeys::primary).has_value());
    }
};

QTEST_GUILESS_MAIN(ThemeProviderTest)
#include "test_theme_provider.moc"
