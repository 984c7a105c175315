/*
 * Requests the promotion list from the sales repository and returns its outcome directly.
 */
#include "domain/usecase/get_promo_use_case.h"

GetPromoUseCase::GetPromoUseCase(std::shared_ptr<PenjualanRepository> repository)
    : m_repository(std::move(repository)) {}

QCoro::Task<Outcome<QList<PromoModel>>> GetPromoUseCase::execute() {
    co_return co_await m_repository->getPromo();
}
