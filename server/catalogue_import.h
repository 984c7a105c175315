#pragma once

#include "store.h"

#include <istream>
#include <string>
#include <vector>

namespace kartimba {

// Column order of an item CSV file (a header line naming them is optional):
inline constexpr const char* kItemCsvColumns =
    "barcode,kode_barang,nama_barang,harga_jual,harga_beli,disc_rp,disc_jual,harga_disc,qty,"
    "kode_satuan,kode_sub_kategori,kode_supplier,gambar";

// Thrown for the first bad row; line is 1-based and counts physical lines of the file.
class CsvRowError : public std::runtime_error {
public:
    CsvRowError(std::size_t line, const std::string& what)
        : std::runtime_error("baris " + std::to_string(line) + ": " + what), line_(line) {}
    std::size_t line() const { return line_; }

private:
    std::size_t line_;
};

// Reads the whole file first, so a bad row stops the import before anything is written.
// Fields may be quoted ("a, b" and "" for a quote) as spreadsheets write them.
std::vector<ImportedItem> parseItemCsv(std::istream& in);

} // namespace kartimba
