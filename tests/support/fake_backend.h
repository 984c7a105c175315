#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTcpServer>
#include <QUrl>

// A real HTTP server on 127.0.0.1 (a free port) inside the test process. Replies are
// scripted per method and path; every request is recorded as it arrived on the wire.
class FakeBackend : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QString path;                          // decoded path, without the query
        QByteArray rawQuery;                   // the query exactly as sent
        QList<QPair<QString, QString>> query;  // decoded query items
        QHash<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;                       // raw body bytes
        QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
        QString queryValue(const QString& key) const;
    };
    struct Reply {
        Reply(int status = 200, QByteArray body = {},
              QByteArray contentType = "application/json",
              QList<QPair<QByteArray, QByteArray>> headers = {})
            : status(status), body(std::move(body)), contentType(std::move(contentType)),
              headers(std::move(headers)) {}
        int status;
        QByteArray body;
        QByteArray contentType;
        QList<QPair<QByteArray, QByteArray>> headers; // extra reply headers (Location, ...)
    };

    explicit FakeBackend(QObject* parent = nullptr);

    // The base address the till is configured with: "http://127.0.0.1:<port>/".
    QUrl baseUrl() const;

    // Scripts the reply to `method` on `path` ("/api/v1/item"); the last script wins and
    // is used for every later matching request.
    void on(const QByteArray& method, const QString& path, int status, const QByteArray& body,
            const QByteArray& contentType = "application/json");
    // Scripts a sequence: each matching request takes the next reply; the last one repeats.
    void onSequence(const QByteArray& method, const QString& path, QList<Reply> replies);

    const QList<Request>& requests() const { return m_requests; }
    Request last() const { return m_requests.isEmpty() ? Request{} : m_requests.last(); }
    // The recorded requests for one method and path.
    QList<Request> requestsTo(const QByteArray& method, const QString& path) const;
    void clearRequests() { m_requests.clear(); }

    // An address where nothing listens: every call to it fails without a reply.
    static QUrl unreachableUrl();

signals:
    void requestReceived();

private:
    void handle(class QTcpSocket* socket);

    QTcpServer m_server;
    QHash<QByteArray, QList<Reply>> m_scripts;
    QList<Request> m_requests;
};
