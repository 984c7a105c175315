/*
 * Binds the payment screen's numpad to one text field at a time and writes the typed value into it
 * in one of two formats.
 */
#include "presentation/providers/numpad_provider.h"

#include "services/amount_format.h"

NumpadProvider::NumpadProvider(QObject* parent) : ChangeNotifier(parent) {}

void NumpadProvider::initController(std::shared_ptr<TextController> field) {
    // Resetting value does not write to the field until updateToController runs.
    value = QStringLiteral("0");
    controller = field;
    notifyListeners();
}

void NumpadProvider::rupiahText() {
    isRupiah = true;
    notifyListeners();
}

void NumpadProvider::normalText() {
    isRupiah = false;
    notifyListeners();
}

void NumpadProvider::updateToController() {
    if (const auto field = controller.lock()) {
        // Text that is not a number parses as 0.
        const qint64 number = value.toLongLong();
        field->setText(isRupiah ? AmountFormat::rupiah(static_cast<double>(number))
                                : QString::number(number));
    }
    notifyListeners();
}

void NumpadProvider::clearNumpad() {
    value = QStringLiteral("0");
    updateToController();
    notifyListeners();
}
