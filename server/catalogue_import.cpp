/*
 * Turns an item CSV stream into a list of checked ImportedItem records, or stops at the first bad
 * row with a CsvRowError that carries its physical line number. readRecord splits one record,
 * follows a quoted field across line breaks and advances the line counter it shares with
 * parseItemCsv. parseItemCsv skips blank lines and an optional leading header, requires 13
 * columns, rejects NUL bytes and repeated barcodes, and converts the numeric columns through
 * wholeNumber and decimal. Nothing is returned until every row has passed, so the caller gets all
 * items or an exception.
 */
#include "catalogue_import.h"

#include "json_input.h"

#include <charconv>
#include <cmath>
#include <set>

namespace kartimba {

namespace {

// Splits one record; a quoted field may span lines, so it reads more lines when needed.
bool readRecord(std::istream& in, std::vector<std::string>& fields, std::size_t& line)
{
    // A false return leaves fields empty.
    fields.clear();
    std::string text;
    if (!std::getline(in, text))
        return false;
    ++line;
    // line keeps counting the continuation lines a quoted field pulls in, while firstLine stays on
    // the record's first line so an unclosed quote is reported where it opened.
    const std::size_t firstLine = line;
    std::string field;
    bool quoted = false, wasQuoted = false;
    for (std::size_t i = 0;; ++i) {
        // When a quoted field runs past the end of the text, the next physical line is appended
        // with the '\n' that getline dropped, so `"a` followed by `b"` gives the single field
        // "a\nb".
        if (i == text.size()) {
            if (quoted) {
                std::string more;
                if (!std::getline(in, more))
                    throw CsvRowError(firstLine, "tanda kutip tidak ditutup");
                ++line;
                text += '\n';
                text += more;
            } else {
                break;
            }
        }
        if (i >= text.size())
            break;
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                // A doubled quote inside quotes is one literal quote. A single quote ends quoting,
                // but any characters after it still join the same field, so `"ab"c` gives abc.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == '"' && field.empty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == ',') {
            fields.push_back(field);
            field.clear();
            wasQuoted = false;
        } else if (c == '\r' && i + 1 == text.size()) {
            // Windows line end
        } else {
            field += c;
        }
    }
    // An empty physical line yields a single empty field, which parseItemCsv treats as a blank
    // line.
    fields.push_back(field);
    return true;
}

std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// from_chars accepts only optional '-' and digits, and the whole trimmed text must be consumed, so
// "12.0", "+5" and "1e3" are rejected. A value beyond int64 sets ec and gets the same message. max
// is kMaxAmount unless the caller passes another limit.
std::int64_t wholeNumber(const std::string& raw, const char* column, std::size_t line,
                         std::int64_t max = input::kMaxAmount)
{
    const std::string s = trim(raw);
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        throw CsvRowError(line, std::string(column) + " harus bilangan bulat, bukan '" + s + "'");
    if (value < 0)
        throw CsvRowError(line, std::string(column) + " tidak boleh negatif");
    if (value > max)
        throw CsvRowError(line, std::string(column) + " terlalu besar (paling banyak " + std::to_string(max) + ")");
    return value;
}

// from_chars accepts forms such as "12.5" or "1e2", and can also produce infinity or NaN. isfinite
// turns those down with the same message as text that is not a number.
double decimal(const std::string& raw, const char* column, std::size_t line)
{
    const std::string s = trim(raw);
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        throw CsvRowError(line, std::string(column) + " harus angka, bukan '" + s + "'");
    if (value < 0)
        throw CsvRowError(line, std::string(column) + " tidak boleh negatif");
    return value;
}

} // namespace

std::vector<ImportedItem> parseItemCsv(std::istream& in)
{
    std::vector<ImportedItem> items;
    std::set<std::string> seen;
    std::vector<std::string> f;
    std::size_t line = 0;
    bool first = true;
    while (true) {
        const std::size_t before = line;
        if (!readRecord(in, f, line))
            break;
        // readRecord may consume several physical lines, so at is the line where the record
        // started, not line.
        const std::size_t at = before + 1;
        if (f.size() == 1 && trim(f[0]).empty())
            continue; // blank line
        // A header is recognised only as the first non-blank record. A later row whose barcode is
        // "barcode" is read as an item.
        if (first && trim(f[0]) == "barcode") {
            first = false;
            continue; // header
        }
        first = false;
        if (f.size() != 13)
            throw CsvRowError(at, "harus 13 kolom (" + std::string(kItemCsvColumns) + "), ada " +
                                      std::to_string(f.size()));
        // PostgreSQL would cut the text at a NUL; refused on SQLite too, for the same books.
        for (std::size_t i = 0; i < f.size(); ++i)
            if (f[i].find('\0') != std::string::npos)
                throw CsvRowError(at, "kolom " + std::to_string(i + 1) + " berisi karakter NUL (kode 0)");
        ImportedItem it;
        it.barcode = trim(f[0]);
        if (it.barcode.empty() || it.barcode.find_first_of(" \t") != std::string::npos)
            throw CsvRowError(at, "barcode kosong atau berisi spasi");
        // seen spans the whole file, so a barcode repeated on any later row is refused on that
        // row.
        if (!seen.insert(it.barcode).second)
            throw CsvRowError(at, "barcode " + it.barcode + " muncul dua kali");
        it.kodeBarang = trim(f[1]);
        it.namaBarang = trim(f[2]);
        if (it.namaBarang.empty())
            throw CsvRowError(at, "nama_barang kosong");
        it.hargaJual = wholeNumber(f[3], "harga_jual", at);
        it.hargaBeli = wholeNumber(f[4], "harga_beli", at);
        it.discRp = wholeNumber(f[5], "disc_rp", at);
        it.discJual = decimal(f[6], "disc_jual", at);
        it.hargaDisc = wholeNumber(f[7], "harga_disc", at);
        // For example, harga_jual 10000 with harga_disc 12000 is refused, and an equal harga_disc
        // is accepted.
        if (it.hargaDisc > it.hargaJual)
            throw CsvRowError(at, "harga_disc lebih besar dari harga_jual");
        // qty has its own upper limit, kMaxQuantity, instead of the price limit.
        it.qty = wholeNumber(f[8], "qty", at, input::kMaxQuantity);
        it.kodeSatuan = trim(f[9]);
        it.kodeSubKategori = trim(f[10]);
        it.kodeSupplier = trim(f[11]);
        it.gambar = trim(f[12]);
        items.push_back(std::move(it));
    }
    return items;
}

} // namespace kartimba
