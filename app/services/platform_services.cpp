/*
 * Supplies the desktop implementation of the file facilities and keeps the active PlatformServices
 * in a function static that starts as the desktop one.
 */
#include "services/platform_services.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace {
std::shared_ptr<PlatformServices>& installed() {
    static std::shared_ptr<PlatformServices> services = std::make_shared<DesktopPlatformServices>();
    return services;
}
} // namespace

PlatformServices& PlatformServices::current() { return *installed(); }

void PlatformServices::install(std::shared_ptr<PlatformServices> services) {
    // A null argument restores a fresh desktop instance, so current never dereferences null.
    installed() = services ? std::move(services) : std::make_shared<DesktopPlatformServices>();
}

std::optional<QString> DesktopPlatformServices::documentsDirectory() const {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An empty location or a folder that cannot be created both give nothing.
    if (dir.isEmpty() || !QDir().mkpath(dir))
        return std::nullopt;
    return dir;
}

bool DesktopPlatformServices::openWithDefaultHandler(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool DesktopPlatformServices::share(const QString& path) {
    const auto docs = documentsDirectory();
    if (!docs)
        return false;
    const QString outbox = *docs + QStringLiteral("/Dibagikan");
    if (!QDir().mkpath(outbox))
        return false;
    const QString target = outbox + QLatin1Char('/') + QFileInfo(path).fileName();
    // QFile::copy refuses to overwrite, so an earlier copy with the same file name is removed
    // first and the newest share wins.
    QFile::remove(target);
    if (!QFile::copy(path, target))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(outbox));
}
