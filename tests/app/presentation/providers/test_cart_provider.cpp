/*
 * Checks CartProvider, the open sale's cart. addCart refuses a second line with the same barcode
 * and price and raises an error bar over the given screen. subTotal and total follow each add and
 * removal, and roundedTotal raises total to the next multiple of 500. calculatePayment sets
 * kembalian to the amount paid minus total less potongan. saveHistory, restoreHistory and
 * deleteHistory park, bring back and drop whole carts. Each test builds a TestApp first; the cart
 * posts its bars to that app's notices and stamps parked sales from its clock.
 * ChangeNotifier::changed is counted to show which calls notify.
 */
#include "presentation/providers/cart_provider.h"
#include "test_app.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// The barcode and qty() come from the arguments. price fills three of the price arguments and
// price - 100 a fourth, so line price times qty gives the subtotal.
ItemModels line(const QString& barcode, qint64 price, qint64 qty) {
    return ItemModels(barcode, 0.0, 0, QStringLiteral("g.png"), price - 100, price, price,
                      QStringLiteral("K-") + barcode, QStringLiteral("Barang ") + barcode,
                      QStringLiteral("PCS"), QStringLiteral("SK"), QStringLiteral("SUP"), qty);
}

QStringList barcodes(const QList<ItemModels>& items) {
    QStringList out;
    for (const auto& i : items)
        out.append(i.barcode());
    return out;
}

// Every line costs 1000 with qty 1, so n filled lines give a subtotal of n × 1000. No screen is
// passed.
void fill(CartProvider& cart, const QStringList& codes) {
    for (const QString& code : codes)
        cart.addCart(line(code, 1000, 1), nullptr);
}
} // namespace

class CartProviderTest : public QObject {
    Q_OBJECT

private slots:
    void secondScanOfALineIsRefusedOverTheScreen() {
        TestApp app;
        CartProvider cart;
        QObject screen;
        QSignalSpy spy(&cart, &ChangeNotifier::changed);
        cart.addCart(line(QStringLiteral("A"), 1500, 2), &screen);
        QCOMPARE(spy.count(), 1);
        // Matching ignores qty: a line with qty 9 counts as already present.
        QVERIFY(cart.checkExist(line(QStringLiteral("A"), 1500, 9)));

        // The refused add leaves the line at qty 2 and sends no changed signal.
        cart.addCart(line(QStringLiteral("A"), 1500, 5), &screen);

        QCOMPARE(cart.listCart.size(), 1);
        QCOMPARE(cart.listCart.first().qty(), 2);
        // 1500 × 2 = 3000; the refused qty of 5 is not added.
        QCOMPARE(cart.subTotal, 3000);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(app.notices->bars.size(), 1);
        QCOMPARE(app.notices->bars.first().text, QStringLiteral("Barang Sudah Ada Di Cart"));
        QCOMPARE(app.notices->bars.first().kind, NoticePresenter::Kind::Error);
        QCOMPARE(app.notices->bars.first().screen, &screen);
        // Another price is another record.
        QVERIFY(!cart.checkExist(line(QStringLiteral("A"), 1600, 2)));
    }

    void sumsAndRemoval() {
        TestApp app;
        CartProvider cart;
        // potongan can be set before any line exists, and adds leave it alone.
        cart.setPotongan(700);
        cart.addCart(line(QStringLiteral("A"), 1500, 2), nullptr);
        cart.addCart(line(QStringLiteral("B"), 2500, 1), nullptr);
        QCOMPARE(cart.subTotal, 5500);
        // total equals subTotal; potongan is not taken off total.
        QCOMPARE(cart.total, 5500.0);

        cart.calculatePayment(10000);
        // 10000 − (5500 − 700) = 5200.
        QCOMPARE(cart.kembalian, 5200.0);
        QSignalSpy spy(&cart, &ChangeNotifier::changed);
        // An index past the end is ignored, with no signal.
        cart.removeCartIndex(5); // no such line
        QCOMPARE(spy.count(), 0);
        QCOMPARE(cart.listCart.size(), 2);

        cart.removeCartIndex(0);
        QCOMPARE(barcodes(cart.listCart), QStringList{"B"});
        QCOMPARE(cart.subTotal, 2500);
        QCOMPARE(cart.total, 2500.0);
        QCOMPARE(cart.kembalian, 5200.0); // recomputed only by calculatePayment

        // Removing the last line resets kembalian to 0, unlike the earlier removal, but potongan
        // stays at 700.
        cart.removeCartIndex(0);
        QVERIFY(cart.listCart.isEmpty());
        QCOMPARE(cart.subTotal, 0);
        QCOMPARE(cart.total, 0.0);
        QCOMPARE(cart.kembalian, 0.0);
        QCOMPARE(cart.potongan, 700);
        QCOMPARE(spy.count(), 2);
    }

    // Only total is raised; subTotal keeps the unrounded sum.
    void roundedTotal_data() {
        QTest::addColumn<qint64>("price");
        QTest::addColumn<double>("rounded");
        // 5500 is already a multiple of 500, so it stays: raising only ever reaches the next
        // multiple of 500, and a raised total never moves again.
        QTest::newRow("5500") << qint64(5500) << 5500.0;
        QTest::newRow("5501") << qint64(5501) << 6000.0;
        QTest::newRow("6000") << qint64(6000) << 6000.0;
        QTest::newRow("6001") << qint64(6001) << 6500.0;
        QTest::newRow("250") << qint64(250) << 500.0;
        QTest::newRow("499") << qint64(499) << 500.0;
        QTest::newRow("empty cart") << qint64(0) << 0.0;
    }
    void roundedTotal() {
        QFETCH(qint64, price);
        QFETCH(double, rounded);
        TestApp app;
        CartProvider cart;
        // The zero row adds no line, so rounding an empty cart leaves 0.
        if (price)
            cart.addCart(line(QStringLiteral("A"), price, 1), nullptr);
        cart.roundedTotal();
        QCOMPARE(cart.total, rounded);
        QCOMPARE(cart.subTotal, price);
        cart.roundedTotal(); // raising a raised total changes nothing
        QCOMPARE(cart.total, rounded);
    }

    // Change is paid − (6000 − 1000). A short payment gives a negative change rather than being
    // refused.
    void paymentAfterRoundingAndDiscount_data() {
        QTest::addColumn<double>("paid");
        QTest::addColumn<double>("change");
        QTest::newRow("covers") << 10000.0 << 5000.0;
        QTest::newRow("short") << 4000.0 << -1000.0;
    }
    void paymentAfterRoundingAndDiscount() {
        QFETCH(double, paid);
        QFETCH(double, change);
        TestApp app;
        CartProvider cart;
        cart.addCart(line(QStringLiteral("A"), 5800, 1), nullptr);
        cart.roundedTotal(); // 6000
        cart.setPotongan(1000);
        QSignalSpy spy(&cart, &ChangeNotifier::changed);
        cart.calculatePayment(paid);
        QCOMPARE(cart.kembalian, change);
        QCOMPARE(spy.count(), 1);
    }

    // Clearing empties the lines and zeros subTotal, total and kembalian. It keeps potongan and
    // the sale parked before.
    void clearingKeepsTheDiscountAndTheParkedSales() {
        TestApp app;
        CartProvider cart;
        fill(cart, {"A"});
        cart.saveHistory();
        fill(cart, {"B", "C"});
        cart.setPotongan(2000);
        cart.calculatePayment(5000);
        cart.clearAllCart();
        QVERIFY(cart.listCart.isEmpty());
        QCOMPARE(cart.subTotal, 0);
        QCOMPARE(cart.total, 0.0);
        QCOMPARE(cart.kembalian, 0.0);
        QCOMPARE(cart.potongan, 2000);
        QCOMPARE(cart.listHistory.size(), 1);
    }

    void parkingTakesTheLinesAndStampsTheTime_data() {
        QTest::addColumn<QTime>("at");
        QTest::addColumn<QString>("time");
        // The time text is hours, minutes and seconds with no zero padding, so 09:07:05 becomes
        // 9:7:5.
        QTest::newRow("morning") << QTime(9, 7, 5) << "9:7:5";
        QTest::newRow("afternoon") << QTime(16, 45, 0) << "16:45:0";
    }
    void parkingTakesTheLinesAndStampsTheTime() {
        QFETCH(QTime, at);
        QFETCH(QString, time);
        TestApp app;
        // The test clock fixes the stamp, so the expected text is exact.
        app.clock->set(QDateTime(QDate(2024, 3, 5), at, Qt::LocalTime));
        CartProvider cart;
        fill(cart, {"A", "B", "C"});
        cart.saveHistory();
        QVERIFY(cart.listCart.isEmpty());
        QCOMPARE(cart.subTotal, 0);
        QCOMPARE(cart.listHistory.size(), 1);
        QCOMPARE(cart.listHistory.first().time, time);
        QCOMPARE(barcodes(cart.listHistory.first().data), (QStringList{"A", "B", "C"}));
        // The cart's new lines never reach the parked sale.
        fill(cart, {"D"});
        QCOMPARE(cart.listHistory.first().data.size(), 3);
    }

    // Restoring while the cart holds lines parks them first, so their taken stock is not lost.
    void restoringOverAFullCartParksItFirst() {
        TestApp app;
        CartProvider cart;
        fill(cart, {"A", "B", "C"});
        cart.saveHistory();
        cart.setPotongan(300);
        fill(cart, {"X", "Y"});
        // A copy is taken because restoring changes listHistory.
        const HistoryTransactionModel parked = cart.listHistory.first();

        // The parked A, B, C come back at 3 × 1000. X and Y are parked as a new entry with a
        // different id, so listHistory still holds one sale, and potongan stays 300.
        cart.restoreHistory(parked);

        QCOMPARE(barcodes(cart.listCart), (QStringList{"A", "B", "C"}));
        QCOMPARE(cart.subTotal, 3000);
        QCOMPARE(cart.total, 3000.0);
        QCOMPARE(cart.potongan, 300);
        QCOMPARE(cart.listHistory.size(), 1);
        QCOMPARE(barcodes(cart.listHistory.last().data), (QStringList{"X", "Y"}));
        QVERIFY(cart.listHistory.last().id != parked.id);
    }

    // Two sales parked within one second share their time text but stay two parked sales.
    void salesParkedInTheSameSecondStayApart() {
        TestApp app;
        CartProvider cart;
        fill(cart, {"A"});
        cart.saveHistory();
        fill(cart, {"B"});
        cart.saveHistory();
        QCOMPARE(cart.listHistory.size(), 2);
        // Equal time texts show that a parked sale cannot be told apart by its time alone. Restore
        // and delete still pick the right one.
        QCOMPARE(cart.listHistory[0].time, cart.listHistory[1].time);
        const HistoryTransactionModel first = cart.listHistory[0];
        const HistoryTransactionModel second = cart.listHistory[1];

        // Restoring over an empty cart parks nothing, so only B remains parked.
        cart.restoreHistory(first);
        QCOMPARE(barcodes(cart.listCart), QStringList{"A"});
        QCOMPARE(cart.listHistory.size(), 1);
        QCOMPARE(barcodes(cart.listHistory.first().data), QStringList{"B"});

        cart.restoreHistory(first); // gone already: nothing changes
        QCOMPARE(barcodes(cart.listCart), QStringList{"A"});
        QCOMPARE(cart.listHistory.size(), 1);

        // Deleting a parked sale leaves the cart's lines as they are.
        cart.deleteHistory(second);
        QVERIFY(cart.listHistory.isEmpty());
        QCOMPARE(barcodes(cart.listCart), QStringList{"A"});
    }

    void deletingOneParkedSaleKeepsItsTwin() {
        TestApp app;
        CartProvider cart;
        fill(cart, {"A"});
        cart.saveHistory();
        fill(cart, {"B"});
        cart.saveHistory();
        QSignalSpy spy(&cart, &ChangeNotifier::changed);
        // The second entry is B's, so A's stays; the deletion sends one signal.
        cart.deleteHistory(cart.listHistory[1]);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(cart.listHistory.size(), 1);
        QCOMPARE(barcodes(cart.listHistory.first().data), QStringList{"A"});
    }
};

QTEST_GUILESS_MAIN(CartProviderTest)
#include "test_cart_provider.moc"
