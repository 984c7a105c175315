/*
 * Tests the formatting helpers that the screens use: amounts in rupiah, grouping, price rounding
 * options, reading digits from text, dates read from a clock that the test can replace, lists of
 * accent colours and month names, and scaling from the window size. Most tests are data driven,
 * with one row per case. cleanup clears the installed clock after every test so a fixed clock does
 * not leak into later ones.
 */
#include "resources/r.h"
#include "resources/ui_scale.h"
#include "services/amount_format.h"
#include "services/clock.h"

#include <QtTest>

class FormattingTest : public QObject {
    Q_OBJECT
private slots:
    // Installing nullptr is what the cleanup relies on to remove the fixed clock.
    void cleanup() { Clock::install(nullptr); }

    void amounts_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("rupiah");
        QTest::addColumn<QString>("plain");
        QTest::newRow("zero") << 0.0 << "Rp. 0" << "0";
        QTest::newRow("12500") << 12500.0 << "Rp. 12,500" << "12,500";
        QTest::newRow("million") << 1000000.0 << "Rp. 1,000,000" << "1,000,000";
        QTest::newRow("negative") << -5000.0 << "-Rp. 5,000" << "-5,000";
        // Halves round away from zero: 1000.5 becomes 1,001 and -2.5 becomes -3, with the minus
        // sign placed before the "Rp." prefix.
        QTest::newRow("half rounds up") << 1000.5 << "Rp. 1,001" << "1,001";
        QTest::newRow("negative half away from zero") << -2.5 << "-Rp. 3" << "-3";
        QTest::newRow("below half") << 999.49 << "Rp. 999" << "999";
        QTest::newRow("three digits") << 100.0 << "Rp. 100" << "100";
    }
    void amounts() {
        QFETCH(double, amount);
        QFETCH(QString, rupiah);
        QFETCH(QString, plain);
        QCOMPARE(AmountFormat::rupiah(amount), rupiah);
        QCOMPARE(AmountFormat::plain(amount), plain);
    }

    void indonesianGrouping() {
        // This helper groups thousands with dots, while AmountFormat uses commas.
        QCOMPARE(Helper::formatRupiah(1000000), QStringLiteral("1.000.000"));
        QCOMPARE(Helper::formatRupiah(12500), QStringLiteral("12.500"));
        QCOMPARE(Helper::formatRupiah(0), QStringLiteral("0"));
        QCOMPARE(Helper::formatRupiah(-1500), QStringLiteral("-1.500"));
    }

    void roundingPrice_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QList<double>>("expected");
        // For 1,500 the options include 2,000 twice, once from each rounding step, and duplicates
        // are not removed.
        QTest::newRow("1500 keeps duplicates") << 1500.0 << QList<double>{2000, 2000, 5000, 10000, 50000, 100000};
        QTest::newRow("12500") << 12500.0 << QList<double>{13000, 14000, 15000, 20000, 50000, 100000};
        // Only options above the amount remain: 50,000 keeps 100,000, and 100,000 or zero gives an
        // empty list.
        QTest::newRow("50000") << 50000.0 << QList<double>{100000};
        QTest::newRow("100000") << 100000.0 << QList<double>{};
        QTest::newRow("zero") << 0.0 << QList<double>{};
    }
    void roundingPrice() {
        QFETCH(double, amount);
        QFETCH(QList<double>, expected);
        QCOMPARE(R::Utils::roundingPrice(amount), expected);
    }

    void extractNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("formatted") << "Rp. 12,500" << qint64(12500);
        QTest::newRow("zero") << "Rp. 0" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
        // All digits are joined in order, whatever lies between them, so "a1b2c3" gives 123.
        QTest::newRow("digits apart") << "a1b2c3" << qint64(123);
    }
    void extractNumber() {
        QFETCH(QString, text);
        QFETCH(qint64, expected);
        QCOMPARE(R::Utils::extractNumber(text), expected);
    }

    void datesFollowTheInstalledClock_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("withMonth");
        QTest::newRow("morning") << QDateTime(QDate(2024, 3, 5), QTime(9, 5, 30)) << "2024-03-05"
                                 << "09:05:30" << "2024 Maret 05";
        QTest::newRow("just after midnight") << QDateTime(QDate(2024, 12, 31), QTime(0, 0, 5))
                                             << "2024-12-31" << "00:00:05" << "2024 Desember 31";
        QTest::newRow("afternoon") << QDateTime(QDate(2025, 1, 9), QTime(15, 4, 0)) << "2025-01-09"
                                   << "15:04:00" << "2025 Januari 09";
    }
    void datesFollowTheInstalledClock() {
        QFETCH(QDateTime, now);
        // Every date helper reads the installed clock, so the expected strings follow from the
        // fixed time.
        Clock::install(std::make_shared<FixedClock>(now));
        QTEST(R::Utils::getToday(), "today");
        QTEST(R::Utils::getTime(), "time");
        QTEST(R::Utils::getTodayWithMonthName(), "withMonth");
    }

    void accentFamiliesInOrder() {
        const auto& families = R::Utils::accentColors();
        QCOMPARE(families.size(), 12);
        QCOMPARE(families.first().name, QStringLiteral("teal"));
        QCOMPARE(families.last().name, QStringLiteral("blueGrey"));
        QCOMPARE(R::Utils::monthNames().size(), 12);
    }

    void scalesOfTheDesktopWindow() {
        const UiScale scale(QSizeF(1280, 720));
        // The width scale is the width over 360; the height scale is the height over 690; the text
        // scale equals the height scale here.
        QCOMPARE(scale.widthScale(), 1280.0 / 360.0);
        QCOMPARE(scale.heightScale(), 720.0 / 690.0);
        QCOMPARE(scale.textScale(), 720.0 / 690.0);
        // sp(12) = 12 × 720 / 690 ≈ 12.52.
        QVERIFY(qAbs(scale.sp(12) - 12.52) < 0.01);
        // Below the split-screen floor the height scale stays at 700 / 690.
        QCOMPARE(UiScale(QSizeF(1280, 600)).heightScale(), 700.0 / 690.0);
        // A narrow window scales text by its width.
        QCOMPARE(UiScale(QSizeF(300, 720)).textScale(), 300.0 / 360.0);
    }

    void adaptiveTextShrinksOnlyAboveTheReference() {
        UiScale::setCurrent(QSizeF(1280, 720));
        QCOMPARE(adaptiveText(14, 250), 14.0);
        // At 251, one above the 250 reference, the size drops by 2 × the text scale: 14 − 2 × 720
        // / 690.
        QCOMPARE(adaptiveText(14, 251), 14.0 - 2 * 720.0 / 690.0);
    }
};

QTEST_GUILESS_MAIN(FormattingTest)
#include "test_formatting.moc"
