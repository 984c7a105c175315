/*
 * Opens the server's database, SQLite or PostgreSQL, behind the Database interface and brings its
 * schema up to date before it serves. Database::open parses the URL into a ConnectTarget, then
 * builds one of two backends. SqliteDatabase serializes all work on one connection under a mutex
 * and runs WAL checkpoints on a helper thread. PostgresDatabase leases connections from a pool and
 * retries write transactions after deadlock or serialization failures. Both run migrate in their
 * constructor and give each connection its own PreparedStatements. The column helpers at the end
 * read numbers and text from rows whatever type the driver reports.
 */
#include "database.h"

#include <soci/postgresql/soci-postgresql.h>
#include <soci/sqlite3/soci-sqlite3.h>

#include <libpq-fe.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>
#include <stdexcept>
#include <vector>

namespace kartimba {

namespace {

// Schema steps, applied in order; the number applied is kept in schema_version.
// Plain portable SQL: no auto-increment columns, integers as BIGINT, flags as 0/1.
const std::vector<std::vector<std::string>> kMigrations = {
    {
        "CREATE TABLE users (user_id TEXT PRIMARY KEY, level TEXT NOT NULL, password_hash TEXT NOT NULL,"
        " created_at BIGINT NOT NULL)",
        "CREATE TABLE sessions (access_hash TEXT PRIMARY KEY, refresh_hash TEXT NOT NULL UNIQUE,"
        " user_id TEXT NOT NULL REFERENCES users(user_id), created_at BIGINT NOT NULL,"
        " expires_at BIGINT NOT NULL, revoked BIGINT NOT NULL DEFAULT 0)",
        "CREATE TABLE login_failures (user_id TEXT NOT NULL, failed_at BIGINT NOT NULL)",
        "CREATE INDEX login_failures_by_user ON login_failures (user_id, failed_at)",
        "CREATE TABLE suppliers (kode_supplier TEXT PRIMARY KEY, nama_supplier TEXT NOT NULL)",
        "CREATE TABLE items (barcode TEXT PRIMARY KEY, kode_barang TEXT NOT NULL, nama_barang TEXT NOT NULL,"
        " kode_satuan TEXT NOT NULL, kode_sub_kategori TEXT NOT NULL, kode_supplier TEXT NOT NULL,"
        " gambar TEXT NOT NULL, harga_beli BIGINT NOT NULL, harga_jual BIGINT NOT NULL,"
        " harga_disc BIGINT NOT NULL, disc_rp BIGINT NOT NULL, disc_jual DOUBLE PRECISION NOT NULL,"
        " stock BIGINT NOT NULL, received BIGINT NOT NULL)",
        "CREATE INDEX items_by_name ON items (nama_barang, barcode)",
        "CREATE TABLE reservations (cashier_id TEXT NOT NULL, barcode TEXT NOT NULL REFERENCES items(barcode),"
        " qty BIGINT NOT NULL, PRIMARY KEY (cashier_id, barcode))",
        "CREATE TABLE sale_counters (business_day TEXT PRIMARY KEY, last_no BIGINT NOT NULL)",
        "CREATE TABLE sales (no_transaksi TEXT PRIMARY KEY, cashier_id TEXT NOT NULL, tanggal TEXT NOT NULL,"
        " business_day TEXT NOT NULL, created_at BIGINT NOT NULL, sub_total BIGINT NOT NULL,"
        " potongan BIGINT NOT NULL, status TEXT NOT NULL, payment_note TEXT, closed_at BIGINT)",
        "CREATE INDEX sales_by_cashier ON sales (cashier_id, status)",
        "CREATE TABLE sale_lines (no_transaksi TEXT NOT NULL REFERENCES sales(no_transaksi),"
        " line_no BIGINT NOT NULL, barcode TEXT NOT NULL, qty BIGINT NOT NULL, price BIGINT NOT NULL,"
        " total BIGINT NOT NULL, gift_of TEXT, PRIMARY KEY (no_transaksi, line_no))",
        "CREATE TABLE promos (promo_id TEXT PRIMARY KEY, deskripsi TEXT NOT NULL, type_promo TEXT NOT NULL,"
        " promo_type TEXT NOT NULL, value_promo BIGINT NOT NULL, quantity BIGINT NOT NULL,"
        " kuota BIGINT NOT NULL, used BIGINT NOT NULL, batas_kuota BIGINT NOT NULL,"
        " berlaku_promo TEXT NOT NULL)",
        "CREATE TABLE promo_items (promo_id TEXT NOT NULL REFERENCES promos(promo_id), role TEXT NOT NULL,"
        " position BIGINT NOT NULL, barcode TEXT NOT NULL, qty BIGINT NOT NULL,"
        " PRIMARY KEY (promo_id, role, position))",
        "CREATE TABLE sale_promos (no_transaksi TEXT NOT NULL REFERENCES sales(no_transaksi),"
        " promo_id TEXT NOT NULL REFERENCES promos(promo_id), potongan BIGINT NOT NULL,"
        " PRIMARY KEY (no_transaksi, promo_id))",
        "CREATE TABLE payments (no_transaksi TEXT NOT NULL REFERENCES sales(no_transaksi),"
        " seq BIGINT NOT NULL, cashier_id TEXT NOT NULL, business_day TEXT NOT NULL, jenis TEXT NOT NULL,"
        " nominal BIGINT NOT NULL, nomor_kartu_masked TEXT NOT NULL, trace_no TEXT NOT NULL,"
        " paid_at BIGINT NOT NULL, PRIMARY KEY (no_transaksi, seq))",
        "CREATE INDEX payments_by_cashier_day ON payments (cashier_id, business_day)",
        "CREATE TABLE cashier_balances (cashier_id TEXT NOT NULL, tanggal TEXT NOT NULL, time TEXT NOT NULL,"
        " is_opening BIGINT NOT NULL, nominal_100000 BIGINT NOT NULL, nominal_75000 BIGINT NOT NULL,"
        " nominal_50000 BIGINT NOT NULL, nominal_20000 BIGINT NOT NULL, nominal_10000 BIGINT NOT NULL,"
        " nominal_5000 BIGINT NOT NULL, nominal_2000 BIGINT NOT NULL, nominal_1000 BIGINT NOT NULL,"
        " nominal_500 BIGINT NOT NULL, nominal_200 BIGINT NOT NULL, nominal_100 BIGINT NOT NULL,"
        " total BIGINT NOT NULL, cash BIGINT, card BIGINT, debit BIGINT, selisih BIGINT,"
        " created_at BIGINT NOT NULL)",
        // One opening balance per cashier and day, even under concurrent posts.
        "CREATE UNIQUE INDEX one_opening_per_day ON cashier_balances (cashier_id, tanggal) WHERE is_opening = 1",
        "CREATE TABLE cash_movements (cashier_id TEXT NOT NULL, tanggal TEXT NOT NULL, jam TEXT NOT NULL,"
        " nominal BIGINT NOT NULL, movement_type TEXT NOT NULL, created_at BIGINT NOT NULL)",
        "CREATE INDEX cash_movements_by_cashier_day ON cash_movements (cashier_id, tanggal)",
    },
};

// All pending steps and the version update run in one transaction. On SQLite, BEGIN IMMEDIATE
// takes the write lock at once, so two processes cannot both find schema_version missing.
void migrate(soci::session& sql, DbKind kind)
{
    sql << (kind == DbKind::sqlite ? "BEGIN IMMEDIATE" : "BEGIN");
    try {
        if (kind == DbKind::postgresql)
            sql << "SELECT pg_advisory_xact_lock(7215001)"; // several instances may start at once
        long long exists = 0;
        if (kind == DbKind::sqlite)
            sql << "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'schema_version'", soci::into(exists);
        else
            sql << "SELECT COUNT(*) FROM information_schema.tables WHERE table_name = 'schema_version'"
                   " AND table_schema = current_schema()",
                soci::into(exists);
        if (exists == 0)
            sql << "CREATE TABLE schema_version (version BIGINT NOT NULL)";
        long long version = 0;
        soci::indicator ind = soci::i_null;
        // MAX over an empty table is NULL, which the indicator turns into version 0.
        sql << "SELECT MAX(version) FROM schema_version", soci::into(version, ind);
        if (ind != soci::i_ok)
            version = 0;
        if (version > static_cast<long long>(kMigrations.size()))
            throw std::runtime_error("the database was made by a newer kartimba-server");
        // Steps run from the stored version onward, e.g. version 0 with one step runs the whole
        // first list.
        for (std::size_t step = static_cast<std::size_t>(version); step < kMigrations.size(); ++step) {
            for (const auto& statement : kMigrations[step])
                sql << statement;
        }
        // schema_version is rewritten to hold exactly one row.
        sql << "DELETE FROM schema_version";
        long long now = static_cast<long long>(kMigrations.size());
        sql << "INSERT INTO schema_version (version) VALUES (:v)", soci::use(now);
        sql << "COMMIT";
    } catch (...) {
        sql << "ROLLBACK";
        throw;
    }
}

// The books and password hashes are private: a new database file is made owner-only before
// SQLite opens it, whatever the umask, and SQLite gives its -wal and -shm files the same mode.
// An existing file keeps the mode its owner chose.
void createOwnerOnly(const std::string& path)
{
    // In-memory and "file:" URI names are left to SQLite.
    if (path == ":memory:" || path.rfind("file:", 0) == 0)
        return;
    // O_EXCL makes this succeed only for a file that did not exist, so an existing file fails here
    // and its mode is left alone.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0) {
        const bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0; // the umask may have taken write
        ::close(fd);
        if (!ok)
            throw std::runtime_error("cannot make " + path + " owner-only");
    }
    // On any other failure SQLite reports the reason when it opens the file.
}

class SqliteDatabase : public Database {
public:
    SqliteDatabase(const ConnectTarget& target, const DbOptions& options)
        : sql_((createOwnerOnly(target.sqlitePath), target.backend), target.connectString)
    {
        // These settings hold per connection. busy_timeout waits up to 5000 ms for a lock held by
        // another connection, such as the checkpoint connection.
        sql_ << "PRAGMA journal_mode = WAL";
        sql_ << (options.sqliteFullSync ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL");
        sql_ << "PRAGMA foreign_keys = ON";
        sql_ << "PRAGMA busy_timeout = 5000";
        migrate(sql_, DbKind::sqlite);
        // The transaction statements are prepared once and reused by every write.
        begin_ = std::make_unique<soci::statement>(sql_.prepare << "BEGIN IMMEDIATE");
        commit_ = std::make_unique<soci::statement>(sql_.prepare << "COMMIT");
        rollback_ = std::make_unique<soci::statement>(sql_.prepare << "ROLLBACK");
        startCheckpointer();
    }

    // stopping_ is set under the lock and then notified so the loop cannot miss it. The thread is
    // joined before checkpointConn_ is closed because the thread uses that connection.
    ~SqliteDatabase() override
    {
        {
            std::lock_guard lock(checkpointMutex_);
            stopping_ = true;
        }
        checkpointWanted_.notify_one();
        if (checkpointer_.joinable())
            checkpointer_.join();
        if (checkpointConn_ != nullptr)
            sqlite_api::sqlite3_close(checkpointConn_);
    }

    DbKind kind() const override { return DbKind::sqlite; }

    // No transaction is opened; reads and writes exclude each other through the same mutex_.
    void read(const Work& work) override
    {
        std::lock_guard lock(mutex_);
        work(sql_);
    }

    void write(const Work& work) override
    {
        std::lock_guard lock(mutex_);
        // BEGIN IMMEDIATE takes the write lock at the start, so a transaction never has to upgrade
        // a read lock partway through its work.
        begin_->execute(true);
        try {
            work(sql_);
            commit_->execute(true);
        } catch (...) {
            try {
                rollback_->execute(true);
            } catch (...) {
                // the original failure is the one worth reporting
            }
            throw;
        }
    }

    PreparedStatements& prepared(soci::session&) override { return prepared_; }

private:
    // Checkpoints (copying the WAL into the database file, with an fsync) would otherwise run
    // inside whichever commit crosses the WAL size limit and stall that request for
    // milliseconds. A thread of its own runs them on a second connection instead; PASSIVE
    // mode never blocks the writer. Durability is unchanged: commits are in the WAL either way.
    static constexpr int kCheckpointPages = 1000; // SQLite's own automatic threshold
    // At 16000 pages the serving connection checkpoints inline instead of waiting for the thread.
    static constexpr int kInlineCheckpointPages = 16 * kCheckpointPages; // the thread fell behind

    void startCheckpointer()
    {
        // The raw sqlite3 handle is taken from SOCI's backend to register the hook and to find the
        // file name.
        auto* conn = static_cast<soci::sqlite3_session_backend*>(sql_.get_backend())->conn_;
        const char* path = sqlite_api::sqlite3_db_filename(conn, "main");
        // An empty name means a temporary or in-memory database. sqlite3_open_v2 can hand back a
        // handle even when it fails, so that handle is closed.
        if (path == nullptr || *path == '\0' ||
            sqlite_api::sqlite3_open_v2(path, &checkpointConn_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            if (checkpointConn_ != nullptr)
                sqlite_api::sqlite3_close(checkpointConn_);
            checkpointConn_ = nullptr;
            return; // SQLite's automatic checkpoints stay in place
        }
        // Replaces the automatic checkpoint of the serving connection.
        sqlite_api::sqlite3_wal_hook(conn, &SqliteDatabase::onCommit, this);
        // The thread starts only after the hook is in place and checkpointConn_ is open.
        checkpointer_ = std::thread([this] { checkpointLoop(); });
    }

    static int onCommit(void* self, sqlite_api::sqlite3* conn, const char* dbName, int walPages)
    {
        // Runs inside a commit, so under mutex_: lastWalPages_ needs no lock of its own.
        auto* db = static_cast<SqliteDatabase*>(self);
        // Integer division counts whole steps: going from 950 to 1003 pages crosses one (0 to 1),
        // and a later 1010 does not. After the WAL restarts at, say, 5 pages, nothing is requested
        // until it reaches 1000 again.
        const bool crossed = walPages / kCheckpointPages > db->lastWalPages_ / kCheckpointPages;
        db->lastWalPages_ = walPages;
        if (walPages >= kInlineCheckpointPages) {
            sqlite_api::sqlite3_wal_checkpoint_v2(conn, dbName, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        } else if (crossed) { // once per step, not at every commit until the WAL restarts
            {
                std::lock_guard lock(db->checkpointMutex_);
                db->checkpointPending_ = true;
            }
            db->checkpointWanted_.notify_one();
        }
        return SQLITE_OK;
    }

    void checkpointLoop()
    {
        std::unique_lock lock(checkpointMutex_);
        for (;;) {
            // Several requests made during one checkpoint merge into one pending flag. stopping_
            // is checked first, so shutdown wins over pending work.
            checkpointWanted_.wait(lock, [this] { return stopping_ || checkpointPending_; });
            if (stopping_)
                return;
            checkpointPending_ = false;
            // The lock is released during the checkpoint so onCommit can set the flag without
            // waiting for it.
            lock.unlock();
            sqlite_api::sqlite3_wal_checkpoint_v2(checkpointConn_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                                  nullptr);
            lock.lock();
        }
    }

    // Guards sql_, its prepared statements and lastWalPages_ for every read and write.
    std::mutex mutex_;
    soci::session sql_;
    // Declared after sql_: statements must go before their connection.
    std::unique_ptr<soci::statement> begin_, commit_, rollback_;
    PreparedStatements prepared_{DbKind::sqlite};

    sqlite_api::sqlite3* checkpointConn_ = nullptr;
    std::thread checkpointer_;
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWanted_;
    bool checkpointPending_ = false;
    int lastWalPages_ = 0;
    bool stopping_ = false;
};

class PostgresDatabase : public Database {
public:
    PostgresDatabase(const ConnectTarget& target, const DbOptions& options)
        : size_(options.postgresPoolSize == 0 ? 1 : options.postgresPoolSize), pool_(size_)
    {
        for (std::size_t i = 0; i < size_; ++i) {
            pool_.at(i).open(target.backend, target.connectString);
            // Each pooled session gets its own statements, keyed by the session's address in the
            // pool.
            prepared_[&pool_.at(i)] = std::make_unique<PreparedStatements>(DbKind::postgresql);
        }
        // The lease is returned when the constructor body ends.
        Lease lease(*this);
        migrate(lease.session(), DbKind::postgresql);
    }

    ~PostgresDatabase() override
    {
        // Statements go before their connections (the pool is a later-destroyed member).
        prepared_.clear();
    }

    DbKind kind() const override { return DbKind::postgresql; }

    void read(const Work& work) override
    {
        Lease lease(*this);
        work(lease.session());
    }

    void write(const Work& work) override
    {
        Lease lease(*this);
        soci::session& sql = lease.session();
        // The same leased connection is kept across attempts. Only SQLSTATE 40P01 (deadlock) and
        // 40001 (serialization failure) are retried, at most five times in all. Any other error is
        // rethrown after the rollback.
        for (int attempt = 1;; ++attempt) {
            sql << "BEGIN";
            try {
                work(sql);
                sql << "COMMIT";
                return;
            } catch (const soci::postgresql_soci_error& e) {
                rollbackQuietly(sql);
                const std::string state = e.sqlstate();
                const bool retriable = state == "40P01" || state == "40001";
                if (!retriable || attempt >= 5)
                    throw;
            } catch (...) {
                rollbackQuietly(sql);
                throw;
            }
        }
    }

    // The map is filled in the constructor and only read afterwards; each entry is used
    // only by the holder of that connection's lease.
    PreparedStatements& prepared(soci::session& sql) override { return *prepared_.at(&sql); }

private:
    class Lease {
    public:
        explicit Lease(PostgresDatabase& db) : db_(db), pos_(db.pool_.lease()) {}
        ~Lease() { db_.pool_.give_back(pos_); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        // A closed connection is reopened when the lease holder asks for it, with a fresh set of
        // statements.
        soci::session& session()
        {
            soci::session& s = db_.pool_.at(pos_);
            if (!s.is_connected()) {
                // The kept statements belong to the lost connection and cannot be deallocated
                // on it (nor safely destroyed once reconnect() replaces its backend): left
                // behind on purpose, a few small objects per lost connection.
                (void)db_.prepared_.at(&s).release();
                db_.prepared_.at(&s) = std::make_unique<PreparedStatements>(DbKind::postgresql);
                s.reconnect();
            }
            return s;
        }

    private:
        PostgresDatabase& db_;
        std::size_t pos_;
    };

    static void rollbackQuietly(soci::session& sql)
    {
        try {
            sql << "ROLLBACK";
        } catch (...) {
            // a broken connection has no transaction left to roll back
        }
    }

    std::size_t size_;
    soci::connection_pool pool_;
    std::unordered_map<soci::session*, std::unique_ptr<PreparedStatements>> prepared_;
};

std::string quoteConnValue(const std::string& v)
{
    std::string out = "'";
    for (char c : v) {
        if (c == '\'' || c == '\\')
            out += '\\';
        out += c;
    }
    out += "'";
    return out;
}

} // namespace

ConnectTarget parseDatabaseUrl(const std::string& url)
{
    if (url.rfind("sqlite:", 0) == 0) {
        std::string path = url.substr(7);
        if (path.rfind("//", 0) == 0)
            path = path.substr(2);
        if (path.empty())
            throw std::invalid_argument("sqlite: needs a file path, e.g. sqlite:/var/lib/kartimba/kartimba.db");
        if (path.find('"') != std::string::npos)
            throw std::invalid_argument("the database path may not contain a double quote");
        return {DbKind::sqlite, "sqlite3", "db=\"" + path + "\" timeout=5", path};
    }
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) {
        // libpq understands the URI form itself; SOCI does not, so hand it keyword form.
        char* err = nullptr;
        PQconninfoOption* options = PQconninfoParse(url.c_str(), &err);
        if (options == nullptr) {
            std::string message = err ? err : "invalid PostgreSQL address";
            if (err)
                PQfreemem(err);
            throw std::invalid_argument(message);
        }
        std::string conn;
        // Each option with a non-empty value is rewritten as keyword='value'; empty and unset ones
        // are left out.
        for (PQconninfoOption* o = options; o->keyword != nullptr; ++o) {
            if (o->val == nullptr || *o->val == '\0')
                continue;
            if (!conn.empty())
                conn += ' ';
            conn += std::string(o->keyword) + "=" + quoteConnValue(o->val);
        }
        PQconninfoFree(options);
        return {DbKind::postgresql, "postgresql", conn, {}};
    }
    throw std::invalid_argument("unknown database address '" + url +
                                "': use sqlite:PATH or postgresql://user@host/dbname");
}

std::string defaultDatabaseUrl()
{
    namespace fs = std::filesystem;
    fs::path base;
    // An empty XDG_DATA_HOME counts as unset and falls back to HOME/.local/share.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".local" / "share";
    else
        throw std::runtime_error("neither XDG_DATA_HOME nor HOME is set; pass --db");
    const fs::path dir = base / "kartimba";
    fs::create_directories(dir);
    // The directory is set to owner-only access even when it already existed.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace);
    return "sqlite:" + (dir / "kartimba.db").string();
}

std::unique_ptr<Database> Database::open(const std::string& url, const DbOptions& options)
{
    const ConnectTarget target = parseDatabaseUrl(url);
    if (target.kind == DbKind::sqlite)
        return std::make_unique<SqliteDatabase>(target, options);
    return std::make_unique<PostgresDatabase>(target, options);
}

bool PreparedStatements::fetchOne(soci::statement& st)
{
    // execute(true) fetches the first row. On SQLite the kept statement is reset at once so it
    // does not stay mid-step until its next use.
    const bool found = st.execute(true);
    if (kind_ == DbKind::sqlite)
        sqlite_api::sqlite3_reset(static_cast<soci::sqlite3_statement_backend*>(st.get_backend())->stmt_);
    return found;
}

bool columnIsNull(const soci::row& row, std::size_t i) { return row.get_indicator(i) == soci::i_null; }

// NULL reads as 0. A double is truncated toward zero, e.g. 12.9 gives 12, and text goes through
// stoll, which throws if it is not a number.
std::int64_t columnInt(const soci::row& row, std::size_t i)
{
    if (columnIsNull(row, i))
        return 0;
    switch (row.get_properties(i).get_data_type()) {
    case soci::dt_integer:
        return row.get<int>(i);
    case soci::dt_long_long:
        return row.get<long long>(i);
    case soci::dt_unsigned_long_long:
        return static_cast<std::int64_t>(row.get<unsigned long long>(i));
    case soci::dt_double:
        return static_cast<std::int64_t>(row.get<double>(i));
    case soci::dt_string:
        return std::stoll(row.get<std::string>(i));
    default:
        throw std::runtime_error("column " + std::to_string(i) + " is not a number");
    }
}

// NULL reads as 0.0; types other than double and text go through columnInt.
double columnReal(const soci::row& row, std::size_t i)
{
    if (columnIsNull(row, i))
        return 0.0;
    switch (row.get_properties(i).get_data_type()) {
    case soci::dt_double:
        return row.get<double>(i);
    case soci::dt_string:
        return std::stod(row.get<std::string>(i));
    default:
        return static_cast<double>(columnInt(row, i));
    }
}

// NULL reads as an empty string, and numbers are formatted through columnInt, so 42 gives "42" and
// a double loses its fraction.
std::string columnText(const soci::row& row, std::size_t i)
{
    if (columnIsNull(row, i))
        return {};
    if (row.get_properties(i).get_data_type() == soci::dt_string)
        return row.get<std::string>(i);
    return std::to_string(columnInt(row, i));
}

} // namespace kartimba
