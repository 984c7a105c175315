/*
 * Sends the backend calls. Client::init builds an HttpClient on the configured base plus "api/" or
 * "api/v1/", with a bearer header. get, post and del all go through send, which awaits one
 * QNetworkReply from a shared QNetworkAccessManager. send logs request, response and error lines
 * through ApiInterceptors. It returns status and body for 200..299 and otherwise throws
 * HttpClientError, and a 401 also clears the stored sign-in.
 */
#include "services/http_client.h"

#include "services/backend_config.h"
#include "services/diagnostics.h"
#include "services/exceptions.h"
#include "services/local_store.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <QCoroNetworkReply>

#include <memory>

namespace {
std::unique_ptr<QNetworkAccessManager>& managerInstance() {
    static std::unique_ptr<QNetworkAccessManager> manager;
    return manager;
}
} // namespace

// Creates the manager only once; later calls keep the same instance.
void MyHttpOverrides::install() {
    if (!managerInstance())
        managerInstance() = std::make_unique<QNetworkAccessManager>();
}

// Installs on demand, so send works even if install() was never called.
QNetworkAccessManager& MyHttpOverrides::manager() {
    install();
    return *managerInstance();
}

void ApiInterceptors::onRequest(const QByteArray& method, const QString& path) const {
    Diagnostics::write(QStringLiteral("REQUEST[") + QString::fromLatin1(method.toUpper()) +
                       QStringLiteral("] => PATH: ") + path);
}

void ApiInterceptors::onResponse(int status, const QString& path) const {
    Diagnostics::write(QStringLiteral("RESPONSE[") + QString::number(status) +
                       QStringLiteral("] => PATH: ") + path);
}

// Logs "null" when no reply arrived. A 401 clears the sign-in here, while send is still running
// and before the error is thrown.
void ApiInterceptors::onError(std::optional<int> status, const QString& path) const {
    Diagnostics::write(QStringLiteral("ERROR[") +
                       (status ? QString::number(*status) : QStringLiteral("null")) +
                       QStringLiteral("] => PATH: ") + path);
    if (status == 401)
        LocalStore::open().removeSignIn();
}

HttpClient::HttpClient(QUrl base, QByteArray authorization)
    : m_base(std::move(base)), m_authorization(std::move(authorization)) {}

QUrl HttpClient::urlFor(const QString& path, const QueryItems& query) const {
    // Resolving against a base that ends in "/" appends the path: base ".../api/v1/" with "sales"
    // gives ".../api/v1/sales". A path that starts with "/" would replace the whole base path.
    QUrl url = m_base.resolved(QUrl(path, QUrl::StrictMode));
    if (!query.isEmpty()) {
        // Encode every reserved character so that values such as "TRX/1" travel intact.
        QByteArray encoded;
        for (const auto& [key, value] : query) {
            if (!encoded.isEmpty())
                encoded += '&';
            // Both keys and values are encoded and joined with "&" in the given order; duplicate
            // keys are sent as they are.
            encoded += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
        }
        url.setQuery(QString::fromLatin1(encoded), QUrl::StrictMode);
    }
    return url;
}

QCoro::Task<HttpReply> HttpClient::get(QString path, QueryItems query) {
    return send("GET", std::move(path), std::move(query), {});
}

QCoro::Task<HttpReply> HttpClient::post(QString path, QByteArray jsonBody) {
    return send("POST", std::move(path), {}, std::move(jsonBody));
}

QCoro::Task<HttpReply> HttpClient::del(QString path, QueryItems query) {
    return send("DELETE", std::move(path), std::move(query), {});
}

QCoro::Task<HttpReply> HttpClient::send(QByteArray method, QString path, QueryItems query,
                                        QByteArray body) {
    QNetworkRequest request(urlFor(path, query));
    request.setRawHeader("Authorization", m_authorization);
    request.setRawHeader("Accept", "application/json");
    // Content-Type is set only for POST, the one method here that carries a body.
    if (method == "POST")
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setTransferTimeout(0); // no time-outs: the call waits as long as the connection lasts
    // A redirect is a status outside 200..299 like any other: following it would re-send a
    // posted sale as a GET to wherever the reply points.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);

    m_interceptors.onRequest(method, path);
    auto& manager = MyHttpOverrides::manager();
    QNetworkReply* raw = nullptr;
    // Any method other than GET and POST, here DELETE, goes through sendCustomRequest with the
    // method name as the verb.
    if (method == "GET")
        raw = manager.get(request);
    else if (method == "POST")
        raw = manager.post(request, body);
    else
        raw = manager.sendCustomRequest(request, method);
    // Uses deleteLater because the coroutine resumes from the reply's own finished signal. The
    // guard also frees the reply when a throw leaves the coroutine.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(
        raw, [](QNetworkReply* r) { r->deleteLater(); });

    // Suspends until the reply finishes; execution continues on the event loop.
    co_await reply.get();

    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The body is read before any throw, so an error status still carries the server's body for
    // noticeText.
    const QByteArray replyBody = reply->readAll();
    // A success status whose body was then cut off (connection reset, closed early) carries
    // only part of the reply: treat it like a call that got none, never as half a record.
    const bool cutShort = statusAttr.isValid() && statusAttr.toInt() >= 200 &&
                          statusAttr.toInt() <= 299 && reply->error() != QNetworkReply::NoError;
    // No status means no HTTP reply at all, such as a refused connection. Both that case and a
    // cut-short success raise an error with no status and an empty body.
    if (!statusAttr.isValid() || cutShort) {
        m_interceptors.onError(std::nullopt, path);
        throw HttpClientError(std::nullopt, {}, path);
    }
    const int status = statusAttr.toInt();
    // A 302 redirect or a 404, for example, ends here and carries its status and body.
    if (status < 200 || status > 299) {
        m_interceptors.onError(status, path);
        throw HttpClientError(status, replyBody, path);
    }
    m_interceptors.onResponse(status, path);
    co_return HttpReply{status, replyBody};
}

HttpClient Client::init(bool isAuth, std::optional<QString> token) const {
    QUrl base = BackendConfig::baseUrl();
    base.setPath(base.path() + (isAuth ? QStringLiteral("api/") : QStringLiteral("api/v1/")));
    const QString bearer = QStringLiteral("Bearer ") + token.value_or(QStringLiteral("null"));
    return HttpClient(base, bearer.toUtf8());
}
