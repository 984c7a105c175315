#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <optional>

// A reply with a status in 200..299.
struct HttpReply {
    int status = 0;
    QByteArray body;
    QJsonDocument json() const { return QJsonDocument::fromJson(body); }
};

using QueryItems = QList<QPair<QString, QString>>;

// The process-wide connection factory: one QNetworkAccessManager, installed by main before
// anything is sent. Certificates are verified with the platform defaults.
class MyHttpOverrides {
public:
    static void install();
    static QNetworkAccessManager& manager();
};

// The three diagnostic lines of every call, and forgetting the sign-in on a 401 reply.
class ApiInterceptors {
public:
    void onRequest(const QByteArray& method, const QString& path) const;
    void onResponse(int status, const QString& path) const;
    void onError(std::optional<int> status, const QString& path) const;
};

// One client per backend call: base address with its prefix, the bearer header, JSON bodies.
// Raises HttpClientError for a status outside 200..299 and for a call that got no reply.
class HttpClient {
public:
    HttpClient(QUrl base, QByteArray authorization);

    QCoro::Task<HttpReply> get(QString path, QueryItems query = {});
    QCoro::Task<HttpReply> post(QString path, QByteArray jsonBody);
    QCoro::Task<HttpReply> del(QString path, QueryItems query = {});

    const QUrl& baseUrl() const { return m_base; }
    const QByteArray& authorization() const { return m_authorization; }
    // The full address of a relative path, with the query percent-encoded.
    QUrl urlFor(const QString& path, const QueryItems& query) const;

private:
    QCoro::Task<HttpReply> send(QByteArray method, QString path, QueryItems query, QByteArray body);

    QUrl m_base;
    QByteArray m_authorization;
    ApiInterceptors m_interceptors;
};

// Builds a new, unshared client for each call.
class Client {
public:
    HttpClient init(bool isAuth = false, std::optional<QString> token = std::nullopt) const;
};
