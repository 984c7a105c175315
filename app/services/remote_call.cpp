/*
 * Wraps an awaited HTTP call so a client error resurfaces as DioErrorException, and turns an
 * unexpected status into PlainFailure.
 */
#include "services/remote_call.h"

QCoro::Task<HttpReply> remoteCall(QCoro::Task<HttpReply> call) {
    try {
        co_return co_await std::move(call);
    } catch (const HttpClientError& error) {
        throw DioErrorException(error);
    }
}

void expectStatus(const HttpReply& reply, int expected, const QString& failureText) {
    if (reply.status != expected)
        throw PlainFailure(failureText);
}
