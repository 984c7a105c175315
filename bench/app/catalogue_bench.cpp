// The catalogue at its largest (100,000 items): reading it from the reply bytes and searching
// it, each measured beside its floor in the same run.
//   reading floor: QJsonDocument parsing the same bytes and nothing else;
//   search floor:  a bare lower-case substring scan over strings prepared beforehand.

#include "domain/entities/item_models.h"
#include "domain/repository/item_repository.h"
#include "domain/usecase/get_all_items.h"
#include "presentation/providers/item_provider.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {
// Both the generated JSON and the provider's list hold this many items.
constexpr int kItems = 100'000;

// An item's name joins kWords[i % 20] and kWords[(i / 20) % 20], giving 400 word pairs, then i %
// 997 and "ml". For i = 21 this is "Mandi Mandi 21ml".
const char* const kWords[] = {"Sabun", "Mandi", "Pasta",  "Gigi",  "Sikat", "Minyak", "Goreng",
                              "Beras", "Gula",  "Kopi",   "Teh",   "Susu",  "Mie",    "Instan",
                              "Kecap", "Saus",  "Tepung", "Telur", "Roti",  "Air"};

QByteArray catalogueJson() {
    QByteArray json;
    // About 320 bytes per item are reserved, roughly 32 MB, so the buffer doesn't keep growing.
    json.reserve(kItems * 320);
    json += '[';
    for (int i = 0; i < kItems; ++i) {
        if (i)
            json += ',';
        const QByteArray name = QByteArray(kWords[i % 20]) + ' ' + kWords[(i / 20) % 20] + ' ' +
                                QByteArray::number(i % 997) + "ml";
        // Prices run from 500 to 150,499. For i = 3 the price is 500 + 111 = 611, and harga_beli
        // is 411.
        const qint64 price = 500 + (i * 37) % 150'000;
        // Every seventh item carries disc_jual as the quoted string "7.5" and the rest carry a
        // bare 0, so the reader meets both forms in one field. The barcode for i = 9 is
        // "8991000000009".
        json += "{\"barcode\":\"899" + QByteArray::number(1'000'000'000 + i) +
                "\",\"disc_jual\":" + (i % 7 == 0 ? QByteArray("\"7.5\"") : QByteArray("0")) +
                ",\"disc_rp\":" + QByteArray::number(i % 5 == 0 ? 250 : 0) + ",\"gambar\":\"img/" +
                QByteArray::number(i) + ".png\",\"harga_beli\":" + QByteArray::number(price - 200) +
                ",\"harga_disc\":" + QByteArray::number(price) +
                ",\"harga_jual\":" + QByteArray::number(price) + ",\"kode_barang\":\"BRG" +
                QByteArray::number(i) + "\",\"nama_barang\":\"" + name +
                "\",\"kode_satuan\":\"PCS\",\"kode_sub_kategori\":\"SK" +
                QByteArray::number(i % 40) + "\",\"kode_supplier\":\"SUP" +
                QByteArray::number(i % 300) + "\",\"qty\":" + QByteArray::number(i % 90) + '}';
    }
    json += ']';
    return json;
}

const QByteArray& bytes() {
    // Built on the first call and shared by the read benchmarks, the floor and the in-memory
    // repository.
    static const QByteArray json = catalogueJson();
    return json;
}

// Hands the prepared catalogue to the provider the way a fetch would.
class InMemoryItems : public ItemRepository {
public:
    // Parses the prepared bytes on every call, as if they had arrived as a reply.
    QCoro::Task<Outcome<QList<ItemModels>>> getAllItems() override {
        co_return Outcome<QList<ItemModels>>::value(listItemModelFromJson(bytes()));
    }
    // The benchmarks never call these, so each one just reports a failure.
    QCoro::Task<Outcome<ItemModels>> checkBarcode(QString) override {
        co_return Outcome<ItemModels>::failure(QStringLiteral("unused"));
    }
    QCoro::Task<Outcome<QString>> updateStock(UpdateStockItemRequestModel) override {
        co_return Outcome<QString>::failure(QStringLiteral("unused"));
    }
    QCoro::Task<Outcome<QString>> batchUpdateStock(QList<UpdateStockItemRequestModel>) override {
        co_return Outcome<QString>::failure(QStringLiteral("unused"));
    }
};

ItemProvider& provider() {
    // Built once and never deleted. waitFor runs the fetch to completion, so the item list is full
    // before the first search or before prepared() reads it.
    static ItemProvider* items = [] {
        auto repository = std::make_shared<InMemoryItems>();
        auto* p = new ItemProvider(std::make_shared<GetAllItems>(repository), nullptr, nullptr);
        QCoro::waitFor(p->fetchAllItem());
        return p;
    }();
    return *items;
}

// The floor's strings are lower-cased once here, outside any timed loop, so only the scan itself
// is measured.
const QStringList& prepared() {
    static const QStringList strings = [] {
        QStringList out;
        for (const ItemModels& item : provider().listItem())
            out.append(item.toString().toLower());
        return out;
    }();
    return strings;
}

void readItems(benchmark::State& state) {
    for (auto _ : state) {
        // Each iteration parses all 100,000 items from the same bytes.
        QList<ItemModels> items = listItemModelFromJson(bytes());
        benchmark::DoNotOptimize(items.size());
    }
    // Setting the byte count lets the report show MB/s beside the time.
    state.SetBytesProcessed(state.iterations() * bytes().size());
}

void readFloor(benchmark::State& state) {
    for (auto _ : state) {
        QJsonDocument doc = QJsonDocument::fromJson(bytes());
        benchmark::DoNotOptimize(doc.array().size());
    }
    state.SetBytesProcessed(state.iterations() * bytes().size());
}

void search(benchmark::State& state, QString query) {
    ItemProvider& items = provider();
    for (auto _ : state) {
        // Each iteration runs the full search on the shared provider, and the size of the result
        // is read so the work isn't dropped.
        items.searchQuery(query);
        benchmark::DoNotOptimize(items.listSearch().size());
    }
    // Reported so each search's count can be checked against its floor's count for the same query.
    state.counters["found"] = static_cast<double>(items.listSearch().size());
}

void searchFloor(benchmark::State& state, QString query) {
    const QStringList& strings = prepared();
    qsizetype found = 0;
    for (auto _ : state) {
        // The query is lowered inside the timed loop, on every iteration.
        const QString lower = query.toLower();
        found = 0;
        for (const QString& s : strings)
            if (s.contains(lower))
                ++found;
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
}

// Prints every figure as usual, then each measurement as a multiple of its floor.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // Keeps the adjusted CPU time of each run under its name for the ratios printed at the
        // end.
        for (const Run& run : runs)
            m_times[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nCPU time against the floor (target):\n");
        // Reading may take up to twice its floor; each search may take up to 1.5 times its floor.
        ratio("read/100000", "read_floor/100000", 2.0);
        // The queries must be the same as those registered in main, or their ratios are skipped.
        for (const char* q : {"SABUN", " sabun", "gigi 5", "899100009", "model", "5", "ml 1"})
            ratio(std::string("search/") + q, std::string("search_floor/") + q, 1.5);
        std::fflush(stdout);
    }

private:
    void ratio(const std::string& name, const std::string& floor, double target) {
        // A benchmark left out by a filter has no time, so its line is not printed.
        if (!m_times.count(name) || !m_times.count(floor))
            return;
        // A read of 30 ms against a floor of 12 ms gives 2.50x, above the 2.0 target, so the line
        // ends in "OVER".
        const double r = m_times[name] / m_times[floor];
        std::printf("  %-28s %6.2fx  (target %.1fx) %s\n", name.c_str(), r, target,
                    r <= target ? "ok" : "OVER");
    }
    std::map<std::string, double> m_times;
};
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::RegisterBenchmark("read/100000", readItems)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("read_floor/100000", readFloor)->Unit(benchmark::kMillisecond);
    for (const char* q : {"SABUN", " sabun", "gigi 5", "899100009", "model", "5", "ml 1"}) {
        const QString query = QString::fromLatin1(q);
        // Each query gets a search run and a floor run, named "search/<query>" and
        // "search_floor/<query>" so the reporter can pair them.
        benchmark::RegisterBenchmark((std::string("search/") + q).c_str(), search, query)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("search_floor/") + q).c_str(), searchFloor, query)
            ->Unit(benchmark::kMillisecond);
    }
    // Called after registration so that command-line flags such as a filter apply to every
    // benchmark registered above.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    // The custom reporter prints the normal table and then the ratios.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
