// The command line: catalogue import, demo seeding and adding users.
#include "catalogue_import.h"
#include "cli.h"
#include "ean13.h"
#include "server_fixture.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kartimba::test {
namespace {

// The exit code of runCli, plus everything it wrote to its output and error streams.
struct CliRun {
    int code;
    std::string out, err;
};

// words is taken by value so its strings can hand out the mutable char pointers that argv needs,
// and they live until runCli returns. The program name is static for the same reason. stdinText
// stands in for standard input, and the output is captured rather than printed.
CliRun runCommand(std::vector<std::string> words, const std::string& stdinText = "")
{
    std::vector<char*> argv;
    static std::string name = "kartimba-server";
    argv.push_back(name.data());
    for (auto& w : words)
        argv.push_back(w.data());
    std::istringstream in(stdinText);
    std::ostringstream out, err;
    const int code = runCli(static_cast<int>(argv.size()), argv.data(), in, out, err);
    return {code, out.str(), err.str()};
}

std::string writeTemp(const std::string& content)
{
    // mkstemp replaces the X's with a unique suffix and creates the file. The descriptor is
    // closed, the file is reopened by name through a stream, and the caller unlinks it afterwards.
    char pattern[] = "/tmp/kartimba-csv-XXXXXX";
    const int fd = mkstemp(pattern);
    close(fd);
    std::ofstream(pattern) << content;
    return pattern;
}

long long countRows(const std::string& url, const std::string& table)
{
    // Opens a connection of its own, separate from any server the test runs. The table name is
    // pasted into the SQL text, so callers pass a literal name.
    auto db = Database::open(url);
    long long n = 0;
    db->read([&](soci::session& sql) { sql << "SELECT COUNT(*) FROM " + table, soci::into(n); });
    return n;
}

// Built from kItemCsvColumns, which the items help must also print.
const std::string kHeader = std::string(kItemCsvColumns) + "\n";
const std::string kGoodRow = "8991001000019,K1,Indomie Goreng,3500,2900,0,0,3500,24,PCS,MIE,SUP-1,\n";

TEST(ItemsImport, ReadsQuotedFieldsAndAddsDeliveredQuantity)
{
    const std::string url = freshDatabaseUrl();
    // The second row quotes a name that holds a comma and doubled quotes, has a fractional 10.5,
    // and ends in CRLF. The expectations below read each of these back.
    const std::string file = writeTemp(kHeader + kGoodRow +
                                       "8991001000026,K2,\"Teh Botol, Kotak \"\"Sosro\"\"\",4000,3000,400,10.5,3600,12,"
                                       "PCS,MINUMAN,SUP-2,teh.png\r\n");
    CliRun r = runCommand({"items", "import", file, "--db", url});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "2 items imported\n");
    // Importing the same file again adds its quantities, so the 8991001000026 row's 12 becomes 24.
    r = runCommand({"items", "import", file, "--db", url});
    ASSERT_EQ(r.code, 0) << r.err;

    ServerInstance server(url);
    const ordered_json teh = server.store().itemByBarcode("8991001000026");
    EXPECT_EQ(teh["nama_barang"], "Teh Botol, Kotak \"Sosro\"");
    EXPECT_EQ(teh["disc_jual"], 10.5);
    EXPECT_EQ(teh["gambar"], "teh.png");
    EXPECT_EQ(teh["qty"], 24) << "a second delivery adds to stock";
    unlink(file.c_str());
}

TEST(ItemsImport, ABadRowNamesItsLineAndNothingIsImported)
{
    struct Case {
        const char* what;
        std::string row;
        const char* expect;
    };
    const Case cases[] = {
        {"too few columns", "8991001000033,K3,Kopi,15500\n", "baris 3"},
        {"price with a fraction", "8991001000033,K3,Kopi,15500.5,12000,0,0,15500,5,PCS,KOPI,S,\n", "harga_jual"},
        {"negative quantity", "8991001000033,K3,Kopi,15500,12000,0,0,15500,-5,PCS,KOPI,S,\n", "qty"},
        {"quantity near the 64-bit limit", "8991001000033,K3,Kopi,15500,12000,0,0,15500,9223372036854775807,PCS,KOPI,S,\n",
         "qty terlalu besar"},
        {"empty barcode", ",K3,Kopi,15500,12000,0,0,15500,5,PCS,KOPI,S,\n", "barcode"},
        {"barcode twice", kGoodRow, "dua kali"},
        {"discounted price above list price", "8991001000033,K3,Kopi,15500,12000,0,0,16000,5,PCS,KOPI,S,\n",
         "harga_disc"},
        {"unclosed quote", "8991001000033,K3,\"Kopi,15500,12000,0,0,15500,5,PCS,KOPI,S,\n", "kutip"},
        {"NUL in a name", std::string("8991001000033,K3,Kopi") + '\0' + "Susu,15500,12000,0,0,15500,5,PCS,KOPI,S,\n",
         "kolom 3 berisi karakter NUL"},
    };
    for (const Case& c : cases) {
        const std::string url = freshDatabaseUrl();
        const std::string file = writeTemp(kHeader + kGoodRow + c.row);
        const CliRun r = runCommand({"items", "import", file, "--db", url});
        EXPECT_NE(r.code, 0) << c.what;
        EXPECT_NE(r.err.find("baris 3"), std::string::npos) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find(c.expect), std::string::npos) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find("nothing was imported"), std::string::npos) << c.what;
        EXPECT_EQ(countRows(url, "items"), 0) << c.what;
        unlink(file.c_str());
    }
}

TEST(SeedDemo, MakesACashierItemsAndPromotionsAndPrintsTheSecretOnce)
{
    const std::string url = freshDatabaseUrl();
    const CliRun r = runCommand({"seed-demo", "--db", url});
    ASSERT_EQ(r.code, 0) << r.err;
    // The user id and secret are read from stdout lines that start with user_id= and password=.
    // The 8 and 9 are those prefix lengths, and rfind at position 0 matches only at the start of a
    // line.
    std::string userId, password;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("user_id=", 0) == 0)
            userId = line.substr(8);
        if (line.rfind("password=", 0) == 0)
            password = line.substr(9);
    }
    ASSERT_FALSE(userId.empty());
    EXPECT_GE(password.size(), 12u);

    ServerInstance server(url);
    // Signing in through the store shows that the printed password is the stored one and that the
    // level is kasir.
    EXPECT_EQ(server.store().login(userId, password).level, "kasir");
    const ordered_json items = server.store().listItems();
    EXPECT_GE(items.size(), 200u);
    for (const auto& item : items) {
        EXPECT_TRUE(isValidEan13(item["barcode"])) << item["barcode"];
        EXPECT_LE(item["harga_disc"].get<std::int64_t>(), item["harga_jual"].get<std::int64_t>());
    }
    const ordered_json promos = server.store().listPromos();
    ASSERT_EQ(promos.size(), 3u);
    std::set<std::string> kinds;
    for (const auto& p : promos)
        kinds.insert(p["type_promo"].get<std::string>());
    EXPECT_EQ(kinds, (std::set<std::string>{"HADIAH", "POTONGAN"}));
    // The full dump of the database must not contain the plaintext password.
    EXPECT_EQ(snapshot(server.db()).find(password), std::string::npos);

    // A second seed over the now-filled database must fail.
    const CliRun again = runCommand({"seed-demo", "--db", url});
    EXPECT_NE(again.code, 0) << "never over a shop that has data";
}

TEST(UserAdd, ReadsThePasswordFromStandardInput)
{
    const std::string url = freshDatabaseUrl();
    // The first two adds fail, one with a six-letter password and one with the manajer level.
    // Neither may create kasir9, since the third add with that id succeeds.
    EXPECT_NE(runCommand({"user", "add", "kasir9", "--level", "kasir", "--db", url}, "pendek\n").code, 0);
    EXPECT_NE(runCommand({"user", "add", "kasir9", "--level", "manajer", "--db", url}, "cukup-panjang\n").code, 0);
    const CliRun r = runCommand({"user", "add", "kasir9", "--level", "kasir", "--db", url}, "cukup-panjang\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // With kasir9 present the add fails, and the sign-in below still works with the first
    // password.
    EXPECT_NE(runCommand({"user", "add", "kasir9", "--level", "kasir", "--db", url}, "lain-lagi-123\n").code, 0)
        << "an existing user is not overwritten";
    ServerInstance server(url);
    EXPECT_EQ(server.store().login("kasir9", "cukup-panjang").userId, "kasir9");
}

TEST(SqliteFile, ANewDatabaseAndItsWalAndShmAreOwnerOnlyWhateverTheUmask)
{
    // mkdtemp makes a fresh directory, so the database and its side files can be removed together
    // at the end.
    char pattern[] = "/tmp/kartimba-perm-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const mode_t oldMask = umask(022); // the usual default, which would leave the books world-readable
    auto modeOf = [](const std::string& path) {
        struct stat st {};
        return stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
    };
    {
        // The insert forces a write, which makes the -wal and -shm files checked below exist. The
        // end of the block closes the database.
        auto db = Database::open("sqlite:" + dir + "/kartimba.db");
        db->write([](soci::session& sql) { sql << "INSERT INTO suppliers (kode_supplier, nama_supplier) VALUES ('S', 'S')"; });
        // While the database is open its -wal and -shm files exist.
        for (const char* suffix : {"", "-wal", "-shm"})
            EXPECT_EQ(modeOf(dir + "/kartimba.db" + suffix), 0600) << "kartimba.db" << suffix;
    }
    {
        // A file the owner already made keeps its mode.
        const std::string existing = dir + "/shared.db";
        // Whatever mode creat applies after the umask, chmod then sets exactly 0644, so the
        // expectation does not depend on the umask.
        close(creat(existing.c_str(), 0644));
        chmod(existing.c_str(), 0644);
        auto db = Database::open("sqlite:" + existing);
        EXPECT_EQ(modeOf(existing), 0644);
    }
    // Restores the process umask so that later tests create files as before.
    umask(oldMask);
    std::filesystem::remove_all(dir);
}

TEST(Help, EveryCommandExplainsItself)
{
    // Top-level help and each subcommand's help must exit 0 and print Usage to standard output.
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"--help"}, {"serve", "--help"}, {"user", "--help"}, {"items", "--help"},
          {"seed-demo", "--help"}}) {
        const CliRun r = runCommand(words);
        EXPECT_EQ(r.code, 0) << words[0];
        EXPECT_NE(r.out.find("Usage"), std::string::npos) << words[0];
    }
    // The items help lists the CSV columns the import expects, which is the same text as the test
    // header.
    EXPECT_NE(runCommand({"items", "--help"}).out.find(kItemCsvColumns), std::string::npos);
    EXPECT_NE(runCommand({"serve", "--help"}).out.find("--password-checks N"), std::string::npos);
}

} // namespace
} // namespace kartimba::test
