#pragma once

#include "clock.h"
#include "crypto.h"
#include "database.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kartimba {

using ordered_json = nlohmann::ordered_json;

struct StoreOptions {
    std::chrono::seconds sessionLifetime = std::chrono::hours(12);
    bool allowNegativeStock = false;
    int maxLoginFailures = 5;
    std::chrono::seconds failureWindow = std::chrono::minutes(15);
    // Each Argon2id check takes ~64 MiB; at most this many run at once, the rest wait.
    int maxConcurrentPasswordChecks = 2;
    // Runs inside each password check's slot, so tests can see how many overlap.
    std::function<void()> onPasswordCheck;
};

// A counting semaphore that also tells how many callers are waiting (for tests).
class PasswordCheckGate {
public:
    explicit PasswordCheckGate(int slots) : free_(slots < 1 ? 1 : slots) {}
    void acquire();
    void release();
    int waiting();

private:
    std::mutex mutex_;
    std::condition_variable freed_;
    int free_;
    int waiting_ = 0;
};

struct LoginResult {
    std::string accessToken;
    std::string level;
    std::string refreshToken;
    std::string userId;
};

struct StockChange {
    std::string barcode;
    std::int64_t qty = 0;
    bool isIncrement = false;
};

struct SaleLine {
    std::string barcode;
    std::int64_t qty = 0;
    std::int64_t total = 0;
};

struct SaleRequest {
    std::string tanggal;
    std::int64_t subTotal = 0;
    std::int64_t tax = 0;
    std::int64_t totalTransaksi = 0;
    std::vector<SaleLine> lines;
};

struct SaleResult {
    std::string noTransaksi;
    std::int64_t potongan = 0;
    std::vector<std::string> promoHampirHabis;
};

struct Tender {
    std::string jenis;
    std::int64_t nominal = 0;
    std::string nomorKartu;
    std::string traceNo;
};

struct PaymentRequest {
    std::string noTransaksi;
    std::string deskripsi;
    std::vector<Tender> tenders;
};

// Denominations of the drawer count, largest first; counts[i] pieces of kDenominations[i].
inline constexpr std::int64_t kDenominations[11] = {100000, 75000, 50000, 20000, 10000, 5000,
                                                     2000,   1000,  500,   200,   100};

struct BalanceRequest {
    std::string tanggal;
    std::string time;
    std::int64_t counts[11] = {};
    std::int64_t total = 0;
    bool isBeginningBalance = false;
};

struct CashMovement {
    std::string tanggal;
    std::string jam;
    std::int64_t nominal = 0;
    std::string type; // "ADD" or "TAKE"
};

struct ImportedItem {
    std::string barcode, kodeBarang, namaBarang;
    std::int64_t hargaJual = 0, hargaBeli = 0, discRp = 0;
    double discJual = 0.0;
    std::int64_t hargaDisc = 0, qty = 0;
    std::string kodeSatuan, kodeSubKategori, kodeSupplier, gambar;
};

struct PromoItem {
    std::string barcode;
    std::int64_t qty = 0;
};

struct PromoDefinition {
    std::string id, deskripsi, typePromo, type;
    std::int64_t valuePromo = 0, kuota = 0, used = 0, batasKuota = 0;
    std::string berlakuPromo; // last valid day, YYYY-MM-DD
    std::vector<PromoItem> listBarang; // what the sale must hold
    std::vector<PromoItem> listPromo;  // what a HADIAH promotion gives
};

// The shop's books. Every operation is one database transaction; every refusal is an
// ApiError (status + Indonesian message) thrown before anything is committed.
class Store {
public:
    Store(Database& db, std::shared_ptr<const Clock> clock, StoreOptions options = {});

    // Sign-in.
    LoginResult login(const std::string& userId, const std::string& password);
    void logout(const std::string& refreshToken);
    // The cashier of a valid access token; 401 otherwise.
    std::string authenticate(const std::string& accessToken);

    // Catalogue and stock.
    ordered_json listItems();
    ordered_json itemByBarcode(const std::string& barcode);
    void changeStock(const std::string& cashier, const std::vector<StockChange>& changes);
    ordered_json listPromos();

    // Sales and payments.
    SaleResult postSale(const std::string& cashier, const SaleRequest& request);
    void voidSale(const std::string& cashier, const std::string& noTransaksi);
    int rollbackIncomplete(const std::string& cashier);
    void pay(const std::string& cashier, const PaymentRequest& request);

    // Cash drawer.
    ordered_json postBalance(const std::string& cashier, const BalanceRequest& request);
    ordered_json todaysOpeningBalance(const std::string& cashier);
    void addCashMovement(const std::string& cashier, const CashMovement& movement);

    // Administration (command line).
    void addUser(const std::string& userId, const std::string& level, const std::string& password,
                 crypto::PasswordCost cost = crypto::PasswordCost::interactive);
    void importItems(const std::vector<ImportedItem>& items);
    void addSupplier(const std::string& kode, const std::string& nama);
    void addPromo(const PromoDefinition& promo);
    bool isEmpty();

    Database& database() { return db_; }
    // Sign-ins queued behind the password-check cap.
    int passwordChecksWaiting() { return passwordGate_.waiting(); }

private:
    Database& db_;
    std::shared_ptr<const Clock> clock_;
    StoreOptions options_;
    std::string dummyHash_; // verified against for unknown users, so timing does not tell
    std::mutex dummyMutex_;
    PasswordCheckGate passwordGate_;
};

// "4111111111111111" -> "411111******1111"; short numbers keep only their last four.
std::string maskCardNumber(const std::string& number);

} // namespace kartimba
