/*
 * Drives the till's own providers through a TestApp against one real server started for the whole
 * test case, so sales and balances from earlier tests stay in the database for later ones. Each
 * test builds a fresh TestApp, points BackendConfig at the server and signs in with the seeded
 * credentials. It then awaits each provider call with QCoro::waitFor and checks the request state,
 * the notices shown to the user, and the files or navigation the TestApp recorded. States are
 * compared through toString so a mismatch prints readable names.
 */
#include "server_process.h"
#include "test_app.h"

#include "domain/entities/auth_model_request.h"
#include "presentation/providers/app_providers.h"
#include "presentation/providers/penjualan_provider.h"
#include "presentation/providers/saldo_kasir_provider.h"
#include "services/backend_config.h"
#include "services/printout.h"
#include "services/printout_writer.h"
#include "services/settings_keys.h"
#include "services/token.h"

#include <QFile>
#include <QtTest>

// The till's own providers against the real kartimba-server: every request the till sends
// must be understood by the backend, and every reply must read back on the till.
class E2eSaleRoadTest : public QObject {
    Q_OBJECT
private:
    // Held by pointer so the server is created in initTestCase and its destructor, which stops the
    // server process, runs in cleanupTestCase.
    std::unique_ptr<ServerProcess> m_server;

    void signIn(TestApp& app) {
        // Uses the user ID and password that seed-demo printed.
        QCoro::waitFor(app.providers.login->login(AuthModelRequest{m_server->userId(), m_server->password()}));
        QCOMPARE(toString(app.providers.login->loginState), toString(RequestState::loaded));
    }

private slots:
    void initTestCase() {
        m_server = std::make_unique<ServerProcess>();
        QString error;
        QVERIFY2(m_server->start(&error), qPrintable(error));
    }
    void cleanupTestCase() { m_server.reset(); }

    // Runs before every test; each test sets the URL again after building its TestApp.
    void init() { BackendConfig::setBaseUrl(m_server->baseUrl()); }

    void wrongPasswordIsRefusedAndNothingStored() {
        TestApp app;
        BackendConfig::setBaseUrl(m_server->baseUrl());
        QCoro::waitFor(app.providers.login->login(AuthModelRequest{m_server->userId(), QStringLiteral("salah")}));
        QCOMPARE(toString(app.providers.login->loginState), toString(RequestState::error));
        // The failed sign-in raises exactly one notice, whose text is the status in brackets,
        // three spaces, then the server's message.
        QCOMPARE(app.notices->notifications.size(), 1);
        QCOMPARE(app.notices->notifications.first().text,
                 QStringLiteral("[ 400 ]   User ID atau Password Salah"));
        // "-" is what Token reads back when no token is stored; the same check closes the sale
        // test after sign-out.
        QCOMPARE(Token().getToken(), QStringLiteral("-"));
    }

    void aWholeSaleFromSignInToSignOut() {
        TestApp app;
        BackendConfig::setBaseUrl(m_server->baseUrl());
        auto& p = app.providers;
        signIn(app);

        // The day has no opening balance yet; count one and store it.
        QCoro::waitFor(p.saldoKasir->checkCahierDaily());
        // Nothing has been opened today on this database yet, so the daily check must fail first.
        QCOMPARE(toString(p.saldoKasir->checkCahierDailyState), toString(RequestState::error));
        SaldoKasirModel opening;
        opening.tanggal = QDate::currentDate().toString(Qt::ISODate);
        opening.nominal100000 = 2;
        opening.nominal1000 = 5;
        // 2 × 100000 + 5 × 1000 = 205000, matching the counted notes.
        opening.total = 205000;
        opening.isBeginningBalance = true;
        opening.time = QStringLiteral("08:00:00");
        QCoro::waitFor(p.saldoKasir->sendSaldoKasir(opening));
        QCOMPARE(toString(p.saldoKasir->sendSaldoKasirState), toString(RequestState::loaded));
        // Once the opening balance is stored, the same check succeeds.
        QCoro::waitFor(p.saldoKasir->checkCahierDaily());
        QCOMPARE(toString(p.saldoKasir->checkCahierDailyState), toString(RequestState::loaded));

        // The catalogue reads in full, and search finds an item by any case of its name.
        QCoro::waitFor(p.item->fetchAllItem());
        QCOMPARE(toString(p.item->itemState()), toString(RequestState::loaded));
        // The seeded catalogue holds at least 100 items.
        QVERIFY(p.item->listItem().size() >= 100);
        const ItemModels first = p.item->listItem().first();
        // Upper-casing the whole name checks that search ignores case.
        p.item->searchQuery(first.namaBarang().toUpper());
        QVERIFY(p.item->listSearch().contains(first));

        // Scan it: look it up, take two from stock, then add the line to the cart.
        QCoro::waitFor(p.item->getDetailItem(first.barcode()));
        QCOMPARE(toString(p.item->detailState()), toString(RequestState::loaded));
        QCOMPARE(p.item->detailItem()->barcode(), first.barcode());
        QCoro::waitFor(p.penjualan->updateStockItemVoid(UpdateStockItemRequestModel{2, first.barcode(), false, false}));
        QCOMPARE(toString(p.penjualan->updateStockState), toString(RequestState::loaded));
        p.cart->addCart(first.copyWith(2), nullptr);
        // Two units at the discounted price, so a price of 3500 gives a subTotal of 7000.
        QCOMPARE(p.cart->subTotal, 2 * first.hargaDisc());

        // "Bayar": post the sale as the cart holds it.
        PenjualanRequestModel sale;
        sale.tanggal = QDate::currentDate().toString(Qt::ISODate);
        sale.subTotal = p.cart->subTotal;
        sale.totalTransaksi = p.cart->subTotal;
        sale.potongan = p.cart->potongan;
        for (const ItemModels& line : p.cart->listCart)
            sale.detailBarang.append({line.barcode(), line.qty(), line.qty() * line.hargaDisc()});
        QCoro::waitFor(p.penjualan->sendPenjualan(sale));
        QCOMPARE(toString(p.penjualan->penjualanState), toString(RequestState::loaded));
        const QString number = p.penjualan->message;
        // The server answers with the sale number in message, shaped as TRX/, eight digits, a
        // slash, then four digits.
        QVERIFY2(QRegularExpression(QStringLiteral("^TRX/\\d{8}/\\d{4}$")).match(number).hasMatch(),
                 qPrintable(number));
        // The discount the server worked out goes into the cart before the amount due is derived
        // from it.
        p.cart->setPotongan(p.penjualan->potongan);

        // Cash, with change.
        const qint64 due = p.cart->subTotal - p.cart->potongan;
        // The customer hands over 5000 more than is due; calculatePayment gets the handed sum,
        // while the Cash payment posted to the server is only due.
        const qint64 handed = due + 5000;
        p.cart->calculatePayment(static_cast<double>(handed));
        QCoro::waitFor(p.penjualan->doPayment(
            PaymentRequestModel{number, QString(), {SubPaymentRequestModel{QStringLiteral("Cash"), due, {}, {}}}}));
        QCOMPARE(toString(p.penjualan->paymentState), toString(RequestState::loaded));
        QCOMPARE(p.penjualan->message, number); // still the sale number for the receipt

        // A second payment of the same sale is refused by the backend.
        QCoro::waitFor(p.penjualan->doPayment(
            PaymentRequestModel{number, QString(), {SubPaymentRequestModel{QStringLiteral("Cash"), due, {}, {}}}}));
        QCOMPARE(toString(p.penjualan->paymentState), toString(RequestState::error));
        QVERIFY(app.notices->notifications.last().text.startsWith(QStringLiteral("[ 409 ]")));

        // The receipt lands in the documents folder under the sale number.
        Printout::StrukInput receipt{number, m_server->userId(), {}, p.cart->total, p.cart->potongan,
                                     p.cart->kembalian};
        for (const ItemModels& line : p.cart->listCart)
            receipt.lines.append({line.namaBarang(), line.qty(), static_cast<double>(line.hargaDisc())});
        QVERIFY(PrintoutWriter::printStruk(nullptr, number, Printout::struk(receipt)));
        // Slashes in the sale number become dashes in the file name, so TRX/12345678/0001 is saved
        // as TRX-12345678-0001.txt in the documents folder.
        const QString file = app.platform->documents + QLatin1Char('/') +
                             QString(number).replace(QLatin1Char('/'), QLatin1Char('-')) +
                             QStringLiteral(".txt");
        // The app asked to open exactly that one file.
        QCOMPARE(app.platform->opened, QStringList{file});
        QFile printed(file);
        QVERIFY(printed.open(QIODevice::ReadOnly));
        QVERIFY(printed.readAll().contains(("Bon : " + number).toUtf8()));

        // Closing the day: the backend answers with its own figures.
        SaldoKasirModel closing = opening;
        closing.isBeginningBalance = false;
        closing.time = QStringLiteral("21:00:00");
        QCoro::waitFor(p.saldoKasir->sendSaldoKasir(closing));
        QCOMPARE(toString(p.saldoKasir->sendSaldoKasirState), toString(RequestState::loaded));
        QVERIFY(p.saldoKasir->saldoKasir.has_value());
        // The server's cash figure is the opening 205000 plus the cash paid for this sale; the
        // refused second payment adds nothing.
        QCOMPARE(p.saldoKasir->saldoKasir->cash, std::optional<qint64>(205000 + due));

        // Signing out forgets the stored sign-in; the old token no longer works.
        QCoro::waitFor(p.login->logout());
        QCOMPARE(toString(p.login->logoutState), toString(RequestState::loaded));
        QCOMPARE(Token().getToken(), QStringLiteral("-"));
    }

    void voidingAPostedSaleAndAnUnknownBarcode() {
        TestApp app;
        BackendConfig::setBaseUrl(m_server->baseUrl());
        auto& p = app.providers;
        signIn(app);

        // The lookup of this barcode must fail with the server's 404 message.
        QCoro::waitFor(p.item->getDetailItem(QStringLiteral("0000000000000")));
        QCOMPARE(toString(p.item->detailState()), toString(RequestState::error));
        QCOMPARE(app.notices->notifications.last().text,
                 QStringLiteral("[ 404 ]   Barang Tidak Ditemukan"));

        QCoro::waitFor(p.item->fetchAllItem());
        // The last catalogue item is sold here, a different item from the first one the sale test
        // used.
        const ItemModels item = p.item->listItem().last();
        PenjualanRequestModel sale;
        sale.tanggal = QDate::currentDate().toString(Qt::ISODate);
        sale.subTotal = sale.totalTransaksi = item.hargaDisc();
        sale.detailBarang.append({item.barcode(), 1, item.hargaDisc()});
        QCoro::waitFor(p.penjualan->sendPenjualan(sale));
        QCOMPARE(toString(p.penjualan->penjualanState), toString(RequestState::loaded));
        // message still holds the sale number from sendPenjualan, which is what the void request
        // needs.
        QCoro::waitFor(p.penjualan->deletePenjualanVoid(p.penjualan->message));
        QCOMPARE(toString(p.penjualan->deleteState), toString(RequestState::loaded));
        // Voiding it again: the sale is gone.
        QCoro::waitFor(p.penjualan->deletePenjualanVoid(p.penjualan->message));
        QCOMPARE(toString(p.penjualan->deleteState), toString(RequestState::error));

        QCoro::waitFor(p.item->resetIncompleteSale());
        QCOMPARE(app.notices->notifications.last().text,
                 QStringLiteral("Semua Data Telah Diperbarui, Aplikasi Siap Pakai.."));
    }

    void promotionsReadBack() {
        TestApp app;
        BackendConfig::setBaseUrl(m_server->baseUrl());
        signIn(app);
        QCoro::waitFor(app.providers.promo->getPromo());
        QCOMPARE(toString(app.providers.promo->state), toString(RequestState::loaded));
        // The demo seed provides three promotions.
        QCOMPARE(app.providers.promo->promos.size(), 3);
    }

    void anExpiredSignInReturnsToTheStart() {
        TestApp app;
        BackendConfig::setBaseUrl(m_server->baseUrl());
        signIn(app);
        // Overwriting the stored token makes the next request carry a token the server does not
        // know, which is how an expired session looks to the till.
        app.store().setString(SettingsKeys::token, QStringLiteral("not-a-valid-token"));
        QCoro::waitFor(app.providers.item->fetchAllItem());
        QCOMPARE(toString(app.providers.item->itemState()), toString(RequestState::error));
        QCOMPARE(app.notices->notifications.last().text,
                 QStringLiteral("[ 401 ]   Sesi Berakhir, Silahkan Masuk Kembali"));
        // The 401 sends the app back to the start route, leaving only "/" on the navigation stack.
        QCOMPARE(app.navigator.stack, QStringList{QStringLiteral("/")});
        // Every sign-in setting is erased, not just the token.
        for (const auto key : SettingsKeys::signInKeys)
            QVERIFY2(!app.store().getString(key).has_value(), qPrintable(QString(key)));
    }
};

QTEST_GUILESS_MAIN(E2eSaleRoadTest)
#include "test_e2e_sale_road.moc"
