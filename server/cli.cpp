/*
 * Implements the kartimba-server command line. runCli picks the command from argv[1], and
 * parseArgs splits the remaining arguments into positional words, --name value options, bare flags
 * and a help switch. Each command function checks its options with rejectUnknown before it opens
 * the database. serve builds the database, store and HTTP settings, blocks SIGINT and SIGTERM
 * before any thread exists, then runs the HTTP server until a waiting thread receives one of those
 * signals. user add, items import and seed-demo each open the database, make one Store call and
 * print a short result. Errors become messages on err, with exit code 2 for usage errors and 1 for
 * other failures.
 */
#include "cli.h"

#include "catalogue_import.h"
#include "demo_seed.h"
#include "http_server.h"
#include "store.h"

#include <csignal>
#include <fstream>
#include <iostream>
#include <pthread.h>
#include <string>
#include <vector>

namespace kartimba {

namespace {

// Printed to err when no command is given or after an unknown one, and to out for an explicit help
// request.
const char* const kMainHelp = R"(kartimba-server: the shop backend of the Kartimba till.

Usage:
  kartimba-server serve [--listen HOST:PORT] [--db URL] [options]
  kartimba-server user add ID --level kasir [--db URL]
  kartimba-server items import FILE.csv [--db URL]
  kartimba-server seed-demo [--db URL]
  kartimba-server COMMAND --help

Database (--db, after the command's own words):
  sqlite:PATH                    a SQLite file (default: $XDG_DATA_HOME/kartimba/kartimba.db,
                                 else ~/.local/share/kartimba/kartimba.db)
  postgresql://USER@HOST[:PORT]/DBNAME
)";

const char* const kServeHelp = R"(Usage: kartimba-server serve [--listen HOST:PORT] [--db URL] [options]

Answers the till's HTTP calls. Stop it with Ctrl-C or SIGTERM.

  --listen HOST:PORT        address to listen on (default 127.0.0.1:8080; port 0 picks a free one)
  --db URL                  sqlite:PATH or postgresql://USER@HOST[:PORT]/DBNAME
  --allow-negative-stock    let a till take goods the books say are not there
  --session-hours N         how long a sign-in lasts (default 12)
  --max-body-bytes N        largest request body (default 1048576)
  --read-timeout SECONDS    (default 10)
  --write-timeout SECONDS   (default 10)
  --keep-alive-timeout SECONDS (default 5)
  --keep-alive-count N      requests per connection (default 100)
  --threads N               worker threads (default 16)
  --pg-pool N               PostgreSQL connections (default 4)
  --password-checks N       sign-in password checks run at once, ~64 MiB each (default 2)
  --sqlite-sync normal|full WAL sync level (default normal: safe against crashes; full: also power loss)

Plain HTTP: for anything beyond the shop network put a TLS reverse proxy in front.
Writes one JSON line per request on standard output.
)";

const char* const kUserHelp = R"(Usage: kartimba-server user add ID --level kasir [--db URL]

Adds a user. The password is read from standard input (one line, at least 8 characters),
never from the command line, e.g.:  read -rs PW && printf '%s\n' "$PW" | kartimba-server user add kasir02 --level kasir
Levels: kasir, admin.
)";

// Built as a std::string so the column list comes from kItemCsvColumns, the same text the parser
// quotes in its column-count error.
const std::string kItemsHelp = std::string(R"(Usage: kartimba-server items import FILE.csv [--db URL]

Imports the shop's catalogue. One item per line, comma separated, in this column order:
  )") + kItemCsvColumns + R"(
Prices are whole Rupiah; disc_jual may have decimals (12.5); qty is the delivered quantity.
A first line naming the columns is skipped. Fields with commas go in double quotes.
A barcode already known gets the new data and qty is added to its stock.
A bad row is reported with its line number and then nothing is imported.
)";
// (kItemsHelp ends above)

const char* const kSeedHelp = R"(Usage: kartimba-server seed-demo [--db URL]

Fills an empty database with a demo shop: one cashier, a few hundred items and three
promotions. Prints, once, two lines a script can read:
  user_id=kasir01
  password=<random>
)";

struct Args {
    // options keeps every occurrence in the order given; option() returns the last one.
    std::vector<std::string> words;                 // positional words
    std::vector<std::pair<std::string, std::string>> options; // --name value
    std::vector<std::string> flags;                 // --name without value
    bool help = false;
};

// Every "--" name not listed here consumes the next argument as its value, including names no
// command knows.
bool takesValue(const std::string& name)
{
    return name != "--allow-negative-stock" && name != "--help" && name != "-h";
}

// "--name=value" is split at its first '=', e.g. "--db=sqlite:/x" gives ("--db", "sqlite:/x"). The
// help switch may appear anywhere. A value-taking option at the very end throws invalid_argument,
// which runCli turns into exit code 2.
Args parseArgs(int argc, char** argv, int from)
{
    Args a;
    for (int i = from; i < argc; ++i) {
        const std::string s = argv[i];
        if (s == "--help" || s == "-h") {
            a.help = true;
        } else if (s.rfind("--", 0) == 0) {
            const auto eq = s.find('=');
            if (eq != std::string::npos) {
                a.options.emplace_back(s.substr(0, eq), s.substr(eq + 1));
            } else if (takesValue(s)) {
                if (i + 1 >= argc)
                    throw std::invalid_argument(s + " needs a value");
                a.options.emplace_back(s, argv[++i]);
            } else {
                a.flags.push_back(s);
            }
        } else {
            a.words.push_back(s);
        }
    }
    return a;
}

// The last occurrence wins: "--threads 4 --threads 8" gives "8". An empty value looks the same as
// an absent one to number().
std::string option(const Args& a, const std::string& name, const std::string& fallback = {})
{
    std::string value = fallback;
    for (const auto& [k, v] : a.options)
        if (k == name)
            value = v;
    return value;
}

void rejectUnknown(const Args& a, const std::vector<std::string>& known)
{
    for (const auto& [k, v] : a.options)
        if (std::find(known.begin(), known.end(), k) == known.end())
            throw std::invalid_argument("unknown option " + k);
    for (const auto& f : a.flags)
        if (std::find(known.begin(), known.end(), f) == known.end())
            throw std::invalid_argument("unknown option " + f);
}

// stoll alone would accept "10s" as 10, so used must cover the whole text. Out-of-range input is
// caught and reported with the same message. For example, "--threads 0" with min 1 throws, and an
// empty value returns fallback.
long long number(const Args& a, const std::string& name, long long fallback, long long min)
{
    const std::string s = option(a, name);
    if (s.empty())
        return fallback;
    std::size_t used = 0;
    long long v = 0;
    try {
        v = std::stoll(s, &used);
    } catch (...) {
        used = 0;
    }
    if (used != s.size() || v < min)
        throw std::invalid_argument(name + " needs a whole number of at least " + std::to_string(min));
    return v;
}

// defaultDatabaseUrl, which creates its directory, runs only when --db is absent.
std::string databaseUrl(const Args& a)
{
    const std::string url = option(a, "--db");
    return url.empty() ? defaultDatabaseUrl() : url;
}

int serve(const Args& a, std::ostream& out)
{
    rejectUnknown(a, {"--listen", "--db", "--allow-negative-stock", "--session-hours", "--max-body-bytes",
                      "--read-timeout", "--write-timeout", "--keep-alive-timeout", "--keep-alive-count", "--threads",
                      "--pg-pool", "--sqlite-sync", "--password-checks"});
    const std::string listen = option(a, "--listen", "127.0.0.1:8080");
    // rfind splits at the last colon, so "[::1]:8080" gives host "[::1]", which the brackets check
    // then reduces to "::1". A non-numeric port makes stoll throw invalid_argument, reported as a
    // usage error.
    const auto colon = listen.rfind(':');
    if (colon == std::string::npos)
        throw std::invalid_argument("--listen needs HOST:PORT");
    std::string host = listen.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    const long long port = std::stoll(listen.substr(colon + 1));
    if (port < 0 || port > 65535)
        throw std::invalid_argument("--listen port out of range");

    DbOptions dbOptions;
    dbOptions.postgresPoolSize = static_cast<std::size_t>(number(a, "--pg-pool", 4, 1));
    const std::string sync = option(a, "--sqlite-sync", "normal");
    if (sync != "normal" && sync != "full")
        throw std::invalid_argument("--sqlite-sync is normal or full");
    dbOptions.sqliteFullSync = sync == "full";

    StoreOptions storeOptions;
    storeOptions.allowNegativeStock =
        std::find(a.flags.begin(), a.flags.end(), "--allow-negative-stock") != a.flags.end();
    storeOptions.sessionLifetime = std::chrono::hours(number(a, "--session-hours", 12, 1));
    // Capped at 1024, so "--password-checks 5000" becomes 1024.
    storeOptions.maxConcurrentPasswordChecks = static_cast<int>(std::min(number(a, "--password-checks", 2, 1), 1024LL));

    HttpOptions http;
    http.maxBodyBytes = static_cast<std::size_t>(number(a, "--max-body-bytes", 1024 * 1024, 1));
    http.readTimeout = std::chrono::seconds(number(a, "--read-timeout", 10, 1));
    http.writeTimeout = std::chrono::seconds(number(a, "--write-timeout", 10, 1));
    http.keepAliveTimeout = std::chrono::seconds(number(a, "--keep-alive-timeout", 5, 1));
    http.keepAliveMaxCount = static_cast<std::size_t>(number(a, "--keep-alive-count", 100, 1));
    http.workerThreads = static_cast<std::size_t>(number(a, "--threads", 16, 1));

    // Signals are taken by one thread with sigwait, so stopping never runs in a handler.
    sigset_t stopSignals;
    // The mask is set before Database::open and the server start because new threads inherit it.
    // Otherwise a worker thread or the SQLite checkpoint thread could receive the signal with its
    // default action.
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    auto db = Database::open(databaseUrl(a), dbOptions);
    Store store(*db, std::make_shared<SystemClock>(), storeOptions);
    HttpServer server(store, http, &out);
    // bind returns the port actually bound, which differs from the one asked for when port 0 was
    // given.
    const int bound = server.bind(host, static_cast<int>(port));
    {
        ordered_json line;
        line["event"] = "listening";
        // An IPv6 host gets its brackets back for display, e.g. host "::1" and port 8080 give
        // "[::1]:8080".
        line["listen"] = (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" + std::to_string(bound);
        line["db"] = db->kind() == DbKind::sqlite ? "sqlite" : "postgresql";
        out << line.dump() << std::endl;
    }
    // The waiter shares stopSignals and server by reference; stop() makes run() return on the main
    // thread.
    std::thread waiter([&] {
        int sig = 0;
        sigwait(&stopSignals, &sig);
        server.stop();
    });
    server.run();
    // run() also returns when the listener fails; wake the waiter so it can end.
    pthread_kill(waiter.native_handle(), SIGTERM);
    // The waiter is joined before serve returns, so its references to server and stopSignals never
    // outlive them.
    waiter.join();
    out << R"({"event":"stopped"})" << std::endl;
    return 0;
}

int userAdd(const Args& a, std::istream& in, std::ostream& out)
{
    rejectUnknown(a, {"--level", "--db"});
    if (a.words.size() != 2 || a.words[0] != "add")
        throw std::invalid_argument("usage: kartimba-server user add ID --level kasir");
    const std::string id = a.words[1];
    // 64 is a length in bytes; any whitespace would also be refused.
    if (id.empty() || id.size() > 64 || id.find_first_of(" \t\r\n") != std::string::npos)
        throw std::invalid_argument("the user ID must be 1 to 64 characters without spaces");
    const std::string level = option(a, "--level");
    if (level != "kasir" && level != "admin")
        throw std::invalid_argument("--level must be kasir or admin");
    std::string password;
    // Only the first line of input is read. A trailing CR from CRLF input is dropped, and the
    // 8-character minimum is counted in bytes.
    std::getline(in, password);
    if (!password.empty() && password.back() == '\r')
        password.pop_back();
    if (password.size() < 8)
        throw std::invalid_argument("the password (read from standard input) needs at least 8 characters");
    // The database is opened only after all checks pass, so a rejected command never creates a
    // database file.
    auto db = Database::open(databaseUrl(a));
    Store store(*db, std::make_shared<SystemClock>());
    store.addUser(id, level, password);
    out << "user " << id << " added (level " << level << ")\n";
    return 0;
}

int itemsImport(const Args& a, std::ostream& out)
{
    rejectUnknown(a, {"--db"});
    if (a.words.size() != 2 || a.words[0] != "import")
        throw std::invalid_argument("usage: kartimba-server items import FILE.csv");
    std::ifstream file(a.words[1]);
    if (!file)
        throw std::invalid_argument("cannot read " + a.words[1]);
    // The file is parsed before the database is opened, so a bad row never touches the database.
    const std::vector<ImportedItem> items = parseItemCsv(file); // all rows checked before any write
    auto db = Database::open(databaseUrl(a));
    Store store(*db, std::make_shared<SystemClock>());
    store.importItems(items);
    out << items.size() << " items imported\n";
    return 0;
}

int seed(const Args& a, std::ostream& out)
{
    rejectUnknown(a, {"--db"});
    if (!a.words.empty())
        throw std::invalid_argument("seed-demo takes no words, only --db");
    auto db = Database::open(databaseUrl(a));
    auto clock = std::make_shared<SystemClock>();
    Store store(*db, clock);
    // The demo data is dated with the same clock the store uses, as the server-local calendar
    // date.
    const DemoSeedResult r = seedDemo(store, localDate(clock->now()));
    out << "# demo shop: " << r.items << " items, " << r.promos << " promotions; this password is shown only once\n";
    out << "user_id=" << r.userId << "\n";
    out << "password=" << r.password << "\n";
    return 0;
}

} // namespace

// argc < 2 prints help to err and returns 2. "help" is handled before parseArgs, so it works even
// when the remaining arguments would not parse.
int runCli(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err)
{
    if (argc < 2) {
        err << kMainHelp;
        return 2;
    }
    const std::string command = argv[1];
    try {
        if (command == "--help" || command == "-h" || command == "help") {
            out << kMainHelp;
            return 0;
        }
        const Args a = parseArgs(argc, argv, 2);
        if (command == "serve") {
            if (a.help)
                return out << kServeHelp, 0;
            return serve(a, out);
        }
        if (command == "user") {
            if (a.help)
                return out << kUserHelp, 0;
            return userAdd(a, in, out);
        }
        if (command == "items") {
            if (a.help)
                return out << kItemsHelp, 0;
            return itemsImport(a, out);
        }
        if (command == "seed-demo") {
            if (a.help)
                return out << kSeedHelp, 0;
            return seed(a, out);
        }
        err << "kartimba-server: unknown command '" << command << "'\n\n" << kMainHelp;
        return 2;
    } catch (const CsvRowError& e) {
        err << "kartimba-server: " << e.what() << "; nothing was imported\n";
        return 1;
    } catch (const std::invalid_argument& e) {
        err << "kartimba-server: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        err << "kartimba-server: " << e.what() << "\n";
        return 1;
    }
}

} // namespace kartimba
