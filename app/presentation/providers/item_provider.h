#pragma once

#include "domain/entities/item_models.h"
#include "domain/usecase/check_barcode.h"
#include "domain/usecase/get_all_items.h"
#include "domain/usecase/rollback_incomplete_sales.h"
#include "presentation/providers/item_list_view.h"
#include "resources/change_notifier.h"
#include "resources/request_state.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The catalogue as last fetched, the view the last search left, the item of the last
// barcode lookup, and the reset of sales an earlier run left unfinished.
class ItemProvider : public ChangeNotifier {
    Q_OBJECT
public:
    ItemProvider(std::shared_ptr<GetAllItems> getAllItems,
                 std::shared_ptr<CheckBarcode> checkBarcode,
                 std::shared_ptr<RollbackIncompleteSales> rollbackIncompleteSales);

    // Read-only: the search index must stay in step with the catalogue.
    const QList<ItemModels>& listItem() const { return m_listItem; }
    // The matching catalogue records in catalogue order, as positions into the catalogue.
    const ItemListView& listSearch() const { return m_listSearch; }
    const std::optional<ItemModels>& detailItem() const { return m_detailItem; }
    RequestState itemState() const { return m_itemState; }
    RequestState detailState() const { return m_detailState; }

    QCoro::Task<> fetchAllItem();
    // The catalogue records whose text form contains `query` (both lower-cased, the query
    // otherwise unchanged); an empty query gives the whole catalogue.
    void searchQuery(const QString& query);
    QCoro::Task<> getDetailItem(QString barcode);
    QCoro::Task<> resetIncompleteSale();

private:
    std::shared_ptr<GetAllItems> m_getAllItems;
    std::shared_ptr<CheckBarcode> m_checkBarcode;
    std::shared_ptr<RollbackIncompleteSales> m_rollbackIncompleteSales;

    QList<ItemModels> m_listItem;
    ItemListView m_listSearch;
    // Lower-cased text form of every catalogue record, built once per fetch.
    QStringList m_searchText;
    std::optional<ItemModels> m_detailItem;
    RequestState m_itemState = RequestState::empty;
    RequestState m_detailState = RequestState::empty;
};
