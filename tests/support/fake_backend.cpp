/*
 * Answers the till under test with scripted HTTP replies on a loopback port. Each connection's
 * bytes are buffered on its socket until a full request has arrived. The request is then parsed
 * into a Request, appended to m_requests and answered with the next Reply scripted for its method
 * and path, or with a 404 when none is scripted. Every reply closes its connection. A script is a
 * queue whose last entry stays and repeats.
 */
#include "fake_backend.h"

#include <QTcpSocket>
#include <QUrlQuery>

namespace {
// For example, "get" and "/api/v1/item" give "GET /api/v1/item", so scripts and requests match
// whatever case the method is written in.
QByteArray keyOf(const QByteArray& method, const QString& path) {
    return method.toUpper() + ' ' + path.toUtf8();
}

QByteArray reasonOf(int status) {
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 409: return "Conflict";
    case 500: return "Internal Server Error";
    // Unlisted codes get the generic phrase "Status"; the number in the status line still carries
    // the code.
    default: return "Status";
    }
}
} // namespace

QString FakeBackend::Request::queryValue(const QString& key) const {
    // The first matching key wins; a missing key gives a default-constructed QString.
    for (const auto& [k, v] : query)
        if (k == key)
            return v;
    return {};
}

FakeBackend::FakeBackend(QObject* parent) : QObject(parent) {
    // Port 0 lets the system pick a free port, which baseUrl reads back.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            // Parented to the backend, so sockets still open are deleted along with it, while
            // deleteLater frees the ones that disconnect.
            socket->setParent(this);
            // readyRead can fire several times for one request; handle keeps the parts until the
            // request is complete.
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { handle(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QUrl FakeBackend::baseUrl() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()));
}

QUrl FakeBackend::unreachableUrl() {
    // Bind a port, then release it: nothing listens there afterwards.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port));
}

void FakeBackend::on(const QByteArray& method, const QString& path, int status,
                     const QByteArray& body, const QByteArray& contentType) {
    // Replaces any earlier script for the key, including a sequence, with one reply that then
    // repeats.
    m_scripts.insert(keyOf(method, path), {Reply{status, body, contentType, {}}});
}

void FakeBackend::onSequence(const QByteArray& method, const QString& path, QList<Reply> replies) {
    m_scripts.insert(keyOf(method, path), std::move(replies));
}

QList<FakeBackend::Request> FakeBackend::requestsTo(const QByteArray& method,
                                                    const QString& path) const {
    QList<Request> out;
    for (const Request& r : m_requests)
        if (r.method == method.toUpper() && r.path == path)
            out.append(r);
    return out;
}

void FakeBackend::handle(QTcpSocket* socket) {
    // Accumulate until the whole request (headers and Content-Length body) has arrived.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    socket->setProperty("buffer", buffer);
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    Request request;
    qsizetype contentLength = 0;
    // Starts at 1 to skip the request line; trimming drops the '\r' left by splitting on '\n'.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        // Lines with no name before a colon are skipped.
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        // QHash::insert keeps only the last value of a repeated header name.
        request.headers.insert(name, value);
        if (name == "content-length")
            contentLength = value.toLongLong();
    }
    // For example, if the headers end at offset 100 and Content-Length is 20, the code waits until
    // 124 bytes have arrived.
    if (buffer.size() < headerEnd + 4 + contentLength)
        return;
    // Emptied before replying; any bytes after the body are dropped.
    socket->setProperty("buffer", QByteArray());

    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    request.method = requestLine.value(0);
    const QByteArray target = requestLine.value(1);
    const qsizetype q = target.indexOf('?');
    request.path = QUrl::fromPercentEncoding(q < 0 ? target : target.left(q));
    request.rawQuery = q < 0 ? QByteArray() : target.mid(q + 1);
    for (const QByteArray& pair : request.rawQuery.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype eq = pair.indexOf('=');
        const QByteArray k = eq < 0 ? pair : pair.left(eq);
        const QByteArray v = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        // '+' becomes a space before percent-decoding, so an encoded "%2B" still decodes to '+'.
        request.query.append({QUrl::fromPercentEncoding(QByteArray(k).replace('+', ' ')),
                              QUrl::fromPercentEncoding(QByteArray(v).replace('+', ' '))});
    }
    request.body = buffer.mid(headerEnd + 4, contentLength);
    m_requests.append(request);

    // Used when nothing is scripted for the key or its list is empty.
    Reply reply{404, R"({"message":"not scripted"})", "application/json", {}};
    auto it = m_scripts.find(keyOf(request.method, request.path));
    if (it != m_scripts.end() && !it->isEmpty()) {
        reply = it->first();
        // The last reply is never removed, so it answers every later request.
        if (it->size() > 1)
            it->removeFirst();
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonOf(reply.status) +
                     "\r\nContent-Type: " + reply.contentType +
                     "\r\nContent-Length: " + QByteArray::number(reply.body.size());
    for (const auto& [name, value] : reply.headers)
        out += "\r\n" + name + ": " + value;
    out += "\r\nConnection: close\r\n\r\n" + reply.body;
    socket->write(out);
    // Closes after each reply, as the Connection: close header announces.
    socket->disconnectFromHost();
    // Emitted after the request is recorded, so a test waking on the signal already finds it in
    // m_requests.
    emit requestReceived();
}
