/*
 * Fills an empty store with a fixed demo shop: suppliers, a few hundred items with EAN-13
 * barcodes, three promotions and one cashier login. seedDemo first turns every variant of every
 * catalogue line into an ImportedItem, then adds multi-pack copies of every second item until the
 * list reaches 300, and writes suppliers before the items. Promotions are built afterwards because
 * they find their items by exact name in the generated list. All random draws come from one seeded
 * generator in a fixed order, so reordering the loops or adding a draw changes every later price
 * and stock figure.
 */
#include "demo_seed.h"

#include "ean13.h"

#include <cstdio>
#include <random>
#include <stdexcept>

namespace kartimba {

namespace {

// One product line of the catalogue; each variant pair becomes its own item, named as the line
// name, a space and the variant text, with the number as its harga_jual.
struct Line {
    const char* name;     // product line, e.g. "Indomie Mi Goreng"
    const char* unit;     // kode_satuan
    const char* category; // kode_sub_kategori
    const char* supplier; // kode_supplier
    std::vector<std::pair<const char*, std::int64_t>> variants; // variant text, price
};

// Supplier code and name pairs stored before the items. Every supplier code used in catalogue() is
// listed here; SUP-GGM has no items.
const std::vector<std::pair<const char*, const char*>> kSuppliers = {
    {"SUP-IDF", "PT Indofood Sukses Makmur"}, {"SUP-WGS", "PT Wings Surya"},
    {"SUP-ULV", "PT Unilever Indonesia"},      {"SUP-MYR", "PT Mayora Indah"},
    {"SUP-SSR", "PT Sinar Sosro"},             {"SUP-DAN", "PT Tirta Investama (Danone)"},
    {"SUP-KAP", "PT Santos Jaya Abadi"},       {"SUP-GRG", "PT Garudafood Putra Putri Jaya"},
    {"SUP-SMR", "PT Sinar Mas Agro"},          {"SUP-FFI", "PT Frisian Flag Indonesia"},
    {"SUP-ULT", "PT Ultrajaya Milk Industry"}, {"SUP-GGM", "PT Gudang Garam"},
    {"SUP-KLB", "PT Kalbe Farma"},             {"SUP-PSM", "PT Sugar Group (Gulaku)"},
    {"SUP-BRS", "CV Beras Sumber Tani"},       {"SUP-ABC", "PT ABC President Indonesia"},
};

// Built afresh on each call. The order matters: an item's position decides its codeNo, its BRG
// code and its barcode, and promos in seedDemo look up items by the exact name text written here.
std::vector<Line> catalogue()
{
    return {
        {"Indomie Mi Goreng", "PCS", "MIE", "SUP-IDF", {{"Original 85g", 3500}, {"Rendang 91g", 3700}, {"Aceh 90g", 3700}, {"Cakalang 85g", 3700}, {"Jumbo 127g", 4500}}},
        {"Indomie Kuah", "PCS", "MIE", "SUP-IDF", {{"Ayam Bawang 69g", 3200}, {"Soto Mie 70g", 3200}, {"Kari Ayam 72g", 3300}, {"Ayam Spesial 68g", 3200}, {"Kaldu Udang 70g", 3300}}},
        {"Mie Sedaap", "PCS", "MIE", "SUP-WGS", {{"Goreng 90g", 3400}, {"Soto 75g", 3100}, {"Kari Spesial 72g", 3200}, {"Korean Spicy 87g", 4000}}},
        {"Sarimi Isi 2", "PCS", "MIE", "SUP-IDF", {{"Ayam Kecap 115g", 4200}, {"Soto Koya 115g", 4200}, {"Baso Sapi 115g", 4200}}},
        {"Pop Mie", "CUP", "MIE", "SUP-IDF", {{"Ayam 75g", 5500}, {"Baso 75g", 5500}, {"Goreng Pedas 60g", 5800}}},
        {"Beras Pandan Wangi", "SAK", "BERAS", "SUP-BRS", {{"1kg", 16500}, {"5kg", 79000}, {"10kg", 155000}}},
        {"Beras Setra Ramos", "SAK", "BERAS", "SUP-BRS", {{"5kg", 72000}, {"10kg", 141000}, {"25kg", 345000}}},
        {"Minyak Goreng Bimoli", "PCS", "MINYAK", "SUP-IDF", {{"Pouch 1L", 19500}, {"Pouch 2L", 38000}, {"Botol 1L", 21000}, {"Botol 2L", 41000}}},
        {"Minyak Goreng Filma", "PCS", "MINYAK", "SUP-SMR", {{"Pouch 1L", 18500}, {"Pouch 2L", 36500}}},
        {"Minyak Goreng Sania", "PCS", "MINYAK", "SUP-WGS", {{"Pouch 1L", 18000}, {"Pouch 2L", 35500}}},
        {"Gula Pasir Gulaku", "PCS", "GULA", "SUP-PSM", {{"Premium 1kg", 17500}, {"Tebu 1kg", 16500}, {"500g", 9000}}},
        {"Garam Dapur Refina", "PCS", "BUMBU", "SUP-IDF", {{"250g", 3000}, {"500g", 5000}}},
        {"Kecap Manis Bango", "PCS", "BUMBU", "SUP-ULV", {{"Pouch 220ml", 11500}, {"Pouch 550ml", 24500}, {"Botol 275ml", 16000}, {"Sachet 60ml", 3000}}},
        {"Kecap Manis ABC", "PCS", "BUMBU", "SUP-ABC", {{"Pouch 210ml", 10000}, {"Botol 275ml", 14500}}},
        {"Saus Sambal ABC", "PCS", "BUMBU", "SUP-ABC", {{"Asli 135ml", 8500}, {"Extra Pedas 135ml", 8500}, {"Asli 335ml", 16500}}},
        {"Masako Kaldu", "PCS", "BUMBU", "SUP-IDF", {{"Ayam 100g", 5500}, {"Sapi 100g", 5500}, {"Ayam Sachet 11g", 500}}},
        {"Royco Kaldu", "PCS", "BUMBU", "SUP-ULV", {{"Ayam 100g", 5700}, {"Sapi 100g", 5700}}},
        {"Sasa Penyedap", "PCS", "BUMBU", "SUP-WGS", {{"100g", 6000}, {"250g", 13500}}},
        {"Bumbu Racik Indofood", "PCS", "BUMBU", "SUP-IDF", {{"Nasi Goreng", 2500}, {"Ayam Goreng", 2500}, {"Tempe Goreng", 2500}, {"Sayur Sop", 2500}}},
        {"Tepung Terigu Segitiga Biru", "PCS", "TEPUNG", "SUP-IDF", {{"500g", 7500}, {"1kg", 14000}}},
        {"Tepung Bumbu Sajiku", "PCS", "TEPUNG", "SUP-IDF", {{"Original 80g", 3500}, {"Pedas 80g", 3500}, {"Original 220g", 8500}}},
        {"Kopi Kapal Api Spesial", "PCS", "KOPI", "SUP-KAP", {{"65g", 7000}, {"165g", 15500}, {"380g", 34000}, {"Mix Sachet 25g", 1500}}},
        {"Kopi ABC Susu", "PCS", "KOPI", "SUP-KAP", {{"Sachet 31g", 1500}, {"Renceng 10x31g", 14000}}},
        {"Good Day", "PCS", "KOPI", "SUP-KAP", {{"Cappuccino Sachet 25g", 2000}, {"Mocacinno Sachet 20g", 1800}, {"Freeze Sachet 30g", 2000}}},
        {"Luwak White Koffie", "PCS", "KOPI", "SUP-WGS", {{"Original Sachet 20g", 1500}, {"Less Sugar Sachet 20g", 1500}}},
        {"Teh Celup Sariwangi", "PCS", "TEH", "SUP-ULV", {{"Asli 25s", 7500}, {"Asli 50s", 14000}}},
        {"Teh Celup Sosro", "PCS", "TEH", "SUP-SSR", {{"Melati 25s", 6500}, {"Melati 50s", 12500}}},
        {"Teh Botol Sosro", "BTL", "MINUMAN", "SUP-SSR", {{"Kotak 200ml", 3500}, {"Kotak 250ml", 4000}, {"Botol Kaca 220ml", 4000}, {"PET 450ml", 6000}}},
        {"Fruit Tea Sosro", "BTL", "MINUMAN", "SUP-SSR", {{"Apel 350ml", 5000}, {"Blackcurrant 350ml", 5000}, {"Stroberi 350ml", 5000}}},
        {"Aqua Air Mineral", "BTL", "MINUMAN", "SUP-DAN", {{"330ml", 3000}, {"600ml", 4000}, {"1500ml", 7000}, {"Galon Isi Ulang 19L", 21000}}},
        {"Le Minerale", "BTL", "MINUMAN", "SUP-MYR", {{"330ml", 2800}, {"600ml", 3500}, {"1500ml", 6500}}},
        {"Pocari Sweat", "BTL", "MINUMAN", "SUP-DAN", {{"Botol 350ml", 7500}, {"Botol 500ml", 9500}, {"Kaleng 330ml", 8500}}},
        {"Ultra Milk", "PCS", "SUSU", "SUP-ULT", {{"Coklat 200ml", 6000}, {"Stroberi 200ml", 6000}, {"Full Cream 200ml", 6000}, {"Full Cream 1L", 19500}}},
        {"Susu Kental Manis Frisian Flag", "PCS", "SUSU", "SUP-FFI", {{"Putih Kaleng 370g", 12500}, {"Coklat Kaleng 370g", 12500}, {"Putih Sachet 40g", 1800}}},
        {"Susu Bear Brand", "KLG", "SUSU", "SUP-FFI", {{"189ml", 10500}, {"Gold 140ml", 11000}}},
        {"Dancow Fortigro", "PCS", "SUSU", "SUP-FFI", {{"Full Cream 400g", 52000}, {"Instant Coklat 400g", 50000}, {"Full Cream 800g", 99000}}},
        {"Milo Activ-Go", "PCS", "SUSU", "SUP-FFI", {{"Sachet 22g", 2500}, {"Pouch 300g", 38000}, {"Kotak 180ml", 6000}}},
        {"Roti Tawar Sari Roti", "PCS", "ROTI", "SUP-GRG", {{"Kupas 370g", 17000}, {"Gandum 400g", 19500}, {"Jumbo 600g", 23000}}},
        {"Biskuit Roma Kelapa", "PCS", "SNACK", "SUP-MYR", {{"300g", 10500}, {"Sandwich Coklat 189g", 8500}}},
        {"Biskuit Khong Guan", "KLG", "SNACK", "SUP-MYR", {{"Red Assorted 1.6kg", 105000}, {"Mini Assorted 300g", 28000}}},
        {"Oreo", "PCS", "SNACK", "SUP-MYR", {{"Vanilla 133g", 9500}, {"Coklat 133g", 9500}, {"Strawberry 133g", 9500}}},
        {"Chitato", "PCS", "SNACK", "SUP-IDF", {{"Sapi Panggang 68g", 10500}, {"Keju Supreme 68g", 10500}, {"Ayam Bumbu 68g", 10500}, {"Sapi Panggang 15g", 2500}}},
        {"Qtela Keripik", "PCS", "SNACK", "SUP-IDF", {{"Singkong Original 185g", 14500}, {"Tempe 55g", 7500}, {"Singkong Balado 60g", 7000}}},
        {"Taro Net", "PCS", "SNACK", "SUP-IDF", {{"Seaweed 65g", 7500}, {"BBQ 65g", 7500}}},
        {"Tango Wafer", "PCS", "SNACK", "SUP-MYR", {{"Coklat 163g", 9500}, {"Vanilla 163g", 9500}, {"Cheese 163g", 9500}}},
        {"Beng-Beng", "PCS", "SNACK", "SUP-MYR", {{"Regular 20g", 2500}, {"Share It 9x9.5g", 12000}}},
        {"SilverQueen", "PCS", "SNACK", "SUP-GRG", {{"Cashew 62g", 18500}, {"Almond 62g", 19500}, {"Chunky Bar 95g", 24000}}},
        {"Kacang Garuda", "PCS", "SNACK", "SUP-GRG", {{"Kulit 250g", 16500}, {"Atom 100g", 7000}, {"Rosta 100g", 7500}}},
        {"Permen Kopiko", "PCS", "SNACK", "SUP-MYR", {{"Kantong 150g", 9000}, {"Lollipop 10s", 6500}}},
        {"Sabun Mandi Lifebuoy", "PCS", "SABUN", "SUP-ULV", {{"Batang Merah 85g", 4000}, {"Batang Lemon 85g", 4000}, {"Cair Refill 450ml", 22500}, {"Cair Botol 500ml", 31000}}},
        {"Sabun Mandi Lux", "PCS", "SABUN", "SUP-ULV", {{"Batang Soft Rose 85g", 4200}, {"Cair Refill 450ml", 24000}}},
        {"Sabun Mandi Nuvo", "PCS", "SABUN", "SUP-WGS", {{"Batang Hijau 76g", 3200}, {"Cair Refill 450ml", 18000}}},
        {"Pasta Gigi Pepsodent", "PCS", "GIGI", "SUP-ULV", {{"Pencegah Gigi Berlubang 75g", 6500}, {"Pencegah Gigi Berlubang 190g", 13500}, {"Herbal 190g", 15000}, {"Whitening 190g", 17000}}},
        {"Pasta Gigi Ciptadent", "PCS", "GIGI", "SUP-WGS", {{"Maxi 12 120g", 7000}, {"Maxi 12 190g", 10500}}},
        {"Sikat Gigi Formula", "PCS", "GIGI", "SUP-WGS", {{"Soft Single", 5000}, {"Medium Isi 3", 13500}}},
        {"Sampo Sunsilk", "PCS", "SAMPO", "SUP-ULV", {{"Hitam Berkilau 170ml", 24500}, {"Lurus 170ml", 24500}, {"Hitam Berkilau Sachet 10ml", 1000}}},
        {"Sampo Pantene", "PCS", "SAMPO", "SUP-ULV", {{"Anti Ketombe 170ml", 28500}, {"Total Damage Care 170ml", 28500}}},
        {"Sampo Clear", "PCS", "SAMPO", "SUP-ULV", {{"Men Cool Sport 160ml", 29500}, {"Ice Cool Menthol 160ml", 28000}}},
        {"Deterjen Rinso", "PCS", "DETERJEN", "SUP-ULV", {{"Bubuk 770g", 23000}, {"Cair 750ml", 21500}, {"Bubuk Sachet 42g", 1000}}},
        {"Deterjen So Klin", "PCS", "DETERJEN", "SUP-WGS", {{"Bubuk Softergent 770g", 19500}, {"Cair Pewangi 800ml", 17500}}},
        {"Deterjen Daia", "PCS", "DETERJEN", "SUP-WGS", {{"Bubuk Putih 850g", 18000}, {"Bubuk Bunga 850g", 18000}}},
        {"Sabun Cuci Piring Sunlight", "PCS", "KEBERSIHAN", "SUP-ULV", {{"Jeruk Nipis Pouch 210ml", 4500}, {"Jeruk Nipis Pouch 755ml", 15000}, {"Botol 460ml", 12000}}},
        {"Pewangi Molto", "PCS", "KEBERSIHAN", "SUP-ULV", {{"Pouch Biru 820ml", 17500}, {"Sachet 10ml", 500}}},
        {"Pembersih Lantai Wipol", "PCS", "KEBERSIHAN", "SUP-ULV", {{"Cemara 780ml", 15500}, {"Lemon 780ml", 15500}}},
        {"Tisu Paseo", "PCS", "KEBERSIHAN", "SUP-SMR", {{"Facial 250s", 14500}, {"Toilet Roll 4s", 17000}}},
        {"Obat Nyamuk Baygon", "PCS", "KEBERSIHAN", "SUP-WGS", {{"Bakar 10s", 7500}, {"Semprot 600ml", 38500}}},
        {"Minyak Kayu Putih Cap Lang", "BTL", "KESEHATAN", "SUP-KLB", {{"60ml", 24000}, {"120ml", 45000}}},
        {"Tolak Angin", "PCS", "KESEHATAN", "SUP-KLB", {{"Cair Sachet 15ml", 4000}, {"Cair Isi 5", 19000}}},
        {"Promag", "PCS", "KESEHATAN", "SUP-KLB", {{"Tablet Strip 12", 9500}}},
        {"Bodrex", "PCS", "KESEHATAN", "SUP-KLB", {{"Tablet Strip 10", 5000}, {"Flu dan Batuk Strip 4", 3000}}},
        {"Telur Ayam Negeri", "PCS", "SEGAR", "SUP-BRS", {{"Per Butir", 2200}, {"Rak 10 Butir", 21000}, {"Rak 30 Butir", 60000}}},
        {"Sarden ABC", "KLG", "KALENG", "SUP-ABC", {{"Saus Tomat 155g", 10500}, {"Saus Cabai 155g", 10500}, {"Saus Tomat 425g", 24500}}},
        {"Kornet Pronas", "KLG", "KALENG", "SUP-IDF", {{"Sapi 198g", 24000}, {"Ayam 198g", 21500}}},
        {"Gas LPG Pertamina", "TBG", "ENERGI", "SUP-BRS", {{"Isi Ulang 3kg", 22000}, {"Isi Ulang 5.5kg", 95000}, {"Isi Ulang 12kg", 210000}}},
        {"Korek Api Tokai", "PCS", "ENERGI", "SUP-BRS", {{"Gas", 3000}}},
        {"Baterai ABC Alkaline", "PCS", "ENERGI", "SUP-ABC", {{"AA Isi 2", 12000}, {"AAA Isi 2", 12000}}},
    };
}

} // namespace

// Seeds an empty store and returns the cashier's id and password with the item and promo counts;
// today must be "YYYY-MM-DD" and sets the promo end date.
DemoSeedResult seedDemo(Store& store, const std::string& today)
{
    // Checked before anything is written, so a refused call leaves the store unchanged.
    if (!store.isEmpty())
        throw std::runtime_error("the database already holds users or items; seed-demo only fills an empty database");

    // Seed for the generator that sets buying prices and stock quantities.
    std::mt19937 rng(20240517); // the same demo shop every time
    std::vector<ImportedItem> items;
    // codeNo numbers every item across both loops and is never reused, so BRG codes and barcodes
    // stay distinct; companyNo counts catalogue lines.
    int codeNo = 0;
    int companyNo = 0;
    for (const Line& line : catalogue()) {
        ++companyNo;
        for (const auto& [variant, price] : line.variants) {
            ++codeNo;
            ImportedItem it;
            // 899 is Indonesia's GS1 prefix; then a maker number and an item number.
            char first12[40];
            // Twelve digits: 899, a four-digit maker field from 1000 + (companyNo * 37) % 9000,
            // which stays within 1000..9999, then codeNo padded to five digits. For the first line
            // and first variant: 1 * 37 % 9000 = 37, giving maker 1037 and "899103700001".
            std::snprintf(first12, sizeof first12, "899%04d%05d", 1000 + companyNo * 37 % 9000, codeNo);
            // The check digit makes the thirteenth digit of a valid EAN-13.
            it.barcode = std::string(first12) + ean13CheckDigit(first12);
            char code[40];
            std::snprintf(code, sizeof code, "BRG-%05d", codeNo);
            it.kodeBarang = code;
            it.namaBarang = std::string(line.name) + " " + variant;
            it.hargaJual = price;
            // Buying price is 80 to 90 percent of the selling price, rounded down to a multiple of
            // 50 by integer division. Example: price 3500 with a draw giving 85 yields 3500 * 85 /
            // 100 = 2975, then 2975 / 50 * 50 = 2950.
            it.hargaBeli = price * (80 + static_cast<int>(rng() % 11)) / 100 / 50 * 50;
            // Every ninth item is on a shelf discount, to show harga_disc below harga_jual.
            if (codeNo % 9 == 0) {
                it.discJual = 10.0;
                // Ten percent off, rounded down to whole hundreds. Example: item 9, Indomie Kuah
                // Ayam Spesial 68g at 3200, gets 3200 / 10 = 320, then 300, so harga_disc 2900.
                it.discRp = price / 10 / 100 * 100;
            }
            // Holds the selling price minus the shelf discount.
            it.hargaDisc = price - it.discRp;
            // Stock between 20 and 200, one draw per item.
            it.qty = 20 + static_cast<int>(rng() % 181);
            it.kodeSatuan = line.unit;
            it.kodeSubKategori = line.category;
            it.kodeSupplier = line.supplier;
            it.gambar = "";
            items.push_back(std::move(it));
        }
    }
    // Extra packs of the fast movers bring the catalogue to a few hundred lines.
    const std::size_t base = items.size();
    // Copies base items 0, 2, 4 and so on, stopping at 300 items in all or when the base list runs
    // out. Only indexes below base are read, so packs are never copied again.
    for (std::size_t i = 0; i < base && items.size() < 300; i += 2) {
        // Taken as a copy before push_back, so a reallocation of items cannot disturb it.
        ImportedItem pack = items[i];
        ++codeNo;
        char first12[40];
        // The maker field here is 9000 + i % 900. It can equal a field from the first loop, but
        // the five-digit codeNo part still keeps every barcode distinct.
        std::snprintf(first12, sizeof first12, "899%04d%05d", 9000 + static_cast<int>(i % 900), codeNo);
        pack.barcode = std::string(first12) + ean13CheckDigit(first12);
        char code[40];
        std::snprintf(code, sizeof code, "BRG-%05d", codeNo);
        pack.kodeBarang = code;
        // Items under 10000 come in packs of five, dearer ones in packs of two.
        const int count = pack.hargaJual < 10000 ? 5 : 2;
        pack.namaBarang += " (Isi " + std::to_string(count) + ")";
        // Pack price is count times unit price less five percent, rounded down to hundreds.
        // Example: 3500 * 5 * 95 / 100 = 16625, giving 16600.
        pack.hargaJual = pack.hargaJual * count * 95 / 100 / 100 * 100;
        // Buying price is simply count times the unit's buying price, without rounding.
        pack.hargaBeli = pack.hargaBeli * count;
        // Packs never carry a shelf discount, so harga_disc equals harga_jual.
        pack.discRp = 0;
        pack.discJual = 0.0;
        pack.hargaDisc = pack.hargaJual;
        pack.kodeSatuan = "PAK";
        // Packs get 10 to 49 in stock, one more draw each.
        pack.qty = 10 + static_cast<int>(rng() % 40);
        items.push_back(std::move(pack));
    }
    // Suppliers go in first, ahead of the items that refer to them by code.
    for (const auto& [kode, nama] : kSuppliers)
        store.addSupplier(kode, nama);
    store.importItems(items);

    // Linear search for the first item whose full name matches exactly. Pack names carry an " (Isi
    // n)" suffix and never match a base name. A renamed catalogue variant makes this throw, before
    // any promo is written.
    auto barcodeOf = [&](const std::string& name) {
        for (const auto& it : items)
            if (it.namaBarang == name)
                return it.barcode;
        throw std::logic_error("demo item missing: " + name);
    };
    // Valid for ninety days from today.
    std::tm tm{};
    // Parses today into a broken-down time; mktime then normalises the overflowing day, so day 20
    // + 90 = 110 rolls forward into a valid day a few months later, across year ends too. tm_isdst
    // = -1 lets mktime work out daylight saving by itself.
    strptime(today.c_str(), "%Y-%m-%d", &tm);
    tm.tm_mday += 90;
    tm.tm_isdst = -1;
    std::mktime(&tm);
    // Sixteen bytes hold "YYYY-MM-DD" and its terminator.
    char until[16];
    std::strftime(until, sizeof until, "%Y-%m-%d", &tm);

    // Discount promo of 2000 on three packets of noodles plus one tea. listBarang pairs a
    // generated barcode with a quantity, so the promo follows whatever barcodes the loops above
    // produced.
    PromoDefinition sarapan;
    sarapan.id = "PRM-001";
    sarapan.deskripsi = "Paket Sarapan Hemat";
    sarapan.typePromo = "POTONGAN";
    sarapan.type = "BARANG";
    sarapan.valuePromo = 2000;
    sarapan.kuota = 100;
    sarapan.batasKuota = 10;
    sarapan.berlakuPromo = until;
    sarapan.listBarang = {{barcodeOf("Indomie Mi Goreng Original 85g"), 3}, {barcodeOf("Teh Botol Sosro Kotak 250ml"), 1}};

    // Discount promo of 5000 on one oil pouch plus one sugar pack.
    PromoDefinition dapur;
    dapur.id = "PRM-002";
    dapur.deskripsi = "Paket Dapur Bimoli + Gulaku";
    dapur.typePromo = "POTONGAN";
    dapur.type = "BARANG";
    dapur.valuePromo = 5000;
    dapur.kuota = 50;
    dapur.batasKuota = 5;
    dapur.berlakuPromo = until;
    dapur.listBarang = {{barcodeOf("Minyak Goreng Bimoli Pouch 2L"), 1}, {barcodeOf("Gula Pasir Gulaku Premium 1kg"), 1}};

    // Gift promo: buying two of the 165g coffee gives one 500g sugar, listed in listPromo;
    // valuePromo is zero because no money is taken off.
    PromoDefinition kopi;
    kopi.id = "PRM-003";
    kopi.deskripsi = "Beli 2 Kapal Api 165g Gratis Gulaku 500g";
    kopi.typePromo = "HADIAH";
    kopi.type = "BARANG";
    kopi.valuePromo = 0;
    kopi.kuota = 30;
    kopi.batasKuota = 5;
    kopi.berlakuPromo = until;
    kopi.listBarang = {{barcodeOf("Kopi Kapal Api Spesial 165g"), 2}};
    kopi.listPromo = {{barcodeOf("Gula Pasir Gulaku 500g"), 1}};

    // Iterates over pointers so the three definitions are passed without being copied.
    for (const auto* p : {&sarapan, &dapur, &kopi})
        store.addPromo(*p);

    DemoSeedResult result;
    result.userId = "kasir01";
    // The password is drawn fresh on each run and sits outside the seeded generator, so it differs
    // even though the rest of the shop repeats; the caller only gets it back through
    // result.password.
    result.password = crypto::randomPassword(12);
    store.addUser(result.userId, "kasir", result.password);
    result.items = items.size();
    // Matches the three promos added above; it has to be changed along with them.
    result.promos = 3;
    return result;
}

} // namespace kartimba
