#pragma once

#include "domain/entities/history_transaction_model.h"
#include "domain/entities/item_models.h"
#include "resources/change_notifier.h"

#include <QList>
#include <QObject>
#include <QtGlobal>

// The sale being rung up: its lines and totals, the discount the backend granted, the change
// due, and the sales parked to serve another customer first. Sends no request: the stock
// changes that go with its lines are sent by the screens before they call it.
class CartProvider : public ChangeNotifier {
    Q_OBJECT
public:
    CartProvider() = default;

    QList<ItemModels> listCart; // lines in the order they were added; qty is the quantity sold
    qint64 subTotal = 0;        // sum of hargaDisc x qty
    double total = 0;           // subTotal, possibly raised by roundedTotal
    double kembalian = 0;       // change due, from calculatePayment
    qint64 potongan = 0;        // sale discount, kept until the next setPotongan
    QList<HistoryTransactionModel> listHistory; // parked sales, oldest first

    // Appends the line unless an equal one is in the cart; then shows the refusal bar over
    // `screen` and changes nothing.
    void addCart(const ItemModels& item, QObject* screen);
    bool checkExist(const ItemModels& item) const;
    // Recomputes subTotal and total; no notification.
    void calculateTotal();
    // A position outside the cart changes nothing.
    void removeCartIndex(qsizetype index);
    void setPotongan(qint64 value);
    void calculatePayment(double paid);
    // Raises total to the next multiple of 500 (unchanged when it already is one).
    void roundedTotal();

    // Parks the current cart as the newest parked sale and empties the cart.
    void saveHistory();
    // Brings back the parked sale with entry.id. Lines in the cart are parked first (as the
    // newest parked sale), so nothing is lost. Only that one parked sale leaves the list.
    void restoreHistory(HistoryTransactionModel entry);
    // Forgets the parked sale with entry.id, and only it.
    void deleteHistory(HistoryTransactionModel entry);

    void clearAllCart();

private:
    void park();
    qsizetype historyIndex(qint64 id) const;

    qint64 m_nextHistoryId = 1;
};
