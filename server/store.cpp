/*
 * Keeps the shop's books behind Database: sign-in and sessions, the catalogue and stock, sales
 * with their promotions, payments, the cash drawer, and administrative imports. Each public method
 * checks what it can before touching the database, then works inside one db_.read or db_.write
 * callback and reports refusals as ApiError with an HTTP status. changeStock moves stock taken for
 * a basket into a per-cashier reservation; postSale, a stock increment or rollbackIncomplete later
 * draws from it, and voiding a sale puts its goods straight back into stock. Hot statements are
 * prepared per session through the small structs below, each holding the variables it binds.
 */
#include "store.h"

#include "api_error.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <set>

namespace kartimba {

using soci::into;
using soci::use;

namespace {

const char* const kNotFoundItem = "Barang Tidak Ditemukan";
const char* const kNotFoundSale = "Penjualan Tidak Ditemukan";
const char* const kTotalMismatch = "Total Tidak Sesuai";

// Compiler builtins that report overflow instead of wrapping; they return true when the result
// fits, and only then does out hold the real result.
bool checkedMul(long long a, long long b, long long& out) { return !__builtin_mul_overflow(a, b, &out); }
bool checkedAdd(long long a, long long b, long long& out) { return !__builtin_add_overflow(a, b, &out); }

// Kept statements of the hot paths (sign-in check, item lookup, stock moves); each holds the
// variables it binds, so a call only assigns inputs and executes.
struct SessionByHash {
    std::string accessHash, userId;
    long long expires = 0, revoked = 1;
    soci::statement st;
    explicit SessionByHash(soci::session& sql)
        : st((sql.prepare << "SELECT user_id, expires_at, revoked FROM sessions WHERE access_hash = :h",
              use(accessHash), into(userId), into(expires), into(revoked)))
    {
    }
};

struct ItemByBarcode {
    std::string barcode;
    std::string outBarcode, gambar, kodeBarang, namaBarang, kodeSatuan, kodeSubKategori, kodeSupplier;
    double discJual = 0.0;
    long long discRp = 0, hargaBeli = 0, hargaDisc = 0, hargaJual = 0, stock = 0;
    soci::statement st;
    explicit ItemByBarcode(soci::session& sql)
        : st((sql.prepare << "SELECT barcode, disc_jual, disc_rp, gambar, harga_beli, harga_disc, harga_jual,"
                             " kode_barang, nama_barang, kode_satuan, kode_sub_kategori, kode_supplier, stock"
                             " FROM items WHERE barcode = :b",
              use(barcode), into(outBarcode), into(discJual), into(discRp), into(gambar), into(hargaBeli),
              into(hargaDisc), into(hargaJual), into(kodeBarang), into(namaBarang), into(kodeSatuan),
              into(kodeSubKategori), into(kodeSupplier), into(stock)))
    {
    }
};

struct ItemExists {
    std::string barcode;
    long long one = 0;
    soci::statement st;
    explicit ItemExists(soci::session& sql)
        : st((sql.prepare << "SELECT 1 FROM items WHERE barcode = :b", use(barcode), into(one)))
    {
    }
};

struct HeldQty {
    std::string cashier, barcode;
    long long held = 0;
    soci::statement st;
    explicit HeldQty(soci::session& sql)
        : st((sql.prepare << "SELECT qty FROM reservations WHERE cashier_id = :c AND barcode = :b", use(cashier),
              use(barcode), into(held)))
    {
    }
};

struct TakeHeld {
    long long take = 0;
    std::string cashier, barcode;
    soci::statement st;
    // The named binding :t appears twice, so the same amount is both subtracted and required to be
    // held; the update touches no row when the reservation holds less.
    explicit TakeHeld(soci::session& sql)
        : st((sql.prepare << "UPDATE reservations SET qty = qty - :t WHERE cashier_id = :c AND barcode = :b"
                             " AND qty >= :t",
              use(take, "t"), use(cashier, "c"), use(barcode, "b")))
    {
    }
};

struct AddStock {
    long long qty = 0;
    std::string barcode;
    soci::statement st;
    explicit AddStock(soci::session& sql)
        : st((sql.prepare << "UPDATE items SET stock = stock + :q WHERE barcode = :b", use(qty, "q"),
              use(barcode, "b")))
    {
    }
};

// A decrement: one conditional UPDATE, refused by its affected-row count.
struct TakeStock {
    long long qty = 0;
    std::string barcode;
    soci::statement st;
    explicit TakeStock(soci::session& sql)
        : st((sql.prepare << "UPDATE items SET stock = stock - :q WHERE barcode = :b AND stock >= :q",
              use(qty, "q"), use(barcode, "b")))
    {
    }
};

struct TakeStockBelowZero {
    long long qty = 0;
    std::string barcode;
    soci::statement st;
    // No stock condition here: only an unknown barcode leaves the row count at 0.
    explicit TakeStockBelowZero(soci::session& sql)
        : st((sql.prepare << "UPDATE items SET stock = stock - :q WHERE barcode = :b", use(qty, "q"),
              use(barcode, "b")))
    {
    }
};

struct Reserve {
    std::string cashier, barcode;
    long long qty = 0;
    soci::statement st;
    // Adds onto an existing reservation of the same cashier and item instead of failing on the
    // (cashier_id, barcode) key.
    explicit Reserve(soci::session& sql)
        : st((sql.prepare << "INSERT INTO reservations (cashier_id, barcode, qty) VALUES (:c, :b, :q)"
                             " ON CONFLICT (cashier_id, barcode) DO UPDATE SET qty = reservations.qty + excluded.qty",
              use(cashier, "c"), use(barcode, "b"), use(qty, "q")))
    {
    }
};

long long affectedRows(soci::statement& st)
{
    // execute(true) runs the statement; the affected-row count it returns is what the conditional
    // updates above are judged by.
    st.execute(true);
    return st.get_affected_rows();
}

bool itemExists(soci::session& sql, PreparedStatements& kept, const std::string& barcode)
{
    ItemExists& q = kept.get<ItemExists>(sql);
    q.barcode = barcode;
    return kept.fetchOne(q.st);
}

// Takes up to `wanted` from the cashier's reservation of one item, without ever going below
// zero: read, then a conditional update; if another request of the same cashier got there
// first, read again.
long long takeReservation(soci::session& sql, PreparedStatements& kept, const std::string& cashier,
                          const std::string& barcode, long long wanted)
{
    HeldQty& held = kept.get<HeldQty>(sql);
    TakeHeld& take = kept.get<TakeHeld>(sql);
    while (wanted > 0) {
        held.cashier = cashier;
        held.barcode = barcode;
        // A missing reservation row and an empty one both end the loop with nothing taken.
        if (!kept.fetchOne(held.st) || held.held <= 0)
            return 0;
        // Example: wanted 5 with 3 held takes 3; if another request left 1 in between, qty >= 3
        // fails, no row changes, and the next pass reads 1 and takes 1.
        take.take = std::min(wanted, held.held);
        take.cashier = cashier;
        take.barcode = barcode;
        if (affectedRows(take.st) == 1)
            return take.take;
    }
    return 0;
}

void addToStock(soci::session& sql, PreparedStatements& kept, const std::string& barcode, long long qty)
{
    // A zero move is skipped; a negative qty subtracts, which postSale uses for goods leaving
    // without a reservation, and no lower bound is applied.
    if (qty == 0)
        return;
    AddStock& add = kept.get<AddStock>(sql);
    add.qty = qty;
    add.barcode = barcode;
    // The row count is not checked, so an unknown barcode changes nothing and raises no error.
    affectedRows(add.st);
}

ordered_json itemJson(const soci::row& r)
{
    // Column order of kItemColumns; key order is the one the till's item record lists.
    ordered_json j;
    j["barcode"] = columnText(r, 0);
    j["disc_jual"] = columnReal(r, 1);
    j["disc_rp"] = columnInt(r, 2);
    j["gambar"] = columnText(r, 3);
    j["harga_beli"] = columnInt(r, 4);
    j["harga_disc"] = columnInt(r, 5);
    j["harga_jual"] = columnInt(r, 6);
    j["kode_barang"] = columnText(r, 7);
    j["nama_barang"] = columnText(r, 8);
    j["kode_satuan"] = columnText(r, 9);
    j["kode_sub_kategori"] = columnText(r, 10);
    j["kode_supplier"] = columnText(r, 11);
    // The stock column goes to the till under the key qty.
    j["qty"] = columnInt(r, 12);
    return j;
}

// Must list the same columns in the same order as itemJson reads them by index; listItems selects
// with it.
const char* const kItemColumns = "barcode, disc_jual, disc_rp, gambar, harga_beli, harga_disc, harga_jual, kode_barang,"
                                 " nama_barang, kode_satuan, kode_sub_kategori, kode_supplier, stock";

// Index map used by balanceJson: 0 tanggal, 1 to 11 the denomination counts, 12 total, 13 to 16
// cash, card, debit and selisih, 17 is_opening, 18 time.
const char* const kBalanceColumns =
    "tanggal, nominal_100000, nominal_75000, nominal_50000, nominal_20000, nominal_10000, nominal_5000,"
    " nominal_2000, nominal_1000, nominal_500, nominal_200, nominal_100, total, cash, card, debit, selisih,"
    " is_opening, time";

ordered_json balanceJson(const soci::row& r)
{
    static const char* const keys[] = {"nominal_100000", "nominal_75000", "nominal_50000", "nominal_20000",
                                       "nominal_10000",  "nominal_5000",  "nominal_2000",  "nominal_1000",
                                       "nominal_500",    "nominal_200",   "nominal_100"};
    ordered_json j;
    j["tanggal"] = columnText(r, 0);
    for (std::size_t i = 0; i < 11; ++i)
        j[keys[i]] = columnInt(r, 1 + i);
    j["total"] = columnInt(r, 12);
    const char* const figures[] = {"cash", "card", "debit", "selisih"};
    for (std::size_t i = 0; i < 4; ++i) {
        // An opening count stores these four as NULL, and they go out as JSON null.
        if (columnIsNull(r, 13 + i))
            j[figures[i]] = nullptr;
        else
            j[figures[i]] = columnInt(r, 13 + i);
    }
    j["isBeginningBalance"] = columnInt(r, 17) != 0;
    j["time"] = columnText(r, 18);
    return j;
}

// Builds the same shape as balanceJson from the request and the computed figures, so postBalance
// can answer without reading the row back.
ordered_json balanceRecord(const BalanceRequest& b, bool closing, long long cash, long long card, long long debit,
                           long long selisih)
{
    static const char* const keys[] = {"nominal_100000", "nominal_75000", "nominal_50000", "nominal_20000",
                                       "nominal_10000",  "nominal_5000",  "nominal_2000",  "nominal_1000",
                                       "nominal_500",    "nominal_200",   "nominal_100"};
    ordered_json j;
    j["tanggal"] = b.tanggal;
    for (std::size_t i = 0; i < 11; ++i)
        j[keys[i]] = b.counts[i];
    j["total"] = b.total;
    j["cash"] = closing ? ordered_json(cash) : ordered_json(nullptr);
    j["card"] = closing ? ordered_json(card) : ordered_json(nullptr);
    j["debit"] = closing ? ordered_json(debit) : ordered_json(nullptr);
    j["selisih"] = closing ? ordered_json(selisih) : ordered_json(nullptr);
    j["isBeginningBalance"] = b.isBeginningBalance;
    j["time"] = b.time;
    return j;
}

std::string compactDay(const std::string& isoDay)
{
    // Drops the dashes of a YYYY-MM-DD day to give YYYYMMDD for the transaction number; the input
    // must already have that form.
    return isoDay.substr(0, 4) + isoDay.substr(5, 2) + isoDay.substr(8, 2);
}

// Voids one open sale of this cashier: goods back to stock, promotion uses given back.
void voidOpenSale(soci::session& sql, PreparedStatements& kept, const std::string& noTransaksi, long long now)
{
    // The status condition makes this update the deciding step: a sale paid since the caller's
    // check affects no row and becomes a 409.
    if (execAffected(sql, "UPDATE sales SET status = 'VOID', closed_at = :t WHERE no_transaksi = :n AND status = 'OPEN'",
                     use(now, "t"), use(noTransaksi, "n")) != 1)
        throw ApiError(409, "Penjualan Sudah Dibayar");
    // Quantities are summed per barcode over all lines, gift lines included, so each item gets one
    // update.
    std::map<std::string, long long> back;
    soci::rowset<soci::row> lines =
        (sql.prepare << "SELECT barcode, qty FROM sale_lines WHERE no_transaksi = :n", use(noTransaksi));
    for (const auto& r : lines)
        back[columnText(r, 0)] += columnInt(r, 1);
    // Goods go back to stock, not into the cashier's reservation.
    for (const auto& [barcode, qty] : back) // barcode order: the same lock order everywhere
        addToStock(sql, kept, barcode, qty);
    std::vector<std::string> promos;
    soci::rowset<soci::row> used =
        (sql.prepare << "SELECT promo_id FROM sale_promos WHERE no_transaksi = :n ORDER BY promo_id", use(noTransaksi));
    for (const auto& r : used)
        promos.push_back(columnText(r, 0));
    // One use is given back per promotion recorded on the sale, and used is never taken below
    // zero.
    for (const auto& id : promos)
        execAffected(sql, "UPDATE promos SET used = used - 1 WHERE promo_id = :p AND used > 0", use(id, "p"));
}

} // namespace

std::string maskCardNumber(const std::string& number)
{
    std::string digits;
    // Spaces, dashes and any other non-digits are dropped first, so "12-34" is treated as four
    // digits; input with no digits stores an empty string.
    for (char c : number)
        if (c >= '0' && c <= '9')
            digits += c;
    if (digits.empty())
        return {};
    const std::size_t n = digits.size();
    // A full card number keeps its first six and last four; anything shorter (an account
    // number) keeps only the last four, so the stored form never gives the whole number.
    const std::size_t head = n >= 13 ? 6 : 0;
    // Examples: 16 digits keep the first 6 and last 4 with 6 stars between; 10 digits keep the
    // last 4 behind 6 stars; 3 digits keep the last 2; a single digit becomes one star.
    const std::size_t tail = std::min<std::size_t>(4, n > 4 ? 4 : n - 1);
    std::string out = digits;
    for (std::size_t i = head; i + tail < n; ++i)
        out[i] = '*';
    return out;
}

// A counting gate whose slots come from maxConcurrentPasswordChecks: callers beyond the free slots
// block here, and waiting_ counts them for waiting().
void PasswordCheckGate::acquire()
{
    std::unique_lock lock(mutex_);
    ++waiting_;
    freed_.wait(lock, [&] { return free_ > 0; });
    --waiting_;
    --free_;
}

void PasswordCheckGate::release()
{
    {
        std::lock_guard lock(mutex_);
        ++free_;
    }
    // Notified after the lock is dropped, so the woken waiter does not block again on the mutex.
    freed_.notify_one();
}

int PasswordCheckGate::waiting()
{
    std::lock_guard lock(mutex_);
    return waiting_;
}

Store::Store(Database& db, std::shared_ptr<const Clock> clock, StoreOptions options)
    : db_(db), clock_(std::move(clock)), options_(std::move(options)),
      passwordGate_(options_.maxConcurrentPasswordChecks)
{
    // crypto::init runs once per Store, before any hashing in the methods below.
    crypto::init();
}

// ---- sign-in ---------------------------------------------------------------------------

LoginResult Store::login(const std::string& userId, const std::string& password)
{
    const long long now = unixSeconds(clock_->now());
    const long long since = now - options_.failureWindow.count();
    // Overlong input gets the same answer as a wrong password and is neither counted nor hashed.
    if (userId.size() > 128 || password.size() > 1024)
        throw ApiError(400, "User ID atau Password Salah");

    // The attempt is counted as a failure before the slow check, under a lock on the user's
    // row (SQLite writes are serialised anyway), so guesses sent at once cannot all pass the
    // count before any of them is recorded. A success clears the count.
    std::string hash, level;
    bool known = false;
    db_.write([&](soci::session& sql) {
        sql << "UPDATE users SET level = level WHERE user_id = :u", use(userId);
        long long failures = 0;
        sql << "SELECT COUNT(*) FROM login_failures WHERE user_id = :u AND failed_at > :s", use(userId), use(since),
            into(failures);
        // Example: with maxLoginFailures at 5, five attempts still recorded inside failureWindow
        // make the next one a 429 before any password check.
        if (failures >= options_.maxLoginFailures)
            throw ApiError(429, "Terlalu Banyak Percobaan Masuk, Coba Lagi Dalam 15 Menit");
        sql << "SELECT password_hash, level FROM users WHERE user_id = :u", use(userId), into(hash), into(level);
        // An unknown user is not refused here: the attempt is still recorded, and a dummy hash is
        // checked below.
        known = sql.got_data();
        // This user's attempts older than the window are pruned, so the table keeps only what the
        // count can still see.
        sql << "DELETE FROM login_failures WHERE user_id = :u AND failed_at <= :s", use(userId), use(since);
        sql << "INSERT INTO login_failures (user_id, failed_at) VALUES (:u, :t)", use(userId), use(now);
    });

    // Argon2id runs outside any transaction: it takes ~0.1 s and must not hold the database.
    // The attempt is already recorded, so waiting for a slot cannot widen the guess window.
    bool ok = false;
    {
        passwordGate_.acquire();
        // The guard releases the slot even when a password check throws.
        struct Release {
            PasswordCheckGate& gate;
            ~Release() { gate.release(); }
        } release{passwordGate_};
        if (options_.onPasswordCheck)
            options_.onPasswordCheck();
        if (known) {
            ok = crypto::verifyPassword(hash, password);
        } else {
            std::string dummy;
            {
                // The dummy hash is built once, on the first unknown user, then shared; checking
                // against it makes an unknown user cost about as much as a known one.
                std::lock_guard lock(dummyMutex_);
                if (dummyHash_.empty())
                    dummyHash_ = crypto::hashPassword(crypto::randomToken());
                dummy = dummyHash_;
            }
            (void)crypto::verifyPassword(dummy, password);
        }
    }
    if (!ok)
        throw ApiError(400, "User ID atau Password Salah");

    // Field order follows LoginResult: access token, level, refresh token, user id.
    LoginResult result{crypto::randomToken(), level, crypto::randomToken(), userId};
    // Only SHA-256 digests of the tokens are stored; authenticate and logout hash what the client
    // sends to find the row.
    const std::string accessHash = crypto::sha256Hex(result.accessToken);
    const std::string refreshHash = crypto::sha256Hex(result.refreshToken);
    const long long expires = now + options_.sessionLifetime.count();
    db_.write([&](soci::session& sql) {
        sql << "DELETE FROM login_failures WHERE user_id = :u", use(userId);
        // Each sign-in also deletes the expired sessions of every user, so the table does not keep
        // growing.
        sql << "DELETE FROM sessions WHERE expires_at <= :t", use(now);
        sql << "INSERT INTO sessions (access_hash, refresh_hash, user_id, created_at, expires_at, revoked)"
               " VALUES (:a, :r, :u, :c, :e, 0)",
            use(accessHash), use(refreshHash), use(userId), use(now), use(expires);
    });
    return result;
}

void Store::logout(const std::string& refreshToken)
{
    const std::string refreshHash = crypto::sha256Hex(refreshToken);
    db_.write([&](soci::session& sql) {
        // An unknown refresh token updates nothing and still succeeds, so logout does not reveal
        // whether a token existed.
        sql << "UPDATE sessions SET revoked = 1 WHERE refresh_hash = :r", use(refreshHash);
    });
}

std::string Store::authenticate(const std::string& accessToken)
{
    // An empty token, or one longer than 256 characters, is refused before hashing or touching the
    // database.
    if (accessToken.empty() || accessToken.size() > 256)
        throw ApiError(401, "Sesi Berakhir, Silahkan Masuk Kembali");
    const std::string accessHash = crypto::sha256Hex(accessToken);
    const long long now = unixSeconds(clock_->now());
    std::string userId;
    long long expires = 0, revoked = 1;
    bool found = false;
    db_.read([&](soci::session& sql) {
        PreparedStatements& kept = db_.prepared(sql);
        SessionByHash& q = kept.get<SessionByHash>(sql);
        q.accessHash = accessHash;
        found = kept.fetchOne(q.st);
        if (found) {
            userId = q.userId;
            expires = q.expires;
            revoked = q.revoked;
        }
    });
    // A session is dead from the second of expires_at on: now == expires is already a 401.
    if (!found || revoked != 0 || now >= expires)
        throw ApiError(401, "Sesi Berakhir, Silahkan Masuk Kembali");
    return userId;
}

// ---- catalogue and stock ---------------------------------------------------------------

ordered_json Store::listItems()
{
    // An empty catalogue gives an empty JSON array rather than null.
    ordered_json out = ordered_json::array();
    db_.read([&](soci::session& sql) {
        // Sorted by name, with the barcode breaking ties so the order is the same between calls.
        soci::rowset<soci::row> rows =
            sql.prepare << (std::string("SELECT ") + kItemColumns + " FROM items ORDER BY nama_barang, barcode");
        for (const auto& r : rows)
            out.push_back(itemJson(r));
    });
    return out;
}

ordered_json Store::itemByBarcode(const std::string& barcode)
{
    ordered_json out;
    db_.read([&](soci::session& sql) {
        PreparedStatements& kept = db_.prepared(sql);
        ItemByBarcode& q = kept.get<ItemByBarcode>(sql);
        q.barcode = barcode;
        // No row leaves out null, which becomes the 404 below, outside the read callback.
        if (!kept.fetchOne(q.st))
            return;
        // Key order as in itemJson.
        out["barcode"] = q.outBarcode;
        out["disc_jual"] = q.discJual;
        out["disc_rp"] = q.discRp;
        out["gambar"] = q.gambar;
        out["harga_beli"] = q.hargaBeli;
        out["harga_disc"] = q.hargaDisc;
        out["harga_jual"] = q.hargaJual;
        out["kode_barang"] = q.kodeBarang;
        out["nama_barang"] = q.namaBarang;
        out["kode_satuan"] = q.kodeSatuan;
        out["kode_sub_kategori"] = q.kodeSubKategori;
        out["kode_supplier"] = q.kodeSupplier;
        out["qty"] = q.stock;
    });
    if (out.is_null())
        throw ApiError(404, kNotFoundItem);
    return out;
}

void Store::changeStock(const std::string& cashier, const std::vector<StockChange>& changes)
{
    // Barcode order keeps row locks in one order across concurrent batches (no deadlocks on
    // PostgreSQL); a stable sort keeps the order of changes to the same item.
    std::vector<StockChange> ordered = changes;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const StockChange& a, const StockChange& b) { return a.barcode < b.barcode; });
    db_.write([&](soci::session& sql) {
        PreparedStatements& kept = db_.prepared(sql);
        for (const StockChange& change : ordered) {
            long long q = change.qty;
            const std::string& barcode = change.barcode;
            if (change.isIncrement) {
                // Only what this cashier holds can come back. A reservation's item exists
                // (foreign key), so the 404 check is needed only when nothing came back.
                const long long back = takeReservation(sql, kept, cashier, barcode, q);
                // Example: the cashier holds 3 and sends an increment of 5, so 3 go back to stock
                // with no error; holding nothing only checks that the item exists.
                if (back == 0 && !itemExists(sql, kept, barcode))
                    throw ApiError(404, kNotFoundItem);
                addToStock(sql, kept, barcode, back);
                continue;
            }
            // A zero decrement moves and reserves nothing, but an unknown barcode is still a 404.
            if (q == 0) {
                if (!itemExists(sql, kept, barcode))
                    throw ApiError(404, kNotFoundItem);
                continue;
            }
            long long moved = 0;
            // Example: stock 2 and a decrement of 3 is a 400 "Stok Tidak Mencukupi", unless
            // allowNegativeStock is set, which leaves stock at -1.
            if (options_.allowNegativeStock) {
                TakeStockBelowZero& take = kept.get<TakeStockBelowZero>(sql);
                take.qty = q;
                take.barcode = barcode;
                moved = affectedRows(take.st);
            } else {
                TakeStock& take = kept.get<TakeStock>(sql);
                take.qty = q;
                take.barcode = barcode;
                moved = affectedRows(take.st);
            }
            // No row changed means either an unknown barcode or too little stock; the existence
            // check tells the 404 from the 400.
            if (moved != 1) {
                if (!itemExists(sql, kept, barcode))
                    throw ApiError(404, kNotFoundItem);
                throw ApiError(400, "Stok Tidak Mencukupi");
            }
            // What left the shelf is added to this cashier's reservation, from which postSale or a
            // later increment takes it.
            Reserve& reserve = kept.get<Reserve>(sql);
            reserve.cashier = cashier;
            reserve.barcode = barcode;
            reserve.qty = q;
            affectedRows(reserve.st);
        }
    });
}

ordered_json Store::listPromos()
{
    // Validity compares ISO date text, so a berlaku_promo equal to today still lists the
    // promotion.
    const std::string today = localDate(clock_->now());
    ordered_json out = ordered_json::array();
    db_.read([&](soci::session& sql) {
        // Built from the first query so the second can attach both lists to each promotion.
        std::map<std::string, std::pair<ordered_json, ordered_json>> lists; // promo -> (list_promo, list_barang)
        soci::rowset<soci::row> items =
            (sql.prepare << "SELECT pi.promo_id, pi.role, pi.barcode, pi.qty, i.nama_barang, i.harga_jual,"
                            " COALESCE(s.nama_supplier, i.kode_supplier)"
                            " FROM promo_items pi JOIN promos p ON p.promo_id = pi.promo_id"
                            " LEFT JOIN items i ON i.barcode = pi.barcode"
                            " LEFT JOIN suppliers s ON s.kode_supplier = i.kode_supplier"
                            " WHERE p.berlaku_promo >= :d ORDER BY pi.promo_id, pi.role, pi.position",
             use(today));
        for (const auto& r : items) {
            ordered_json e;
            e["barcode"] = columnText(r, 2);
            // The item joins are outer, so a promotion item missing from the catalogue appears
            // with null name and price; the supplier name falls back to the item's supplier code.
            e["nama_barang"] = columnIsNull(r, 4) ? ordered_json(nullptr) : ordered_json(columnText(r, 4));
            e["harga_jual"] = columnIsNull(r, 5) ? ordered_json(nullptr) : ordered_json(columnInt(r, 5));
            e["nama_supplier"] = columnIsNull(r, 6) ? ordered_json(nullptr) : ordered_json(columnText(r, 6));
            e["qty"] = columnInt(r, 3);
            auto& slot = lists[columnText(r, 0)];
            // HADIAH rows are the gifts, sent as list_promo; every other role, such as addPromo's
            // ACUAN, is a required item sent in list_barang.
            if (columnText(r, 1) == "HADIAH")
                slot.first.push_back(std::move(e));
            else
                slot.second.push_back(std::move(e));
        }
        soci::rowset<soci::row> promos =
            (sql.prepare << "SELECT promo_id, batas_kuota, used, berlaku_promo, deskripsi, kuota, quantity,"
                            " type_promo, value_promo, promo_type FROM promos WHERE berlaku_promo >= :d"
                            " ORDER BY promo_id",
             use(today));
        for (const auto& r : promos) {
            const std::string id = columnText(r, 0);
            ordered_json p;
            p["_id"] = id;
            p["batas_kuota"] = columnInt(r, 1);
            p["used"] = columnInt(r, 2);
            p["berlaku_promo"] = columnText(r, 3);
            p["deskripsi"] = columnText(r, 4);
            p["kuota"] = columnInt(r, 5);
            p["quantity"] = columnInt(r, 6);
            p["type_promo"] = columnText(r, 7);
            p["value_promo"] = columnInt(r, 8);
            p["type"] = columnText(r, 9);
            // operator[] creates an empty slot for a promotion without items, and its null lists
            // are sent as empty arrays.
            auto& slot = lists[id];
            p["list_promo"] = slot.first.is_null() ? ordered_json::array() : slot.first;
            p["list_barang"] = slot.second.is_null() ? ordered_json::array() : slot.second;
            out.push_back(std::move(p));
        }
    });
    return out;
}

// ---- sales -----------------------------------------------------------------------------

SaleResult Store::postSale(const std::string& cashier, const SaleRequest& request)
{
    // Refused before any write, so an empty sale never takes a transaction number.
    if (request.lines.empty())
        throw ApiError(400, "Penjualan Tidak Memiliki Barang");
    const TimePoint nowPoint = clock_->now();
    const long long now = unixSeconds(nowPoint);
    const std::string day = localDate(nowPoint);

    SaleResult result;
    db_.write([&](soci::session& sql) {
        PreparedStatements& kept = db_.prepared(sql);
        result = SaleResult{};
        // Price every line from our own catalogue.
        std::map<std::string, long long> prices;
        // Repeated barcodes are priced once and their quantities summed: two lines of 2 and 3 of
        // one item count as 5 for stock and promotions.
        std::map<std::string, long long> wanted; // barcode -> qty in this sale
        long long subTotal = 0;
        for (const SaleLine& line : request.lines) {
            if (!prices.count(line.barcode)) {
                long long price = 0;
                sql << "SELECT harga_disc FROM items WHERE barcode = :b", use(line.barcode), into(price);
                if (!sql.got_data())
                    throw ApiError(404, kNotFoundItem);
                prices[line.barcode] = price;
            }
            long long lineTotal = 0;
            // Each line must match the catalogue exactly: harga_disc 3500 and qty 3 require a
            // total of 10500; an overflowing product or sum is the same 400.
            if (!checkedMul(prices[line.barcode], line.qty, lineTotal) || lineTotal != line.total ||
                !checkedAdd(subTotal, lineTotal, subTotal))
                throw ApiError(400, kTotalMismatch);
            wanted[line.barcode] += line.qty;
        }
        // Prices include tax: the till never adds any, so a tax would be an error on its side.
        if (request.subTotal != subTotal || request.tax != 0 || request.totalTransaksi != subTotal)
            throw ApiError(400, kTotalMismatch);

        // Numbers run from 1 per business day: the upsert inserts 1 for a new day, otherwise
        // increments the counter and returns it.
        long long number = 0;
        sql << "INSERT INTO sale_counters (business_day, last_no) VALUES (:d, 1)"
               " ON CONFLICT (business_day) DO UPDATE SET last_no = sale_counters.last_no + 1 RETURNING last_no",
            use(day), into(number);
        char numberText[64];
        // Example: the 7th sale of a day prints TRX/YYYYMMDD/0007; from 10000 on the number simply
        // gets wider.
        std::snprintf(numberText, sizeof numberText, "TRX/%s/%04lld", compactDay(day).c_str(), number);
        const std::string no = numberText;
        // potongan starts at 0 and is set once the promotions below are applied.
        long long zero = 0;
        sql << "INSERT INTO sales (no_transaksi, cashier_id, tanggal, business_day, created_at, sub_total, potongan,"
               " status) VALUES (:n, :c, :t, :d, :a, :s, :p, 'OPEN')",
            use(no), use(cashier), use(request.tanggal), use(day), use(now), use(subTotal), use(zero);

        long long lineNo = 0;
        for (const SaleLine& line : request.lines) {
            // Lines are numbered from 1 in request order; gift lines added below continue the
            // count.
            ++lineNo;
            long long qty = line.qty, price = prices[line.barcode], total = line.total;
            sql << "INSERT INTO sale_lines (no_transaksi, line_no, barcode, qty, price, total) VALUES"
                   " (:n, :l, :b, :q, :p, :t)",
                use(no), use(lineNo), use(line.barcode), use(qty), use(price), use(total);
        }
        // The goods leave: first what this cashier reserved, the rest straight from stock
        // (even below zero: they are at the counter).
        for (const auto& [barcode, qty] : wanted) {
            // Example: 4 wanted with 1 reserved takes 1 from the reservation and subtracts 3 from
            // stock, even when that leaves it negative.
            const long long fromReservation = takeReservation(sql, kept, cashier, barcode, qty);
            addToStock(sql, kept, barcode, -(qty - fromReservation));
        }

        // Promotions, in id order so concurrent sales lock promo rows alike.
        struct Active {
            std::string id, deskripsi, type;
            long long value;
        };
        std::vector<Active> active;
        // Only promotions with uses left and a validity date not before today are considered.
        soci::rowset<soci::row> rows = (sql.prepare << "SELECT promo_id, deskripsi, type_promo, value_promo FROM promos"
                                                       " WHERE used < kuota AND berlaku_promo >= :d ORDER BY promo_id",
                                        use(day));
        for (const auto& r : rows)
            active.push_back({columnText(r, 0), columnText(r, 1), columnText(r, 2), columnInt(r, 3)});
        long long potongan = 0;
        for (const Active& promo : active) {
            std::vector<PromoItem> needs, gifts;
            soci::rowset<soci::row> items =
                (sql.prepare << "SELECT role, barcode, qty FROM promo_items WHERE promo_id = :p ORDER BY role, position",
                 use(promo.id));
            for (const auto& r : items)
                (columnText(r, 0) == "HADIAH" ? gifts : needs).push_back({columnText(r, 1), columnInt(r, 2)});
            // A promotion needs at least one required item; one with only gifts never applies.
            if (needs.empty())
                continue;
            // Each promotion applies at most once per sale, however many times over the required
            // quantities are bought.
            const bool satisfied = std::all_of(needs.begin(), needs.end(), [&](const PromoItem& n) {
                auto it = wanted.find(n.barcode);
                return it != wanted.end() && it->second >= n.qty;
            });
            if (!satisfied)
                continue;
            if (execAffected(sql, "UPDATE promos SET used = used + 1 WHERE promo_id = :p AND used < kuota",
                             use(promo.id, "p")) != 1)
                continue; // the last use went to another till a moment ago
            long long granted = 0;
            if (promo.type == "POTONGAN") {
                // The discount never exceeds what is left of the subtotal: subTotal 20000 with
                // 15000 already granted caps a 10000 promotion at 5000.
                granted = std::clamp(promo.value, 0LL, subTotal - potongan);
                potongan += granted;
            } else if (promo.type == "HADIAH") {
                // The free goods leave the shelf too: recorded as lines at price 0.
                std::sort(gifts.begin(), gifts.end(),
                          [](const PromoItem& a, const PromoItem& b) { return a.barcode < b.barcode; });
                for (const PromoItem& gift : gifts) {
                    // Gifts with no quantity or no catalogue item are skipped without error, and
                    // the promotion use is still counted.
                    if (gift.qty <= 0 || !itemExists(sql, kept, gift.barcode))
                        continue;
                    ++lineNo;
                    long long qty = gift.qty, zeroPrice = 0;
                    sql << "INSERT INTO sale_lines (no_transaksi, line_no, barcode, qty, price, total, gift_of)"
                           " VALUES (:n, :l, :b, :q, :p, :t, :g)",
                        use(no), use(lineNo), use(gift.barcode), use(qty), use(zeroPrice), use(zeroPrice),
                        use(promo.id);
                    // Gift stock leaves directly, not from a reservation, and may go below zero.
                    addToStock(sql, kept, gift.barcode, -qty);
                }
            }
            // Recorded for every applied promotion, gift ones with 0, so voidOpenSale can give
            // each use back.
            sql << "INSERT INTO sale_promos (no_transaksi, promo_id, potongan) VALUES (:n, :p, :v)", use(no),
                use(promo.id), use(granted);
            long long kuota = 0, used = 0, batas = 0;
            sql << "SELECT kuota, used, batas_kuota FROM promos WHERE promo_id = :p", use(promo.id), into(kuota),
                into(used), into(batas);
            // Example: kuota 100, used 95 after this sale and batas_kuota 5 gives 5 <= 5, so the
            // description is reported as almost used up.
            if (kuota - used <= batas)
                result.promoHampirHabis.push_back(promo.deskripsi);
        }
        // The sale's discount is stored here; pay expects sub_total - potongan.
        sql << "UPDATE sales SET potongan = :p WHERE no_transaksi = :n", use(potongan), use(no);
        result.noTransaksi = no;
        result.potongan = potongan;
    });
    return result;
}

void Store::voidSale(const std::string& cashier, const std::string& noTransaksi)
{
    const long long now = unixSeconds(clock_->now());
    db_.write([&](soci::session& sql) {
        std::string status;
        sql << "SELECT status FROM sales WHERE no_transaksi = :n AND cashier_id = :c", use(noTransaksi), use(cashier),
            into(status);
        // Another cashier's sale reads as unknown: its existence is not this cashier's business.
        if (!sql.got_data() || status == "VOID")
            throw ApiError(404, kNotFoundSale);
        if (status == "PAID")
            throw ApiError(409, "Penjualan Sudah Dibayar");
        // voidOpenSale repeats the OPEN check in its update, so a payment landing between this
        // read and that update still ends in a 409.
        voidOpenSale(sql, db_.prepared(sql), noTransaksi, now);
    });
}

int Store::rollbackIncomplete(const std::string& cashier)
{
    const long long now = unixSeconds(clock_->now());
    int voided = 0;
    db_.write([&](soci::session& sql) {
        PreparedStatements& kept = db_.prepared(sql);
        voided = 0;
        std::vector<std::string> open;
        // Ids are collected before any update, so the read finishes before the same session starts
        // writing.
        soci::rowset<soci::row> rows = (sql.prepare << "SELECT no_transaksi FROM sales WHERE cashier_id = :c AND"
                                                       " status = 'OPEN' ORDER BY no_transaksi",
                                        use(cashier));
        for (const auto& r : rows)
            open.push_back(columnText(r, 0));
        // Every open sale of this cashier is voided in number order, and its goods and promotion
        // uses are given back.
        for (const auto& no : open) {
            voidOpenSale(sql, kept, no, now);
            ++voided;
        }
        std::vector<std::string> held;
        soci::rowset<soci::row> reserved =
            (sql.prepare << "SELECT barcode FROM reservations WHERE cashier_id = :c AND qty > 0 ORDER BY barcode",
             use(cashier));
        for (const auto& r : reserved)
            held.push_back(columnText(r, 0));
        // Then every remaining reservation goes back to stock; asking for the maximum takes
        // whatever is held.
        for (const auto& barcode : held)
            addToStock(sql, kept, barcode,
                       takeReservation(sql, kept, cashier, barcode, std::numeric_limits<long long>::max()));
        // Rows emptied by the takes above are removed; other cashiers' rows are untouched.
        sql << "DELETE FROM reservations WHERE cashier_id = :c AND qty = 0", use(cashier);
    });
    return voided;
}

void Store::pay(const std::string& cashier, const PaymentRequest& request)
{
    if (request.tenders.empty())
        throw ApiError(400, "Data payments Wajib Diisi");
    long long paid = 0;
    for (const Tender& t : request.tenders) {
        // Tender types are matched exactly, case included, and one unknown tender refuses the
        // whole payment.
        if (t.jenis != "Cash" && t.jenis != "Credit Card" && t.jenis != "Debit Card")
            throw ApiError(400, "Jenis Pembayaran Tidak Dikenal: Pilih Cash, Credit Card atau Debit Card");
        // The sum is checked before the database is touched.
        if (!checkedAdd(paid, t.nominal, paid))
            throw ApiError(400, "Nominal Pembayaran Terlalu Besar");
    }
    const TimePoint nowPoint = clock_->now();
    const long long now = unixSeconds(nowPoint);
    const std::string day = localDate(nowPoint);
    db_.write([&](soci::session& sql) {
        std::string status;
        long long subTotal = 0, potongan = 0;
        sql << "SELECT status, sub_total, potongan FROM sales WHERE no_transaksi = :n AND cashier_id = :c",
            use(request.noTransaksi), use(cashier), into(status), into(subTotal), into(potongan);
        if (!sql.got_data() || status == "VOID")
            throw ApiError(404, kNotFoundSale);
        if (status == "PAID")
            throw ApiError(409, "Penjualan Sudah Dibayar");
        // Overpayment is accepted: subtotal 50000 with potongan 5000 needs 45000, and tenders of
        // 20000 and 30000 pass.
        if (paid < subTotal - potongan)
            throw ApiError(400, "Pembayaran Kurang");
        // The OPEN condition decides if another request paid or voided the sale since the read
        // above.
        if (execAffected(sql,
                         "UPDATE sales SET status = 'PAID', payment_note = :d, closed_at = :t"
                         " WHERE no_transaksi = :n AND status = 'OPEN'",
                         use(request.deskripsi, "d"), use(now, "t"), use(request.noTransaksi, "n")) != 1)
            throw ApiError(409, "Penjualan Sudah Dibayar");
        long long seq = 0;
        for (const Tender& t : request.tenders) {
            ++seq;
            // Only the masked card number is stored; tenders are numbered from 1 in request order.
            const std::string masked = maskCardNumber(t.nomorKartu);
            long long nominal = t.nominal;
            sql << "INSERT INTO payments (no_transaksi, seq, cashier_id, business_day, jenis, nominal,"
                   " nomor_kartu_masked, trace_no, paid_at) VALUES (:n, :s, :c, :d, :j, :m, :k, :r, :t)",
                use(request.noTransaksi), use(seq), use(cashier), use(day), use(t.jenis), use(nominal), use(masked),
                use(t.traceNo), use(now);
        }
    });
}

// ---- cash drawer -----------------------------------------------------------------------

ordered_json Store::postBalance(const std::string& cashier, const BalanceRequest& request)
{
    long long counted = 0;
    for (std::size_t i = 0; i < 11; ++i) {
        long long part = 0;
        // Example: 2 notes of 100000 and 1 of 50000, all other counts 0, give 250000, which must
        // equal total; an overflow gives the same 400.
        if (!checkedMul(request.counts[i], kDenominations[i], part) || !checkedAdd(counted, part, counted))
            throw ApiError(400, "Total Saldo Tidak Sesuai Dengan Jumlah Pecahan");
    }
    if (counted != request.total)
        throw ApiError(400, "Total Saldo Tidak Sesuai Dengan Jumlah Pecahan");
    const long long now = unixSeconds(clock_->now());
    ordered_json out;
    try {
        db_.write([&](soci::session& sql) {
            long long opening = request.isBeginningBalance ? 1 : 0;
            long long openingTotal = 0;
            sql << "SELECT total FROM cashier_balances WHERE cashier_id = :c AND tanggal = :d AND is_opening = 1",
                use(cashier), use(request.tanggal), into(openingTotal);
            // Also used below: a closing count adds the opening total when one exists.
            const bool hasOpening = sql.got_data();
            // A second opening count for the same cashier and date is a 409; closing counts are
            // not limited, and each adds a row.
            if (request.isBeginningBalance && hasOpening)
                throw ApiError(409, "Saldo Awal Hari Ini Sudah Ada");

            soci::indicator nullInd = soci::i_null;
            long long cash = 0, card = 0, debit = 0, selisih = 0;
            if (!request.isBeginningBalance) {
                // Drawer cash expected: opening count + cash takings + cash added - cash taken.
                long long cashPaid = 0, added = 0, taken = 0;
                const std::string j1 = "Cash", j2 = "Credit Card", j3 = "Debit Card";
                // Sums cover payments whose business_day equals the request's tanggal; COALESCE
                // makes a day without payments 0.
                sql << "SELECT COALESCE(SUM(nominal), 0) FROM payments WHERE cashier_id = :c AND business_day = :d"
                       " AND jenis = :j",
                    use(cashier), use(request.tanggal), use(j1), into(cashPaid);
                sql << "SELECT COALESCE(SUM(nominal), 0) FROM payments WHERE cashier_id = :c AND business_day = :d"
                       " AND jenis = :j",
                    use(cashier), use(request.tanggal), use(j2), into(card);
                sql << "SELECT COALESCE(SUM(nominal), 0) FROM payments WHERE cashier_id = :c AND business_day = :d"
                       " AND jenis = :j",
                    use(cashier), use(request.tanggal), use(j3), into(debit);
                const std::string add = "ADD", take = "TAKE";
                sql << "SELECT COALESCE(SUM(nominal), 0) FROM cash_movements WHERE cashier_id = :c AND tanggal = :d"
                       " AND movement_type = :t",
                    use(cashier), use(request.tanggal), use(add), into(added);
                sql << "SELECT COALESCE(SUM(nominal), 0) FROM cash_movements WHERE cashier_id = :c AND tanggal = :d"
                       " AND movement_type = :t",
                    use(cashier), use(request.tanggal), use(take), into(taken);
                // Example: opening 200000, cash paid 350000, added 50000 and taken 100000 expect
                // 500000; a counted total of 480000 gives selisih -20000.
                cash = (hasOpening ? openingTotal : 0) + cashPaid + added - taken;
                selisih = request.total - cash;
                // Only a closing count stores the four figures; an opening one leaves them NULL
                // through the indicators.
                nullInd = soci::i_ok;
            }
            soci::indicator i1 = nullInd, i2 = nullInd, i3 = nullInd, i4 = nullInd;
            long long c[11];
            std::copy(std::begin(request.counts), std::end(request.counts), c);
            long long total = request.total;
            sql << "INSERT INTO cashier_balances (cashier_id, tanggal, time, is_opening, nominal_100000, nominal_75000,"
                   " nominal_50000, nominal_20000, nominal_10000, nominal_5000, nominal_2000, nominal_1000,"
                   " nominal_500, nominal_200, nominal_100, total, cash, card, debit, selisih, created_at) VALUES"
                   " (:c, :d, :tm, :o, :n0, :n1, :n2, :n3, :n4, :n5, :n6, :n7, :n8, :n9, :n10, :tot, :cash, :card,"
                   " :debit, :sel, :at)",
                use(cashier), use(request.tanggal), use(request.time), use(opening), use(c[0]), use(c[1]), use(c[2]),
                use(c[3]), use(c[4]), use(c[5]), use(c[6]), use(c[7]), use(c[8]), use(c[9]), use(c[10]), use(total),
                use(cash, i1), use(card, i2), use(debit, i3), use(selisih, i4), use(now);
            out = balanceRecord(request, nullInd == soci::i_ok, cash, card, debit, selisih);
        });
    } catch (const soci::soci_error& e) {
        // The unique index on openings answers a race that the check above could not see.
        if (request.isBeginningBalance && std::string(e.what()).find("one_opening_per_day") != std::string::npos)
            throw ApiError(409, "Saldo Awal Hari Ini Sudah Ada");
        // The constraint is matched by its index name or by the word UNIQUE in the driver's
        // message; any other database error is rethrown.
        if (request.isBeginningBalance && std::string(e.what()).find("UNIQUE") != std::string::npos)
            throw ApiError(409, "Saldo Awal Hari Ini Sudah Ada");
        throw;
    }
    return out;
}

ordered_json Store::todaysOpeningBalance(const std::string& cashier)
{
    // Uses the server's local date, not one sent by the till.
    const std::string today = localDate(clock_->now());
    ordered_json out;
    db_.read([&](soci::session& sql) {
        soci::rowset<soci::row> rows =
            (sql.prepare << (std::string("SELECT ") + kBalanceColumns +
                             " FROM cashier_balances WHERE cashier_id = :c AND tanggal = :d AND is_opening = 1"),
             use(cashier), use(today));
        // At most one row is expected; the loop keeps the last one read.
        for (const auto& r : rows)
            out = balanceJson(r);
    });
    if (out.is_null())
        throw ApiError(404, "Saldo Awal Hari Ini Belum Ada");
    return out;
}

void Store::addCashMovement(const std::string& cashier, const CashMovement& movement)
{
    // The type is matched exactly; ADD and TAKE raise and lower the drawer cash that postBalance
    // expects.
    if (movement.type != "ADD" && movement.type != "TAKE")
        throw ApiError(400, "Data type Harus ADD atau TAKE");
    const long long now = unixSeconds(clock_->now());
    long long nominal = movement.nominal;
    db_.write([&](soci::session& sql) {
        sql << "INSERT INTO cash_movements (cashier_id, tanggal, jam, nominal, movement_type, created_at)"
               " VALUES (:c, :d, :j, :n, :t, :a)",
            use(cashier), use(movement.tanggal), use(movement.jam), use(nominal), use(movement.type), use(now);
    });
}

// ---- administration --------------------------------------------------------------------

void Store::addUser(const std::string& userId, const std::string& level, const std::string& password,
                    crypto::PasswordCost cost)
{
    // Hashed before the write callback so the slow hash does not hold the database.
    const std::string hash = crypto::hashPassword(password, cost);
    const long long now = unixSeconds(clock_->now());
    db_.write([&](soci::session& sql) {
        long long one = 0;
        sql << "SELECT 1 FROM users WHERE user_id = :u", use(userId), into(one);
        // A duplicate user is a plain runtime_error, not an ApiError.
        if (sql.got_data())
            throw std::runtime_error("user '" + userId + "' already exists");
        sql << "INSERT INTO users (user_id, level, password_hash, created_at) VALUES (:u, :l, :h, :t)", use(userId),
            use(level), use(hash), use(now);
    });
}

void Store::importItems(const std::vector<ImportedItem>& items)
{
    db_.write([&](soci::session& sql) {
        for (const ImportedItem& it : items) {
            // Example: an existing item with stock 7 imported with qty 10 ends at 17, and received
            // grows by 10; a new barcode starts with both at 10.
            long long hargaJual = it.hargaJual, hargaBeli = it.hargaBeli, discRp = it.discRp, hargaDisc = it.hargaDisc,
                      qty = it.qty;
            double discJual = it.discJual;
            // A known barcode gets its new catalogue data and the delivered quantity on top.
            sql << "INSERT INTO items (barcode, kode_barang, nama_barang, kode_satuan, kode_sub_kategori, kode_supplier,"
                   " gambar, harga_beli, harga_jual, harga_disc, disc_rp, disc_jual, stock, received) VALUES"
                   " (:b, :kb, :nb, :ks, :kk, :kp, :g, :hb, :hj, :hd, :dr, :dj, :q, :q)"
                   " ON CONFLICT (barcode) DO UPDATE SET kode_barang = excluded.kode_barang,"
                   " nama_barang = excluded.nama_barang, kode_satuan = excluded.kode_satuan,"
                   " kode_sub_kategori = excluded.kode_sub_kategori, kode_supplier = excluded.kode_supplier,"
                   " gambar = excluded.gambar, harga_beli = excluded.harga_beli, harga_jual = excluded.harga_jual,"
                   " harga_disc = excluded.harga_disc, disc_rp = excluded.disc_rp, disc_jual = excluded.disc_jual,"
                   " stock = items.stock + excluded.stock, received = items.received + excluded.received",
                use(it.barcode, "b"), use(it.kodeBarang, "kb"), use(it.namaBarang, "nb"), use(it.kodeSatuan, "ks"),
                use(it.kodeSubKategori, "kk"), use(it.kodeSupplier, "kp"), use(it.gambar, "g"), use(hargaBeli, "hb"),
                use(hargaJual, "hj"), use(hargaDisc, "hd"), use(discRp, "dr"), use(discJual, "dj"), use(qty, "q");
        }
    });
}

void Store::addSupplier(const std::string& kode, const std::string& nama)
{
    db_.write([&](soci::session& sql) {
        // An existing supplier code keeps its row and gets the new name.
        sql << "INSERT INTO suppliers (kode_supplier, nama_supplier) VALUES (:k, :n)"
               " ON CONFLICT (kode_supplier) DO UPDATE SET nama_supplier = excluded.nama_supplier",
            use(kode, "k"), use(nama, "n");
    });
}

void Store::addPromo(const PromoDefinition& promo)
{
    long long quantity = 0;
    // The stored quantity is the sum of the required items' quantities; gifts do not count.
    for (const auto& n : promo.listBarang)
        quantity += n.qty;
    db_.write([&](soci::session& sql) {
        long long value = promo.valuePromo, kuota = promo.kuota, used = promo.used, batas = promo.batasKuota;
        sql << "INSERT INTO promos (promo_id, deskripsi, type_promo, promo_type, value_promo, quantity, kuota, used,"
               " batas_kuota, berlaku_promo) VALUES (:i, :d, :tp, :t, :v, :q, :k, :u, :b, :bp)",
            use(promo.id), use(promo.deskripsi), use(promo.typePromo), use(promo.type), use(value), use(quantity),
            use(kuota), use(used), use(batas), use(promo.berlakuPromo);
        auto addList = [&](const std::vector<PromoItem>& list, const std::string& role) {
            long long pos = 0;
            for (const PromoItem& item : list) {
                ++pos;
                long long qty = item.qty;
                sql << "INSERT INTO promo_items (promo_id, role, position, barcode, qty) VALUES (:p, :r, :n, :b, :q)",
                    use(promo.id), use(role), use(pos), use(item.barcode), use(qty);
            }
        };
        // Positions restart at 1 per role; ACUAN rows are the required items and HADIAH rows the
        // gifts that listPromos and postSale read back.
        addList(promo.listBarang, "ACUAN");
        addList(promo.listPromo, "HADIAH");
    });
}

bool Store::isEmpty()
{
    long long users = 0, items = 0;
    db_.read([&](soci::session& sql) {
        sql << "SELECT COUNT(*) FROM users", into(users);
        sql << "SELECT COUNT(*) FROM items", into(items);
    });
    // Empty means no users and no items; other tables are not checked.
    return users == 0 && items == 0;
}

} // namespace kartimba
