#pragma once

#include "domain/entities/promo_model.h"
#include "domain/usecase/get_promo_use_case.h"
#include "resources/change_notifier.h"
#include "resources/request_state.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The promotion list shown by "Diskon"; fetched anew at every press.
class PromoProvider : public ChangeNotifier {
    Q_OBJECT
public:
    explicit PromoProvider(std::shared_ptr<GetPromoUseCase> getPromoUseCase,
                           QObject* parent = nullptr);

    QList<PromoModel> promos; // the last successful fetch, kept through failures
    RequestState state = RequestState::empty;
    std::optional<QString> message; // the failure text of the last failed fetch

    // Marks loading without notifying, then stores the outcome and notifies once. A reply
    // that does not read or an unexpected success status travels on as an exception and
    // leaves the state loading.
    QCoro::Task<void> getPromo();

private:
    std::shared_ptr<GetPromoUseCase> m_getPromoUseCase;
};
