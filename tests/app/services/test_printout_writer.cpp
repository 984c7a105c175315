/*
 * Tests PrintoutWriter, which saves printout bytes or images into the platform's documents folder
 * and then opens or shares them. TestApp supplies a fake platform that records the documents
 * folder and the opened and shared paths, and a notice presenter that records bars. Each test
 * therefore checks the file on disk together with what the cashier would see. The cases cover file
 * names cleaned from sale numbers, overwriting on reprint, fixed names for drawer printouts, and
 * quiet failure when the folder is missing or a write fails.
 */
#include "test_app.h"

#include "services/printout.h"
#include "services/printout_writer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

namespace {
// Returns an empty array when the file cannot be opened, so a missing file never matches non-empty
// expected content.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestPrintoutWriter : public QObject {
    Q_OBJECT
private slots:
    void receiptIsWrittenOpenedAndAnnounced() {
        TestApp app;
        QObject screen;
        // The first text is longer than the second, so reading back exactly the second proves the
        // file was truncated and not partly overwritten.
        const QByteArray first = "first version, longer\n" + Printout::printerTrailer();
        const QByteArray second = "second\n" + Printout::printerTrailer();
        QVERIFY(PrintoutWriter::printStruk(&screen, QStringLiteral("TRX/2024/1"), first));
        QVERIFY(PrintoutWriter::printStruk(&screen, QStringLiteral("TRX/2024/1"), second));
        const QString path = app.platform->documents + QStringLiteral("/TRX-2024-1.txt");
        // Printing twice leaves one file holding the last text, byte for byte.
        QCOMPARE(readFile(path), second);
        QCOMPARE(QDir(app.platform->documents).entryList(QDir::Files), QStringList{"TRX-2024-1.txt"});
        // Each print opens the file again, so the same path is recorded twice.
        QCOMPARE(app.platform->opened, (QStringList{path, path}));
        QCOMPARE(app.notices->bars.size(), 2);
        QCOMPARE(app.notices->bars.last().text, QStringLiteral("Cetak Struk Berhasil"));
        QCOMPARE(app.notices->bars.last().kind, NoticePresenter::Kind::Success);
        // The bar is tied to the screen object passed to printStruk.
        QCOMPARE(app.notices->bars.last().screen, &screen);
    }

    void saleNumberCannotLeaveTheDocumentsFolder() {
        TestApp app;
        QObject screen;
        // Each ".." pair and each slash becomes one dash, turning ../../x into ----x inside the
        // documents folder.
        QVERIFY(PrintoutWriter::printStruk(&screen, QStringLiteral("../../x"), "struk\n"));
        const QString path = app.platform->documents + QStringLiteral("/----x.txt");
        QCOMPARE(readFile(path), QByteArray("struk\n"));
        QCOMPARE(app.platform->opened, QStringList{path});
        // Nothing was written anywhere else under the test's folder.
        QDirIterator it(QFileInfo(app.platform->documents).absolutePath(), QDir::Files,
                        QDirIterator::Subdirectories);
        QStringList txt;
        while (it.hasNext()) {
            const QString f = it.next();
            if (f.endsWith(QStringLiteral(".txt")))
                txt << f;
        }
        QCOMPARE(txt, QStringList{path});
    }

    // Separators, control characters and characters Windows refuses become dashes, and a ".." pair
    // becomes one dash. A leading dot is replaced, and an empty number gives "-". A Windows device
    // name gets a leading dash only when it is the whole first part, with or without an extension.
    void fileStems_data() {
        QTest::addColumn<QString>("noTransaksi");
        QTest::addColumn<QString>("stem");
        QTest::newRow("slashes") << "TRX/2024/0001" << "TRX-2024-0001";
        QTest::newRow("plain") << "INV.2024.7" << "INV.2024.7";
        QTest::newRow("parent") << "../../x" << "----x";
        QTest::newRow("backslash and drive") << "C:\\Windows\\x" << "C--Windows-x";
        QTest::newRow("control") << QStringLiteral("a\nb\tc") + QChar(0x7F) << "a-b-c-";
        QTest::newRow("leading dot") << ".bashrc" << "-bashrc";
        QTest::newRow("dot run") << "a...b" << "a-.b";
        QTest::newRow("windows refused") << "a<b>c\"d|e?f*g" << "a-b-c-d-e-f-g";
        QTest::newRow("empty") << "" << "-";
        QTest::newRow("windows device name") << "CON" << "-CON";
        QTest::newRow("device name with extension") << "nul.2024" << "-nul.2024";
        QTest::newRow("device name inside is fine") << "TRX/CON/1" << "TRX-CON-1";
    }
    void fileStems() {
        QFETCH(QString, noTransaksi);
        QFETCH(QString, stem);
        QCOMPARE(PrintoutWriter::fileStem(noTransaksi), stem);
    }

    void missingFolderOrFailedWriteStopsQuietly() {
        TestApp app;
        QObject screen;
        // With no documents folder, all three writers return false.
        app.platform->documentsAvailable = false;
        QVERIFY(!PrintoutWriter::printStruk(&screen, QStringLiteral("TRX/1"), "x"));
        QVERIFY(!PrintoutWriter::saveImage(&screen, "png", QStringLiteral("TRX/1"), true));
        QVERIFY(!PrintoutWriter::printFaktur(Printout::kSaldoAwalFile, "x"));

        app.platform->documentsAvailable = true;
        // A folder where the file should go makes the write fail.
        QVERIFY(QDir(app.platform->documents).mkdir(QStringLiteral("TRX-1.txt")));
        QVERIFY(!PrintoutWriter::printStruk(&screen, QStringLiteral("TRX/1"), "x"));

        // Neither kind of failure shows a bar, opens a file or shares anything.
        QVERIFY(app.notices->bars.isEmpty());
        QVERIFY(app.platform->opened.isEmpty());
        QVERIFY(app.platform->shared.isEmpty());
    }

    void imageIsSharedWithABarOrOpenedWithout() {
        TestApp app;
        QObject screen;
        // The explicit length keeps the bytes after the embedded zero bytes.
        const QByteArray png("\x89PNG\r\n\x1a\n\0\0raw", 14);
        const QString path = app.platform->documents + QStringLiteral("/TRX-9.png");
        // With the share flag the image is shared, not opened, and a download bar is shown.
        QVERIFY(PrintoutWriter::saveImage(&screen, png, QStringLiteral("TRX/9"), true));
        QCOMPARE(readFile(path), png);
        QCOMPARE(app.platform->shared, QStringList{path});
        QVERIFY(app.platform->opened.isEmpty());
        QCOMPARE(app.notices->bars.size(), 1);
        QCOMPARE(app.notices->bars.first().text, QStringLiteral("Download Struk Berhasil"));
        QCOMPARE(app.notices->bars.first().screen, &screen);

        // Without the flag the same file is opened instead, and no second bar appears.
        QVERIFY(PrintoutWriter::saveImage(&screen, png, QStringLiteral("TRX/9"), false));
        QCOMPARE(app.platform->opened, QStringList{path});
        QCOMPARE(app.notices->bars.size(), 1);
    }

    void drawerPrintoutsKeepTheirFixedNames() {
        TestApp app;
        const QByteArray bytes = Printout::uangKas(true, QStringLiteral("50,000"), QStringLiteral("kasir01"));
        // printFaktur names the file from the given constant rather than a sale number, and shows
        // no bar.
        QVERIFY(PrintoutWriter::printFaktur(Printout::kTambahKasFile, bytes));
        const QString path = app.platform->documents + QStringLiteral("/faktur-tambah-kas-kasir.txt");
        QCOMPARE(readFile(path), bytes);
        QCOMPARE(app.platform->opened, QStringList{path});
        QVERIFY(app.notices->bars.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPrintoutWriter)
#include "test_printout_writer.moc"
