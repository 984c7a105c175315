/*
 * Pins the exact bytes of the printouts the Printout service builds: the sales receipt (struk),
 * the opening and closing drawer balances, and the add-cash and take-cash slips. A FixedClock
 * installed once for the class gives every printout the same date and time. Expected outputs are
 * assembled from shared pieces (header, separators, the who-and-when block, denomination counts)
 * and end with the raw trailer. Lines are 40 characters wide, and the layout helpers
 * autoFormatBarang and autoFormatFaktur are also checked row by row. Further cases cover UTF-8
 * text, control characters in backend strings and amounts too wide for their column.
 */
#include "services/clock.h"
#include "services/printout.h"

#include <QtTest>

namespace {
// Raw bytes that follow the printable text of each printout; the tests compare them byte for byte
// and never pass them through text encoding.
const QByteArray kTrailer("\x1D\x56\x41\x0A\x1B\x70\x20\x19\xFA\x0A", 10);
// A separator line of 40 dashes, the paper width every layout here is built to.
const QByteArray kDashes = QByteArray(40, '-') + '\n';
const QByteArray kEquals = QByteArray(40, '=') + '\n';

// Receipt header whose lines are padded to 40 characters, shared by every receipt test.
const QByteArray kReceiptHead = "               KARTIMBA POS             \n"
                                "          Jalan Kenari 9, Serang        \n"
                                "          NPWP: 5061730048261974        \n" +
                                kDashes;

// Date, time, cashier and till as every drawer printout shows them at 2024-03-05 09:05:30.
const QByteArray kWhoAndWhen = "Tanggal    :               2024 Maret 05\n"
                               "Jam        :                    09:05:30\n"
                               "Kasir      :                     kasir01\n"
                               "Kassa      :                       KASSA\n";

// Denomination counts as counted() sets them: each label is padded to 11 characters before the
// colon, and the count is right-aligned in the remaining 28 columns.
const QByteArray kCounts = "Rp. 100,000:                          12\n"
                           "Rp. 75,000 :                           1\n"
                           "Rp. 50,000 :                           2\n"
                           "Rp. 20,000 :                           3\n"
                           "Rp. 10,000 :                           4\n"
                           "Rp. 5,000  :                           5\n"
                           "Rp. 2,000  :                           6\n"
                           "Rp. 1,000  :                           7\n"
                           "Rp. 500    :                           3\n"
                           "Rp. 200    :                           8\n"
                           "Rp. 100    :                           9\n";

// Shared drawer model; tanggal and time are ignored because the printouts take the clock's date
// and time.
SaldoKasirModel counted() {
    SaldoKasirModel m;
    m.tanggal = QStringLiteral("2024-01-01"); // the printout takes today's date, not this
    m.time = QStringLiteral("23:59:59");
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
    // The counts add up to 1,523,000, not this figure, so the Jumlah line printing 1.201.500 shows
    // that the printout uses the total field as given rather than summing the counts.
    m.total = 1201500;
    return m;
}

// One line of 2 at 5,000; with total 10,000, no discount and change 10,000, the receipt shows
// Bayar 20,000 (total minus discount plus change).
Printout::StrukInput exampleSale() {
    Printout::StrukInput in;
    in.noTransaksi = QStringLiteral("TRX/2024/0001");
    in.userId = QStringLiteral("kasir01");
    in.lines = {{QStringLiteral("Indomie Goreng"), 2, 5000}};
    in.total = 10000;
    in.potongan = 0;
    in.kembalian = 10000;
    return in;
}
} // namespace

class TestPrintout : public QObject {
    Q_OBJECT
private slots:
    // Every printout takes its date and time from this clock, so the who-and-when block is the
    // same in every test.
    void initTestCase() {
        Clock::install(std::make_shared<FixedClock>(
            QDateTime(QDate(2024, 3, 5), QTime(9, 5, 30), Qt::LocalTime)));
    }
    void cleanupTestCase() { Clock::install(nullptr); }

    // The item name gets its own line, and quantity, price and line total follow on the next; a
    // 40-space blank line then separates the items from the totals.
    void receiptOfTheExampleSale() {
        const QByteArray expected =
            kReceiptHead +
            "Bon : TRX/2024/0001                         \n"
            "Kasir : kasir01                         \n" +
            kDashes +
            "Indomie Goreng\n"
            "2  X Rp. 5,000                Rp. 10,000\n"
            "                                        \n"
            "Subtotal   :                  Rp. 10,000\n"
            "Potongan   :                       Rp. 0\n"
            "Total      :                  Rp. 10,000\n"
            "Bayar      :                  Rp. 20,000\n"
            "Kembali    :                  Rp. 10,000\n" +
            kDashes + kTrailer;
        QCOMPARE(Printout::struk(exampleSale()), expected);
    }

    // Real totals are cut to whole rupiah, the discount comes off, and a negative change
    // prints as its absolute value.
    void receiptTotalsWithDiscountAndNegativeChange() {
        // Trace: 10000.9 is cut to 10,000, minus the 1,000 discount gives Total 9,000, and 9,000 +
        // (-2,500) gives Bayar 6,500, while the change prints as 2,500.
        Printout::StrukInput in = exampleSale();
        in.lines = {};
        in.total = 10000.9;
        in.potongan = 1000;
        // -2500.5 prints as 2,500 rather than 2,501, so the cut goes toward zero before the sign
        // is dropped.
        in.kembalian = -2500.5;
        const QByteArray expected =
            kReceiptHead +
            "Bon : TRX/2024/0001                         \n"
            "Kasir : kasir01                         \n" +
            kDashes +
            "                                        \n"
            "Subtotal   :                  Rp. 10,000\n"
            "Potongan   :                   Rp. 1,000\n"
            "Total      :                   Rp. 9,000\n"
            "Bayar      :                   Rp. 6,500\n"
            "Kembali    :                   Rp. 2,500\n" +
            kDashes + kTrailer;
        QCOMPARE(Printout::struk(in), expected);
    }

    // The quantity is left-justified in 3 columns before X, and the line total is right-aligned to
    // column 40. A longer quantity pushes X right instead of being cut, and when price and total
    // fill the line they are joined with no space, giving 47 characters in the last row.
    void itemLines_data() {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("line");
        QTest::newRow("one digit") << "2" << "Rp. 5,000" << "Rp. 10,000"
                                   << "2  X Rp. 5,000                Rp. 10,000";
        QTest::newRow("two digits") << "12" << "Rp. 5,000" << "Rp. 60,000"
                                    << "12 X Rp. 5,000                Rp. 60,000";
        QTest::newRow("long quantity kept") << "1234" << "Rp. 5,000" << "Rp. 6,170,000"
                                            << "1234X Rp. 5,000            Rp. 6,170,000";
        QTest::newRow("no room left") << "9" << "Rp. 1,000,000,000,000" << "Rp. 9,000,000,000,000"
                                      << "9  X Rp. 1,000,000,000,000Rp. 9,000,000,000,000";
    }
    void itemLines() {
        QFETCH(QString, qty);
        QFETCH(QString, price);
        QFETCH(QString, total);
        QFETCH(QString, line);
        QCOMPARE(Printout::autoFormatBarang(qty, price, total), line);
    }

    // A receipt line of a multi-line sale, with a name outside ASCII, stays UTF-8 while the
    // trailer's FA stays one raw byte.
    void textIsUtf8AndTheTrailerRaw() {
        Printout::StrukInput in = exampleSale();
        // Two items check that each item keeps its own name line followed by its quantity line, in
        // order.
        in.lines = {{QStringLiteral("Kopi Ü"), 1, 2500}, {QStringLiteral("Teh"), 3, 1000}};
        const QByteArray bytes = Printout::struk(in);
        // Ü appears as the two UTF-8 bytes C3 9C.
        QVERIFY(bytes.contains("Kopi \xC3\x9C\n1  X Rp. 2,500                 Rp. 2,500\n"
                               "Teh\n3  X Rp. 1,000                 Rp. 3,000\n"));
        QVERIFY(bytes.endsWith(QByteArray(kDashes + kTrailer)));
        // 0xFA occurs once, in the trailer, so the trailer was appended as raw bytes after the
        // text was encoded.
        QCOMPARE(bytes.count('\xFA'), 1);
        QVERIFY(!bytes.contains("\xC3\xBA")); // never the UTF-8 form of U+00FA
        // Lines end with a bare newline, never CRLF.
        QVERIFY(!bytes.contains('\r'));
    }

    void backendTextsCannotDriveThePrinter() {
        // An ESC/POS command hidden in a name, a sale number or a cashier id would cut the
        // paper or open the drawer; it prints as spaces instead.
        Printout::StrukInput in = exampleSale();
        in.noTransaksi = QStringLiteral("TRX/1") + QChar(0x1B) + QStringLiteral("p");
        in.userId = QStringLiteral("kasir") + QChar(0x1D) + QStringLiteral("V");
        // Trace: Kopi, then 0x1B becomes a space, p stays, and the C1 character 0x9B becomes a
        // space, giving "Kopi p ".
        in.lines = {{QStringLiteral("Kopi") + QChar(0x1B) + QChar(0x70) + QChar(0x9B), 1, 2500}};
        const QByteArray bytes = Printout::struk(in);
        QVERIFY(bytes.contains("Bon : TRX/1 p"));
        QVERIFY(bytes.contains("Kasir : kasir V"));
        QVERIFY(bytes.contains("\nKopi p \n"));
        // The trailer is cut off before the check because its own bytes would otherwise match.
        const QByteArray text = bytes.left(bytes.size() - kTrailer.size());
        QVERIFY(!text.contains('\x1B'));
        QVERIFY(!text.contains('\x1D'));
        // The opening balance printout applies the same replacement to the cashier id.
        QVERIFY(Printout::saldoAwal(SaldoKasirModel{}, QStringLiteral("a") + QChar(0x1B) + QStringLiteral("b"))
                    .contains("a b"));
    }

    // autoFormatFaktur right-aligns a value in 28 columns, which after a 12-character label ends
    // at column 40. A longer value moves to its own line, right-aligned to 40, and one wider than
    // 40 is kept whole.
    void valueLines_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << "Rp. 0" << QString(23, QLatin1Char(' ')) + "Rp. 0\n";
        QTest::newRow("exactly 28") << QString(28, QLatin1Char('9')) << QString(28, QLatin1Char('9')) + "\n";
        // An empty value still fills the 28-column field with spaces.
        QTest::newRow("empty") << "" << QString(28, QLatin1Char(' ')) + "\n";
        // Too wide for the value column: own line, right-aligned to column 40.
        QTest::newRow("29 wide") << "Rp. 9,223,372,036,854,775,807"
                                 << "\n           Rp. 9,223,372,036,854,775,807\n";
        QTest::newRow("wider than the paper") << QString(45, QLatin1Char('x'))
                                              << "\n" + QString(45, QLatin1Char('x')) + "\n";
    }
    void valueLines() {
        QFETCH(QString, value);
        QFETCH(QString, text);
        QCOMPARE(Printout::autoFormatFaktur(value), text);
    }

    void wideAmountStillPrints() {
        Printout::StrukInput in = exampleSale();
        in.lines = {};
        in.total = 9.2e18;
        in.kembalian = 0;
        // strukText returns the receipt as text without the trailer, which is why it ends on the
        // dashes line.
        const QString text = Printout::strukText(in);
        // The Subtotal value is 29 characters wide, so it drops below its label as
        // autoFormatFaktur lays out.
        QVERIFY(text.contains("Subtotal   :\n           Rp. 9,223,372,036,854,775,807\n"));
        QVERIFY(text.endsWith(QString(40, QLatin1Char('-')) + "\n"));
    }

    void openingBalancePrintout() {
        // Drawer printouts group thousands with dots, unlike the commas on the receipt, and close
        // with a line of equals signs.
        const QByteArray expected = "----------BON SALDO AWAL KASIR----------\n" + kDashes +
                                    kWhoAndWhen + kDashes + kCounts + kDashes +
                                    "Jumlah     :                   1.201.500\n" + kEquals +
                                    kTrailer;
        QCOMPARE(Printout::saldoAwal(counted(), QStringLiteral("kasir01")), expected);
    }

    void closingBalancePrintout() {
        SaldoKasirModel m = counted();
        m.cash = 1000000;
        m.debit = 50000;
        m.card = 150000;
        // The difference keeps its sign and prints as -1.500, unlike the receipt's change.
        m.selisih = -1500;
        const QByteArray head = "----------BON SALDO AKHIR KASIR---------\n" + kDashes +
                                kWhoAndWhen + kDashes + kCounts + kDashes +
                                "Fisik      :                   1.201.500\n";
        QCOMPARE(Printout::saldoAkhir(m, QStringLiteral("kasir01")),
                 head +
                     "Tunai      :                   1.000.000\n"
                     "Debit      :                      50.000\n"
                     "Kredit     :                     150.000\n" +
                     kEquals + "Selisih    :                      -1.500\n" + kEquals + kTrailer);
        // A figure the backend left out prints as "-" rather than a made-up zero.
        m.card.reset();
        m.selisih.reset();
        QCOMPARE(Printout::saldoAkhir(m, QStringLiteral("kasir01")),
                 head +
                     "Tunai      :                   1.000.000\n"
                     "Debit      :                      50.000\n"
                     "Kredit     :                           -\n" +
                     kEquals + "Selisih    :                           -\n" + kEquals + kTrailer);
    }

    // Only the heading differs between adding and taking cash; the amount is printed exactly as
    // passed, commas included, and not reformatted with dots.
    void cashPrintouts_data() {
        QTest::addColumn<bool>("isTambah");
        QTest::addColumn<QByteArray>("heading");
        QTest::newRow("tambah") << true << QByteArray("============ TAMBAH UANG KAS ===========\n");
        QTest::newRow("ambil") << false << QByteArray("============= AMBIL UANG KAS ===========\n");
    }
    void cashPrintouts() {
        QFETCH(bool, isTambah);
        QFETCH(QByteArray, heading);
        const QByteArray expected = heading + kDashes + kWhoAndWhen +
                                    "Jumlah     :                      50,000\n" + kDashes + kTrailer;
        QCOMPARE(Printout::uangKas(isTambah, QStringLiteral("50,000"), QStringLiteral("kasir01")),
                 expected);
    }
};

QTEST_GUILESS_MAIN(TestPrintout)
#include "test_printout.moc"
