/*
 * Mirrors three receipt flags from LocalStore into fields the after-payment screen reads; init
 * loads them, and each setter writes the store before the field, then notifies.
 */
#include "presentation/providers/print_provider.h"

#include "services/local_store.h"
#include "services/settings_keys.h"

// The store writes synchronously, so a write is complete when setBool returns.

QCoro::Task<void> PrintProvider::init() {
    const LocalStore& store = LocalStore::open();
    // Until init runs, the fields keep their defaults of false, whatever is stored.
    autoPrint = store.getBool(SettingsKeys::autoPrintStruk).value_or(false);
    autoDownload = store.getBool(SettingsKeys::autoDownloadStruk).value_or(false);
    send = store.getBool(SettingsKeys::sendStruk).value_or(false);
    notifyListeners();
    co_return;
}

QCoro::Task<void> PrintProvider::changeAutoPrintStuk(bool value) {
    LocalStore::open().setBool(SettingsKeys::autoPrintStruk, value);
    autoPrint = value;
    notifyListeners();
    // co_return only makes the body a coroutine; nothing is awaited.
    co_return;
}

QCoro::Task<void> PrintProvider::changeDownloadPrintStuk(bool value) {
    LocalStore::open().setBool(SettingsKeys::autoDownloadStruk, value);
    autoDownload = value;
    notifyListeners();
    co_return;
}

QCoro::Task<void> PrintProvider::changeSendStuk(bool value) {
    LocalStore::open().setBool(SettingsKeys::sendStruk, value);
    send = value;
    notifyListeners();
    co_return;
}
