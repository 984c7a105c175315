/*
 * Holds the fetched catalogue together with a lower-cased text copy of each record, and answers
 * searches by scanning that copy and recording matching positions in an ItemListView. Both lists
 * start empty, so searchQuery finds nothing until fetchAllItem has succeeded. Barcode lookups and
 * the rollback of unfinished sales are separate coroutines that touch only their own state.
 */
#include "presentation/providers/item_provider.h"

#include "services/notices.h"

#include <QStringMatcher>

ItemProvider::ItemProvider(std::shared_ptr<GetAllItems> getAllItems,
                           std::shared_ptr<CheckBarcode> checkBarcode,
                           std::shared_ptr<RollbackIncompleteSales> rollbackIncompleteSales)
    : m_getAllItems(std::move(getAllItems)), m_checkBarcode(std::move(checkBarcode)),
      m_rollbackIncompleteSales(std::move(rollbackIncompleteSales)) {}

QCoro::Task<> ItemProvider::fetchAllItem() {
    // loading is set without notifying; on failure the previous catalogue, text copy and search
    // view stay as they were.
    m_itemState = RequestState::loading;
    const Outcome<QList<ItemModels>> outcome = co_await m_getAllItems->execute();
    outcome.fold(
        [this](const QString&) {
            m_itemState = RequestState::error;
            notifyListeners();
        },
        [this](const QList<ItemModels>& items) {
            m_itemState = RequestState::loaded;
            // Position i of searchText belongs to position i of items; searchQuery indexes both
            // with the same i.
            QStringList searchText;
            searchText.reserve(items.size());
            for (const ItemModels& item : items)
                searchText.append(item.toString().toLower());
            m_listItem = items;
            // A new catalogue resets the view to every record, dropping any earlier search.
            m_listSearch = ItemListView(items);
            m_searchText = std::move(searchText);
            notifyListeners();
        });
}

void ItemProvider::searchQuery(const QString& query) {
    if (query.isEmpty()) {
        m_listSearch = ItemListView(m_listItem);
    } else {
        // QString::toLower applies the default Unicode mapping, whatever the locale.
        const QString needle = query.toLower();
        const qsizetype count = m_listItem.size();
        // Only positions are written: copying records would cost a reference count apiece.
        QList<qsizetype> hits;
        // Lengths count UTF-16 units. Example: "gula" (4) takes the plain contains branch; a query
        // of five or more builds the matcher once.
        if (needle.size() == 1) {
            const QChar c = needle.front();
            for (qsizetype i = 0; i < count; ++i)
                if (QStringView(m_searchText[i]).contains(c))
                    hits.push_back(i);
        } else if (needle.size() < 5) {
            for (qsizetype i = 0; i < count; ++i)
                if (QStringView(m_searchText[i]).contains(needle))
                    hits.push_back(i);
        } else {
            // Longer queries: one skip table for the whole catalogue.
            const QStringMatcher matcher(needle, Qt::CaseSensitive);
            for (qsizetype i = 0; i < count; ++i)
                if (matcher.indexIn(m_searchText[i]) >= 0)
                    hits.push_back(i);
        }
        // Positions are pushed in increasing order, as ItemListView requires. An empty catalogue
        // with any query also lands here, since 0 hits equal 0 records.
        if (hits.size() == count) // every record matches (a part of the word ItemModels, say)
            m_listSearch = ItemListView(m_listItem);
        else
            m_listSearch = ItemListView(m_listItem, std::move(hits));
    }
    notifyListeners();
}

QCoro::Task<> ItemProvider::getDetailItem(QString barcode) {
    m_detailState = RequestState::loading;
    const Outcome<ItemModels> outcome = co_await m_checkBarcode->execute(std::move(barcode));
    outcome.fold(
        [this](const QString&) {
            // A failed lookup keeps the previous detailItem.
            m_detailState = RequestState::error;
            notifyListeners();
        },
        [this](const ItemModels& item) {
            m_detailState = RequestState::loaded;
            m_detailItem = item;
            notifyListeners();
        });
}

QCoro::Task<> ItemProvider::resetIncompleteSale() {
    const Outcome<QString> outcome = co_await m_rollbackIncompleteSales->execute();
    // Failure only notifies and success only shows the toast; neither changes any state here.
    outcome.fold([this](const QString&) { notifyListeners(); },
                 [](const QString&) {
                     Toast::success(
                         QStringLiteral("Semua Data Telah Diperbarui, Aplikasi Siap Pakai.."));
                 });
}
