/*
 * Turns a sale number from the backend into a file name, writes printout bytes into the documents
 * folder and then passes the file to the platform to open or share. printStruk and saveImage build
 * "<stem>.txt" or "<stem>.png" through fileStem and then go through write (printStruk by way of
 * printFaktur). A toast appears only after the file exists. Each failure in write logs one
 * diagnostic line and returns nothing, so the callers return false and show no toast.
 */
#include "services/printout_writer.h"

#include "resources/r.h"
#include "services/diagnostics.h"
#include "services/platform_services.h"

#include <QRegularExpression>
#include <QSaveFile>

QString PrintoutWriter::fileStem(const QString& noTransaksi) {
    static const QString refused = QStringLiteral("/\\:<>\"|?*");
    QString stem;
    stem.reserve(noTransaksi.size());
    for (const QChar c : noTransaksi) {
        // Characters below 0x20 and DEL become "-", so "A\tB" gives "A-B".
        const bool control = c.unicode() < 0x20 || c.unicode() == 0x7F;
        stem += control || refused.contains(c) ? QLatin1Char('-') : c;
    }
    // Non-overlapping replacement leaves no ".." behind: a run of dots keeps at most one.
    stem.replace(QStringLiteral(".."), QStringLiteral("-"));
    // A run of three dots becomes "-." after the replace above, so a dot can still lead, as in
    // ".x", which this turns into "-x".
    if (stem.startsWith(QLatin1Char('.')))
        stem[0] = QLatin1Char('-');
    // An empty sale number would otherwise give a bare ".txt" file name.
    if (stem.isEmpty())
        stem = QStringLiteral("-");
    // Windows keeps device names (CON, NUL, COM1...) whatever extension follows them.
    static const QRegularExpression device(QStringLiteral("^(con|prn|aux|nul|com[1-9]|lpt[1-9])$"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Only the part before the first dot is matched, so "Con.1" becomes "-Con.1" while "cons" is
    // left alone.
    if (device.match(stem.section(QLatin1Char('.'), 0, 0)).hasMatch())
        stem.prepend(QLatin1Char('-'));
    return stem;
}

std::optional<QString> PrintoutWriter::write(const QString& fileName, const QByteArray& bytes) {
    const std::optional<QString> documents = PlatformServices::current().documentsDirectory();
    if (!documents) {
        Diagnostics::write(QStringLiteral("Printout not written, no documents folder: ") + fileName);
        return std::nullopt;
    }
    const QString path = *documents + QLatin1Char('/') + fileName;
    // Written beside the target and renamed over it, so a failed write never leaves half a
    // printout for the printer.
    QSaveFile file(path);
    // With the fallback off, a folder where the temporary file can't be created makes the write
    // fail instead of writing straight into the target.
    file.setDirectWriteFallback(false);
    // A short write counts as a failure. A file that is never committed is discarded, so the
    // earlier printout stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        Diagnostics::write(QStringLiteral("Printout not written: ") + path);
        return std::nullopt;
    }
    return path;
}

bool PrintoutWriter::printFaktur(const QString& fileName, const QByteArray& bytes) {
    const std::optional<QString> path = write(fileName, bytes);
    if (!path)
        return false;
    // The result of opening is not checked: true means only that the file was written.
    PlatformServices::current().openWithDefaultHandler(*path);
    return true;
}

bool PrintoutWriter::printStruk(QObject* screen, const QString& noTransaksi, const QByteArray& bytes) {
    // A sale number "INV/01" is written as "INV-01.txt".
    if (!printFaktur(fileStem(noTransaksi) + QStringLiteral(".txt"), bytes))
        return false;
    R::Toast::success(screen, QStringLiteral("Cetak Struk Berhasil"));
    return true;
}

bool PrintoutWriter::saveImage(QObject* screen, const QByteArray& png, const QString& noTransaksi,
                               bool share) {
    const std::optional<QString> path = write(fileStem(noTransaksi) + QStringLiteral(".png"), png);
    if (!path)
        return false;
    // Only the share path shows a toast. Opening the image shows nothing more.
    if (share) {
        PlatformServices::current().share(*path);
        R::Toast::success(screen, QStringLiteral("Download Struk Berhasil"));
    } else {
        PlatformServices::current().openWithDefaultHandler(*path);
    }
    return true;
}
