#pragma once

#include <QStringList>
#include <QUrl>

// The backend address of this installation: "--backend URL", else KARTIMBA_BACKEND_URL,
// else the local default. Always ends with "/" so the "api/" prefixes follow directly.
class BackendConfig {
public:
    static QUrl resolve(const QStringList& arguments, const QByteArray& environmentValue);
    static QUrl baseUrl();
    static void setBaseUrl(const QUrl& url);
    static QUrl withTrailingSlash(const QUrl& url);
};
