/*
 * Holds the sale being rung up: lines go into listCart, calculateTotal derives subTotal and total
 * from them, and roundedTotal and calculatePayment adjust total and the change afterwards. Parked
 * sales sit in listHistory under ids from a per-instance counter, so restore and delete find them
 * by id, not by content.
 */
#include "presentation/providers/cart_provider.h"

#include "resources/r.h"
#include "services/clock.h"

#include <cmath>

void CartProvider::addCart(const ItemModels& item, QObject* screen) {
    if (checkExist(item)) {
        R::Toast::error(screen, QStringLiteral("Barang Sudah Ada Di Cart"));
        return;
    }
    listCart.append(item);
    calculateTotal();
    notifyListeners();
}

bool CartProvider::checkExist(const ItemModels& item) const {
    return listCart.contains(item);
}

void CartProvider::calculateTotal() {
    qint64 sum = 0;
    for (const ItemModels& line : listCart)
        sum += line.hargaDisc() * line.qty();
    subTotal = sum;
    total = static_cast<double>(sum);
}

void CartProvider::removeCartIndex(qsizetype index) {
    if (index < 0 || index >= listCart.size())
        return;
    listCart.removeAt(index);
    if (!listCart.isEmpty()) {
        calculateTotal();
    } else {
        subTotal = 0;
        total = 0;
        kembalian = 0;
    }
    notifyListeners();
}

void CartProvider::setPotongan(qint64 value) {
    potongan = value;
    notifyListeners();
}

void CartProvider::calculatePayment(double paid) {
    // Example: total 50,000, potongan 5,000 and paid 50,000 give kembalian 5,000.
    kembalian = (paid - total) + static_cast<double>(potongan);
    notifyListeners();
}

void CartProvider::roundedTotal() {
    qint64 t = static_cast<qint64>(std::trunc(total));
    // Adding 500 before the second modulo keeps r in 0..499 for negative totals too. Example:
    // 12,300 gives r 300, so 12,500; -200 gives r 300, so 0.
    const qint64 r = ((t % 500) + 500) % 500;
    if (r != 0)
        t = t - r + 500;
    total = static_cast<double>(t);
    notifyListeners();
}

void CartProvider::park() {
    const QTime now = Clock::current().now().time();
    // Fields are not zero-padded: 9:05:03 becomes 9:5:3.
    const QString time = QString::number(now.hour()) + QLatin1Char(':') +
                         QString::number(now.minute()) + QLatin1Char(':') +
                         QString::number(now.second());
    listHistory.append(HistoryTransactionModel{m_nextHistoryId++, time, listCart});
}

void CartProvider::saveHistory() {
    park();
    clearAllCart();
    notifyListeners();
}

qsizetype CartProvider::historyIndex(qint64 id) const {
    for (qsizetype i = 0; i < listHistory.size(); ++i)
        if (listHistory[i].id == id)
            return i;
    return -1;
}

void CartProvider::restoreHistory(HistoryTransactionModel entry) {
    const qsizetype index = historyIndex(entry.id);
    if (index < 0)
        return; // already restored or deleted: nothing to bring back
    const QList<ItemModels> lines = listHistory.takeAt(index).data;
    // Lines still in the cart hold stock on the backend: keep them as a parked sale.
    if (!listCart.isEmpty())
        park();
    // The cart is overwritten only after its old lines were parked; restoring also recomputes
    // total, dropping any rounding.
    listCart = lines;
    calculateTotal();
    notifyListeners();
}

void CartProvider::deleteHistory(HistoryTransactionModel entry) {
    const qsizetype index = historyIndex(entry.id);
    if (index >= 0)
        listHistory.removeAt(index);
    notifyListeners();
}

void CartProvider::clearAllCart() {
    listCart = QList<ItemModels>();
    total = 0;
    subTotal = 0;
    kembalian = 0;
    notifyListeners();
}
