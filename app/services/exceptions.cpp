/*
 * Turns a failed HTTP call into what the cashier sees. The notice text pairs the status with the
 * server's "message" field; on a 401, showError also clears the stored sign-in and returns to the
 * root route.
 */
#include "services/exceptions.h"

#include "services/local_store.h"
#include "services/navigator_service.h"
#include "services/notices.h"

#include <QJsonDocument>
#include <QJsonObject>

// With no status, the text is "[ null ]   Error Accoured From Server" and the body is not read. A
// JSON object whose "message" is a string, number or bool replaces the default; for example, a 409
// with {"message":"Stok habis"} gives "[ 409 ]   Stok habis".
QString DioErrorException::noticeText() const {
    const QString status =
        m_error.status() ? QString::number(*m_error.status()) : QStringLiteral("null");
    QString message = QStringLiteral("Error Accoured From Server");
    if (m_error.status()) {
        const QJsonDocument doc = QJsonDocument::fromJson(m_error.body());
        if (doc.isObject()) {
            const QJsonValue value = doc.object().value(QLatin1String("message"));
            if (value.isString())
                message = value.toString();
            else if (value.isDouble())
                message = QString::number(value.toDouble());
            else if (value.isBool())
                message = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        }
    }
    return QStringLiteral("[ ") + status + QStringLiteral(" ]   ") + message;
}

void DioErrorException::showError() const {
    auto& store = LocalStore::open();
    // Comparing the optional with 401 is false when there is no status, so a call that got no
    // reply never signs out here.
    if (m_error.status() == 401) {
        store.removeSignIn();
        if (auto* navigator = NavigatorService::navigatorKey())
            navigator->pushNamedAndRemoveAll(QStringLiteral("/"));
    }
    Toast::error(noticeText());
}
