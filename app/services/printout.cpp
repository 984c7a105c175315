/*
 * Builds the printer texts from fixed 40-column pieces: line pairs a 12-character label with a
 * value aligned by autoFormatFaktur, dashes and equals draw rules, and whoAndWhen and saldoHead
 * supply the shared blocks. Backend texts pass through printable before they are placed. Each
 * public printout assembles its QString, then withTrailer turns it into UTF-8 and appends the
 * printer trailer.
 */
#include "services/printout.h"

#include "resources/r.h"
#include "services/amount_format.h"

#include <cmath>

namespace {

// Each rule is exactly kWidth characters plus its line feed.
QString dashes() { return QString(Printout::kWidth, QLatin1Char('-')) + QLatin1Char('\n'); }
QString equals() { return QString(Printout::kWidth, QLatin1Char('=')) + QLatin1Char('\n'); }

QString line(QLatin1StringView label, const QString& value) {
    // With the 12-character labels used here and a value of up to 28 characters, each line fills
    // exactly 40 columns; for example Jumlah with 50,000 gets 22 spaces of padding.
    return label + Printout::autoFormatFaktur(value);
}

// Whole part of a real amount, truncated towards zero.
qint64 wholePart(double amount) { return AmountFormat::roundHalfAwayFromZero(std::trunc(amount)); }

QString optionalAmount(const std::optional<qint64>& value) {
    return value ? Helper::formatRupiah(*value) : QStringLiteral("-");
}

// Date, time, cashier and till: the same block on every drawer printout.
// Texts that come from the backend (sale number, cashier, item names) go to the printer as
// raw bytes: a control character in them could cut the paper or open the drawer mid-receipt,
// so each one prints as a space.
QString printable(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        // Replaces C0 controls, DEL and the C1 range, so line feeds and tabs inside a name also
        // print as spaces.
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
            c = QLatin1Char(' ');
    }
    return out;
}

QString whoAndWhen(const QString& userId) {
    // The till line always reads KASSA; only the cashier text is filtered.
    return line(QLatin1StringView("Tanggal    :"), R::Utils::getTodayWithMonthName()) +
           line(QLatin1StringView("Jam        :"), R::Utils::getTime()) +
           line(QLatin1StringView("Kasir      :"), printable(userId)) +
           line(QLatin1StringView("Kassa      :"), QStringLiteral("KASSA"));
}

// Lines 1 to 19 of both balance printouts.
QString saldoHead(QLatin1StringView heading, const SaldoKasirModel& r, const QString& userId) {
    const auto count = [](qint64 n) { return QString::number(n); };
    return heading + QLatin1Char('\n') + dashes() + whoAndWhen(userId) + dashes() +
           line(QLatin1StringView("Rp. 100,000:"), count(r.nominal100000)) +
           line(QLatin1StringView("Rp. 75,000 :"), count(r.nominal75000)) +
           line(QLatin1StringView("Rp. 50,000 :"), count(r.nominal50000)) +
           line(QLatin1StringView("Rp. 20,000 :"), count(r.nominal20000)) +
           line(QLatin1StringView("Rp. 10,000 :"), count(r.nominal10000)) +
           line(QLatin1StringView("Rp. 5,000  :"), count(r.nominal5000)) +
           line(QLatin1StringView("Rp. 2,000  :"), count(r.nominal2000)) +
           line(QLatin1StringView("Rp. 1,000  :"), count(r.nominal1000)) +
           line(QLatin1StringView("Rp. 500    :"), count(r.nominal500)) +
           line(QLatin1StringView("Rp. 200    :"), count(r.nominal200)) +
           line(QLatin1StringView("Rp. 100    :"), count(r.nominal100)) + dashes();
}

} // namespace

QString Printout::autoFormatFaktur(const QString& value) {
    // A value of 28 characters or fewer is padded on the left to 28, ending the line at column 40.
    if (value.size() <= kValueWidth)
        return QString(kValueWidth - value.size(), QLatin1Char(' ')) + value + QLatin1Char('\n');
    // A longer value starts a new line; for example a 30-character value gets 10 spaces, and one
    // of 40 or more gets none and is printed whole.
    const qsizetype pad = value.size() < kWidth ? kWidth - value.size() : 0;
    return QLatin1Char('\n') + QString(pad, QLatin1Char(' ')) + value + QLatin1Char('\n');
}

QString Printout::autoFormatBarang(const QString& qty, const QString& price, const QString& total) {
    const QString head = qty.leftJustified(3, QLatin1Char(' ')) + QStringLiteral("X ") + price;
    // Example: qty 2, price 15,000 and total 30,000 give a head of 11 characters and 23 spaces of
    // fill; a head and total wider than 40 together get no fill and run past the width.
    const qsizetype fill = kWidth - (head.size() + total.size());
    return head + QString(fill > 0 ? fill : 0, QLatin1Char(' ')) + total;
}

QByteArray Printout::printerTrailer() {
    // Brace-initialised without a terminating NUL, so sizeof counts exactly the listed bytes.
    static const char bytes[] = {'\x1D', '\x56', '\x41', '\x0A', '\x1B',
                                 '\x70', '\x20', '\x19', '\xFA', '\x0A'};
    return QByteArray(bytes, sizeof bytes);
}

QByteArray Printout::withTrailer(const QString& text) { return text.toUtf8() + printerTrailer(); }

QString Printout::strukText(const StrukInput& in) {
    QString text;
    text += QStringLiteral("               KARTIMBA POS             \n");
    text += QStringLiteral("          Jalan Kenari 9, Serang        \n");
    text += QStringLiteral("          NPWP: 5061730048261974        \n");
    text += dashes();
    // The Bon and Kasir lines end in 25 fixed spaces and are not fitted to kWidth.
    text += QStringLiteral("Bon : ") + printable(in.noTransaksi) + QString(25, QLatin1Char(' ')) + QLatin1Char('\n');
    text += QStringLiteral("Kasir : ") + printable(in.userId) + QString(25, QLatin1Char(' ')) + QLatin1Char('\n');
    text += dashes();
    for (const StrukLine& item : in.lines) {
        text += printable(item.name) + QLatin1Char('\n');
        // Line totals are quantity times discounted unit price in double arithmetic, formatted by
        // AmountFormat::rupiah rather than Helper::formatRupiah.
        text += autoFormatBarang(QString::number(item.qty), AmountFormat::rupiah(item.hargaDiskon),
                                 AmountFormat::rupiah(static_cast<double>(item.qty) * item.hargaDiskon)) +
                QLatin1Char('\n');
    }
    text += QString(kWidth, QLatin1Char(' ')) + QLatin1Char('\n');
    // Subtotal drops the fraction of the total, for example 50000.75 becomes 50000, and the
    // discount is taken from that whole figure.
    const qint64 subtotal = wholePart(in.total);
    const double afterDiscount = static_cast<double>(subtotal) - static_cast<double>(in.potongan);
    text += line(QLatin1StringView("Subtotal   :"), AmountFormat::rupiah(static_cast<double>(subtotal)));
    text += line(QLatin1StringView("Potongan   :"), AmountFormat::rupiah(static_cast<double>(in.potongan)));
    text += line(QLatin1StringView("Total      :"), AmountFormat::rupiah(afterDiscount));
    // The paid amount is rebuilt as total after discount plus change; with subtotal 50000,
    // discount 5000 and change 5000 this prints Total 45000, Bayar 50000 and Kembali 5000.
    text += line(QLatin1StringView("Bayar      :"), AmountFormat::rupiah(afterDiscount + in.kembalian));
    text += line(QLatin1StringView("Kembali    :"),
                 AmountFormat::rupiah(std::fabs(static_cast<double>(wholePart(in.kembalian)))));
    text += dashes();
    return text;
}

QByteArray Printout::struk(const StrukInput& input) { return withTrailer(strukText(input)); }

QByteArray Printout::saldoAwal(const SaldoKasirModel& record, const QString& userId) {
    const QString text = saldoHead(QLatin1StringView("----------BON SALDO AWAL KASIR----------"),
                                   record, userId) +
                         line(QLatin1StringView("Jumlah     :"), Helper::formatRupiah(record.total)) +
                         equals();
    return withTrailer(text);
}

QByteArray Printout::saldoAkhir(const SaldoKasirModel& record, const QString& userId) {
    // Fisik is the record's total; Tunai, Debit, Kredit and Selisih print - when the record holds
    // no value.
    const QString text = saldoHead(QLatin1StringView("----------BON SALDO AKHIR KASIR---------"),
                                   record, userId) +
                         line(QLatin1StringView("Fisik      :"), Helper::formatRupiah(record.total)) +
                         line(QLatin1StringView("Tunai      :"), optionalAmount(record.cash)) +
                         line(QLatin1StringView("Debit      :"), optionalAmount(record.debit)) +
                         line(QLatin1StringView("Kredit     :"), optionalAmount(record.card)) +
                         equals() +
                         line(QLatin1StringView("Selisih    :"), optionalAmount(record.selisih)) +
                         equals();
    return withTrailer(text);
}

QByteArray Printout::uangKas(bool isTambah, const QString& amountText, const QString& userId) {
    const QString heading = isTambah ? QStringLiteral("============ TAMBAH UANG KAS ===========")
                                     : QStringLiteral("============= AMBIL UANG KAS ===========");
    // Unlike the balance printouts, this one closes with a dashed rule and prints the amount text
    // exactly as given.
    const QString text = heading + QLatin1Char('\n') + dashes() + whoAndWhen(userId) +
                         line(QLatin1StringView("Jumlah     :"), amountText) + dashes();
    return withTrailer(text);
}
