/*
 * Parses items from JSON with a streaming StrictJsonReader and holds each item as shared,
 * immutable Data. fromJson sends each known member to a typed reader, skips unknown ones, and
 * refuses the object unless all thirteen keys were seen; listItemModelFromJson applies it to every
 * array element. Equality and qHash use the same eight fields.
 */
#include "domain/entities/item_models.h"

#include "domain/entities/strict_json_reader.h"
#include "services/exceptions.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// The thirteen keys, one bit each.
enum Key : unsigned {
    // Each key owns one bit so the seen keys OR into one mask; kAll = (1 << 13) - 1 = 8191, all
    // thirteen bits.
    kBarcode = 1u << 0,
    kDiscJual = 1u << 1,
    kDiscRp = 1u << 2,
    kGambar = 1u << 3,
    kHargaBeli = 1u << 4,
    kHargaDisc = 1u << 5,
    kHargaJual = 1u << 6,
    kKodeBarang = 1u << 7,
    kNamaBarang = 1u << 8,
    kKodeSatuan = 1u << 9,
    kKodeSubKategori = 1u << 10,
    kKodeSupplier = 1u << 11,
    kQty = 1u << 12,
    kAll = (1u << 13) - 1,
};

struct KeyName {
    const char* name;
    qsizetype size;
    Key key;
};

// Each size must equal its name's length, or that key never matches and is always reported
// missing; the order decides which missing key is named first.
constexpr KeyName kKeys[] = {
    {"barcode", 7, kBarcode},
    {"disc_jual", 9, kDiscJual},
    {"disc_rp", 7, kDiscRp},
    {"gambar", 6, kGambar},
    {"harga_beli", 10, kHargaBeli},
    {"harga_disc", 10, kHargaDisc},
    {"harga_jual", 10, kHargaJual},
    {"kode_barang", 11, kKodeBarang},
    {"nama_barang", 11, kNamaBarang},
    {"kode_satuan", 11, kKodeSatuan},
    {"kode_sub_kategori", 17, kKodeSubKategori},
    {"kode_supplier", 13, kKodeSupplier},
    {"qty", 3, kQty},
};

// Compares raw bytes against each name; an unknown name gives 0, which no case matches.
unsigned keyOf(QByteArrayView name) {
    for (const KeyName& k : kKeys)
        if (k.size == name.size() && std::memcmp(k.name, name.data(), k.size) == 0)
            return k.key;
    return 0;
}

// Always throws, e.g. ItemModels: "qty" is missing for refuse("qty", "is missing").
[[noreturn]] void refuse(const char* key, const char* why) {
    throw ParseError(QStringLiteral("ItemModels: \"") + QString::fromLatin1(key) +
                     QStringLiteral("\" ") + QString::fromLatin1(why));
}

// Only a JSON string is accepted; null under a text key is refused.
QString readText(StrictJsonReader& reader, const char* key) {
    if (reader.peek() != StrictJsonReader::Kind::String)
        refuse(key, "is not a text");
    return reader.readString();
}

// Needs a number the reader marks integral whose whole text fits qint64; 9223372036854775808 fails
// in from_chars and is reported as out of range.
qint64 readInteger(StrictJsonReader& reader, const char* key) {
    if (reader.peek() != StrictJsonReader::Kind::Number)
        refuse(key, "is not an integer");
    const StrictJsonReader::Number number = reader.readNumber();
    if (!number.integral)
        refuse(key, "is not an integer");
    qint64 value = 0;
    const char* first = number.text.data();
    const char* last = first + number.text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last)
        refuse(key, "is out of range");
    return value;
}

// A decimal number as text: optional sign, digits with an optional point, optional exponent.
bool parseDecimal(QByteArrayView text, double& value) {
    // Drops one leading '+', which from_chars rejects, unless '-' follows: "+2.5" becomes "2.5",
    // while "+-1" is kept and then fails.
    if (!text.isEmpty() && text.front() == '+' && text.size() > 1 && text[1] != '-')
        text = text.sliced(1);
    if (text.isEmpty())
        return false;
    // from_chars would also take "inf", "nan" and hexadecimal digits: allow only decimals.
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    const char* first = text.data();
    const char* last = first + text.size();
    // The end check rejects "1.5.2", where parsing stops at the second point, instead of reading
    // it as 1.5.
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    return error == std::errc() && end == last && std::isfinite(value);
}

// Takes a JSON number or a text holding a decimal, trimmed first, so " 12.5 " gives 12.5;
// fractions are allowed here, unlike the integer keys.
double readDiscJual(StrictJsonReader& reader) {
    double value = 0;
    switch (reader.peek()) {
    case StrictJsonReader::Kind::Number:
        if (!parseDecimal(reader.readNumber().text, value))
            refuse("disc_jual", "is not a number");
        return value;
    case StrictJsonReader::Kind::String:
        if (!parseDecimal(reader.readString().trimmed().toUtf8(), value))
            refuse("disc_jual", "is not a number");
        return value;
    default:
        refuse("disc_jual", "is not a number");
    }
}
} // namespace

// Every default-made item shares one empty Data built on first use, so empty items allocate
// nothing more.
ItemModels::ItemModels() {
    static const std::shared_ptr<const Data> empty = std::make_shared<const Data>();
    d = empty;
}

ItemModels::ItemModels(QString barcode, double discJual, qint64 discRp, QString gambar,
                       qint64 hargaBeli, qint64 hargaDisc, qint64 hargaJual, QString kodeBarang,
                       QString namaBarang, QString kodeSatuan, QString kodeSubKategori,
                       QString kodeSupplier, qint64 qty)
    : d(std::make_shared<const Data>(
          Data{std::move(barcode), discJual, discRp, std::move(gambar), hargaBeli, hargaDisc,
               hargaJual, std::move(kodeBarang), std::move(namaBarang), std::move(kodeSatuan),
               std::move(kodeSubKategori), std::move(kodeSupplier), qty})) {}

ItemModels ItemModels::fromJson(StrictJsonReader& reader) {
    if (reader.peek() != StrictJsonReader::Kind::Object)
        throw ParseError(QStringLiteral("ItemModels: not a JSON object"));
    // Data stays private and mutable while reading, so a refused object never becomes an item.
    auto data = std::make_shared<Data>();
    unsigned seen = 0;
    QByteArrayView name;
    QByteArray decodedName;
    reader.beginObject();
    while (reader.nextKeyRaw(name, decodedName)) {
        const unsigned key = keyOf(name);
        // An unknown name adds 0; a repeated key sets the same bit again and its later value
        // replaces the earlier one.
        seen |= key;
        switch (key) {
        case kBarcode:
            data->barcode = readText(reader, "barcode");
            break;
        case kDiscJual:
            data->discJual = readDiscJual(reader);
            break;
        case kDiscRp:
            data->discRp = readInteger(reader, "disc_rp");
            break;
        case kGambar:
            data->gambar = readText(reader, "gambar");
            break;
        case kHargaBeli:
            data->hargaBeli = readInteger(reader, "harga_beli");
            break;
        case kHargaDisc:
            data->hargaDisc = readInteger(reader, "harga_disc");
            break;
        case kHargaJual:
            data->hargaJual = readInteger(reader, "harga_jual");
            break;
        case kKodeBarang:
            data->kodeBarang = readText(reader, "kode_barang");
            break;
        case kNamaBarang:
            data->namaBarang = readText(reader, "nama_barang");
            break;
        case kKodeSatuan:
            data->kodeSatuan = readText(reader, "kode_satuan");
            break;
        case kKodeSubKategori:
            data->kodeSubKategori = readText(reader, "kode_sub_kategori");
            break;
        case kKodeSupplier:
            data->kodeSupplier = readText(reader, "kode_supplier");
            break;
        case kQty:
            data->qty = readInteger(reader, "qty");
            break;
        default:
            reader.skipValue(); // members we do not know are ignored
            break;
        }
    }
    // Names the first missing key in table order: lacking gambar and qty, the error names gambar.
    if (seen != kAll) {
        for (const KeyName& k : kKeys)
            if (!(seen & k.key))
                refuse(k.name, "is missing");
    }
    return ItemModels(std::shared_ptr<const Data>(std::move(data)));
}

ItemModels ItemModels::fromJson(QByteArrayView objectJson) {
    StrictJsonReader reader(objectJson);
    ItemModels item = fromJson(reader);
    reader.expectEnd();
    return item;
}

// An empty array gives an empty list; one element that is not a complete item object refuses the
// whole list.
QList<ItemModels> listItemModelFromJson(QByteArrayView arrayJson) {
    StrictJsonReader reader(arrayJson);
    if (reader.peek() != StrictJsonReader::Kind::Array)
        throw ParseError(QStringLiteral("item list: not a JSON array"));
    QList<ItemModels> items;
    reader.beginArray();
    while (reader.hasNextElement())
        items.append(ItemModels::fromJson(reader));
    reader.expectEnd();
    return items;
}

// Only qty changes; the source item's shared Data stays untouched.
ItemModels ItemModels::copyWith(qint64 qty) const {
    Data copy = *d;
    copy.qty = qty;
    return ItemModels(std::make_shared<const Data>(std::move(copy)));
}

bool ItemModels::operator==(const ItemModels& other) const {
    if (d == other.d)
        return true;
    const Data& a = *d;
    const Data& b = *other.d;
    // Only eight fields count: qty, gambar, kodeSatuan, kodeSubKategori and kodeSupplier are
    // ignored, so an item equals its copyWith result.
    return a.kodeBarang == b.kodeBarang && a.barcode == b.barcode && a.namaBarang == b.namaBarang &&
           a.discRp == b.discRp && a.discJual == b.discJual && a.hargaJual == b.hargaJual &&
           a.hargaBeli == b.hargaBeli && a.hargaDisc == b.hargaDisc;
}

size_t qHash(const ItemModels& item, size_t seed) noexcept {
    // 0.0 and -0.0 compare equal, so they must hash alike.
    const double discJual = item.discJual() == 0 ? 0.0 : item.discJual();
    // Hashes exactly the fields operator== compares; the two lists must change together.
    return qHashMulti(seed, item.kodeBarang(), item.barcode(), item.namaBarang(), item.discRp(),
                      discJual, item.hargaJual(), item.hargaBeli(), item.hargaDisc());
}

QString ItemModels::realText(double value) {
    char buffer[64];
    // Fixed notation for zero and magnitudes from 1e-6 to below 1e21, scientific otherwise;
    // without a precision, to_chars writes the shortest text that reads back exactly.
    const bool plain = value == 0 || (std::fabs(value) >= 1e-6 && std::fabs(value) < 1e21);
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value,
                      plain ? std::chars_format::fixed : std::chars_format::scientific);
    QByteArray text(buffer, static_cast<qsizetype>(result.ptr - buffer));
    if (!std::isfinite(value))
        return QString::fromLatin1(text);
    const qsizetype exponent = text.indexOf('e');
    const qsizetype mantissaEnd = exponent < 0 ? text.size() : exponent;
    // Adds ".0" when the mantissa has no point: 5 becomes 5.0 and 1e+21 becomes 1.0e+21, while 0.5
    // is kept; non-finite values left earlier and get none.
    if (text.left(mantissaEnd).indexOf('.') < 0)
        text.insert(mantissaEnd, ".0");
    return QString::fromLatin1(text);
}

QString ItemModels::toString() const {
    const Data& x = *d;
    const QString discRp = QString::number(x.discRp);
    const QString sep = QStringLiteral(", ");
    // discJual goes through realText, so a discount of 10 shows as 10.0.
    return QStringLiteral("ItemModels(") + x.kodeBarang + sep + x.barcode + sep + x.namaBarang +
           sep + discRp + sep + realText(x.discJual) + sep + discRp + sep +
           QString::number(x.hargaJual) + sep + QString::number(x.hargaBeli) + sep +
           QString::number(x.hargaDisc) + QLatin1Char(')');
}
