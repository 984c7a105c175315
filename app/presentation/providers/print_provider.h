#pragma once

#include "resources/change_notifier.h"

#include <QCoroTask>

// What the after-payment screen does with the receipt by itself; mirrored from the store.
class PrintProvider : public ChangeNotifier {
    Q_OBJECT
public:
    using ChangeNotifier::ChangeNotifier;

    bool autoPrint = false;
    bool autoDownload = false;
    bool send = false;

    // Reads the three flags (absent counts as false), then notifies once.
    QCoro::Task<void> init();
    // Each stores the flag first, so the screen never shows a value that is not stored.
    QCoro::Task<void> changeAutoPrintStuk(bool value);
    QCoro::Task<void> changeDownloadPrintStuk(bool value);
    QCoro::Task<void> changeSendStuk(bool value);
};
