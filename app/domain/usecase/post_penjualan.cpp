/*
 * Posts a sale request through the sales repository and returns the response outcome unchanged.
 */
#include "domain/usecase/post_penjualan.h"

PostPenjualan::PostPenjualan(std::shared_ptr<PenjualanRepository> repository)
    : m_repository(std::move(repository)) {}

QCoro::Task<Outcome<PenjualanResponseModel>> PostPenjualan::execute(PenjualanRequestModel request) {
    co_return co_await m_repository->postPenjualan(std::move(request));
}
