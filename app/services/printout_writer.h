#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

// Puts printouts into the user's documents folder and hands them to the operating system:
// the default handler prints a text file at the counter, or shows an image.
namespace PrintoutWriter {

// The file name part taken from a sale number. The sale number comes from the backend, so
// anything that could step out of the documents folder or break a file name becomes "-":
// "/", "\", ":", the characters Windows refuses (<>"|?*), control characters, "..", and a
// leading ".".
QString fileStem(const QString& noTransaksi);

// Writes the bytes to "<documents>/<fileName>", replacing any earlier file, and returns the
// path; nothing when the folder is missing or the write fails.
std::optional<QString> write(const QString& fileName, const QByteArray& bytes);

// A drawer printout under its fixed name: write, then open with the default handler.
bool printFaktur(const QString& fileName, const QByteArray& bytes);

// The sales receipt "<sale number>.txt": write, open, then the bar "Cetak Struk Berhasil".
bool printStruk(QObject* screen, const QString& noTransaksi, const QByteArray& bytes);

// The receipt image "<sale number>.png": write, then share it (with the bar "Download
// Struk Berhasil") or open it (no bar).
bool saveImage(QObject* screen, const QByteArray& png, const QString& noTransaksi, bool share);

} // namespace PrintoutWriter
