#pragma once

#include <soci/soci.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace kartimba {

struct DbOptions {
    std::size_t postgresPoolSize = 4;
    // WAL with synchronous=NORMAL survives a crashed process; FULL also survives power loss.
    bool sqliteFullSync = false;
};

enum class DbKind { sqlite, postgresql };

// Statements kept prepared on one connection for as long as it lives, so the hot requests skip
// parsing and planning. A kind of statement is a type built from a soci::session that holds
// its soci::statement and the variables bound to it; one instance per connection.
class PreparedStatements {
public:
    explicit PreparedStatements(DbKind kind) : kind_(kind) {}

    template <typename T>
    T& get(soci::session& sql)
    {
        std::shared_ptr<void>& slot = entries_[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_shared<T>(sql); // assigned only once preparing succeeded
        return *static_cast<T*>(slot.get());
    }

    // Runs a kept single-row SELECT and answers whether it found the row. On SQLite the
    // statement is then reset: left stepping, it would hold its read snapshot (and block
    // checkpoints) until it runs again.
    bool fetchOne(soci::statement& st);

private:
    DbKind kind_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> entries_;
};

// The one place that owns connections and transactions.
// SQLite: one connection, one mutex; every call is serialised. PostgreSQL: a small pool.
class Database {
public:
    using Work = std::function<void(soci::session&)>;

    // url: "sqlite:PATH" or "postgresql://user@host[:port]/dbname" (also "postgres://").
    static std::unique_ptr<Database> open(const std::string& url, const DbOptions& options = {});
    virtual ~Database() = default;

    virtual DbKind kind() const = 0;
    // Reads without an explicit transaction.
    virtual void read(const Work& work) = 0;
    // One transaction (BEGIN IMMEDIATE on SQLite). Rolled back when work throws.
    // On PostgreSQL a deadlock or serialisation failure reruns the whole work, so work
    // must keep its results in variables it assigns, not append to outside state.
    virtual void write(const Work& work) = 0;
    // The kept statements of the connection `sql` (one handed to read() or write() work).
    virtual PreparedStatements& prepared(soci::session& sql) = 0;
};

// Turns a "sqlite:..." or "postgresql://..." address into SOCI's backend name and connect string.
struct ConnectTarget {
    DbKind kind;
    std::string backend;
    std::string connectString;
    std::string sqlitePath; // empty for PostgreSQL
};
ConnectTarget parseDatabaseUrl(const std::string& url);

// Where the database lives when no --db is given: $XDG_DATA_HOME/kartimba/kartimba.db or
// ~/.local/share/kartimba/kartimba.db (the folder is created, user-only).
std::string defaultDatabaseUrl();

// Reading helpers that work whatever type the backend reports for a column.
std::int64_t columnInt(const soci::row& row, std::size_t i);
std::string columnText(const soci::row& row, std::size_t i);
bool columnIsNull(const soci::row& row, std::size_t i);
double columnReal(const soci::row& row, std::size_t i);

// Runs an UPDATE/DELETE/INSERT and answers the number of rows it touched.
template <typename... Uses>
long long execAffected(soci::session& sql, const std::string& query, Uses&&... uses)
{
    soci::details::prepare_temp_type prepared = sql.prepare << query;
    (prepared, ..., std::forward<Uses>(uses));
    soci::statement st(prepared);
    st.execute(true);
    return st.get_affected_rows();
}

} // namespace kartimba
