/*
 * Fetches the promotion list on each getPromo call and keeps the last good list.
 */
#include "presentation/providers/promo_provider.h"

PromoProvider::PromoProvider(std::shared_ptr<GetPromoUseCase> getPromoUseCase, QObject* parent)
    : ChangeNotifier(parent), m_getPromoUseCase(std::move(getPromoUseCase)) {}

QCoro::Task<void> PromoProvider::getPromo() {
    state = RequestState::loading;
    const auto outcome = co_await m_getPromoUseCase->execute();
    outcome.fold(
        [this](const QString& failure) {
            state = RequestState::error;
            // A failure keeps the previous promos and records the failure text; either way
            // listeners are notified once.
            message = failure;
        },
        [this](const QList<PromoModel>& list) {
            state = RequestState::loaded;
            promos = list;
        });
    notifyListeners();
}
