#pragma once

#include "resources/outcome.h"
#include "services/exceptions.h"
#include "services/http_client.h"

#include <QCoroTask>

// The shared steps of every data source and repository.

// Awaits one HTTP call; a client error travels on as a DioErrorException.
QCoro::Task<HttpReply> remoteCall(QCoro::Task<HttpReply> call);

// Raises the data source's plain failure unless the reply has the expected status.
void expectStatus(const HttpReply& reply, int expected, const QString& failureText);

// The repository step: a value on success; on a DioErrorException, the one notice to the
// cashier and the repository's failure text. Everything else travels on untouched.
template <typename T>
QCoro::Task<Outcome<T>> repositoryCall(QCoro::Task<T> call, QString failureText) {
    try {
        T value = co_await std::move(call);
        co_return Outcome<T>::value(std::move(value));
    } catch (const DioErrorException& error) {
        error.showError();
        co_return Outcome<T>::failure(std::move(failureText));
    }
}
