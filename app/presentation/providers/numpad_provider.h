#pragma once

#include "resources/change_notifier.h"
#include "resources/text_controller.h"

#include <QString>

#include <memory>

// Which amount field of the payment screen the cashier last tapped, and whether it shows a
// Rupiah amount or a plain number (card, trace or account number).
class NumpadProvider : public ChangeNotifier {
    Q_OBJECT
public:
    explicit NumpadProvider(QObject* parent = nullptr);

    QString value = QStringLiteral("0");
    // The screen owns the field; this only refers to it, so a field whose screen is gone is
    // simply no longer written.
    std::weak_ptr<TextController> controller;
    bool isRupiah = true;

    void initController(std::shared_ptr<TextController> field);
    void rupiahText();
    void normalText();
    // Writes `value` into the bound field: "Rp. 0" in Rupiah mode, "0" otherwise.
    void updateToController();
    void clearNumpad();
};
