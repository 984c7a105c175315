#pragma once

#include "domain/repository/penjualan_repository.h"

#include <memory>

// Voids a posted sale by its number.
class DeletePenjualan {
public:
    explicit DeletePenjualan(std::shared_ptr<PenjualanRepository> repository);
    QCoro::Task<Outcome<QString>> execute(QString noTransaksi);

private:
    std::shared_ptr<PenjualanRepository> m_repository;
};
