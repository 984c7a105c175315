#pragma once

#include "domain/entities/saldo_kasir_model.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

// The 40-column text printouts. Every function here is pure apart from the clock (date and
// time lines), so each printout can be checked byte for byte.
namespace Printout {

inline constexpr int kWidth = 40;
inline constexpr int kValueWidth = 28;

inline constexpr QLatin1StringView kSaldoAwalFile{"faktur-saldo-awal.txt"};
inline constexpr QLatin1StringView kSaldoAkhirFile{"faktur-saldo-akhir.txt"};
inline constexpr QLatin1StringView kTambahKasFile{"faktur-tambah-kas-kasir.txt"};
inline constexpr QLatin1StringView kAmbilKasFile{"faktur-ambil-kas-kasir.txt"};

// The value after a 12-character label, right-aligned in 28 columns, with its line feed.
// A value too wide for those columns moves to a line of its own under the label, right-
// aligned to column 40 when it fits there, so the amount never runs into the label.
QString autoFormatFaktur(const QString& value);

// One item line without its line feed: quantity padded to 3, "X ", unit price, fill, total.
QString autoFormatBarang(const QString& qty, const QString& price, const QString& total);

// Paper cut and cash-drawer pulse (ESC/POS), the raw bytes that end every printout.
QByteArray printerTrailer();

// The file contents: the text as UTF-8, then the printer trailer.
QByteArray withTrailer(const QString& text);

// One line of the sales receipt.
struct StrukLine {
    QString name;
    qint64 qty = 0;
    double hargaDiskon = 0; // unit price after the item's discount
};

struct StrukInput {
    QString noTransaksi;
    QString userId;
    QList<StrukLine> lines;
    double total = 0;
    qint64 potongan = 0;
    double kembalian = 0;
};

// The sales receipt text (without the trailer).
QString strukText(const StrukInput& input);
// The sales receipt file contents.
QByteArray struk(const StrukInput& input);

// Balance printouts: counts and amounts from the record, date, time and cashier as of now.
// A closing figure the backend did not send prints as "-".
QByteArray saldoAwal(const SaldoKasirModel& record, const QString& userId);
QByteArray saldoAkhir(const SaldoKasirModel& record, const QString& userId);

// Cash in/out printout; amountText is already grouped ("50,000").
QByteArray uangKas(bool isTambah, const QString& amountText, const QString& userId);

} // namespace Printout
