/*
 * Keeps per-user settings in an INI file through QSettings, routing the token and refresh token to
 * a SecretStore instead. One process-wide instance lives in a function-local pointer: open builds
 * it lazily on the default path with a keychain store, and configure replaces it outright. Plain
 * writes are synced to disk at once, and the file's owner-only rights are reapplied after each
 * sync.
 */
#include "services/local_store.h"

#include "services/settings_keys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::unique_ptr<LocalStore>& instance() {
    static std::unique_ptr<LocalStore> store;
    return store;
}

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Creates the file (and its folder) with owner-only rights before QSettings ever writes it.
void prepareFile(const QString& path) {
    const QFileInfo info(path);
    QDir().mkpath(info.absolutePath());
    const QByteArray native = QFile::encodeName(path);
    // O_CREAT without O_TRUNC leaves an existing file's contents as they are, so saved settings
    // survive; the mode bits only apply when the file is new, which is why setPermissions below
    // narrows the rights as well.
    const int fd = ::open(native.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0)
        ::close(fd);
    QFile::setPermissions(path, kOwnerOnly);
}
} // namespace

LocalStore& LocalStore::open() {
    auto& store = instance();
    if (!store) {
        store = std::make_unique<LocalStore>(
            defaultPath(), std::make_shared<KeychainSecretStore>(
                               QStringLiteral("Kartimba P.O.S"),
                               QStringList{QString(SettingsKeys::token),
                                           QString(SettingsKeys::refreshToken)}));
    }
    return *store;
}

void LocalStore::configure(const QString& iniPath, std::shared_ptr<SecretStore> secrets) {
    instance() = std::make_unique<LocalStore>(iniPath, std::move(secrets));
}

QString LocalStore::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/kartimba/kartimba.ini");
}

LocalStore::LocalStore(const QString& iniPath, std::shared_ptr<SecretStore> secrets)
    : m_path(iniPath), m_secrets(secrets ? std::move(secrets) : std::make_shared<MemorySecretStore>()) {
    prepareFile(m_path);
    m_settings = std::make_unique<QSettings>(m_path, QSettings::IniFormat);
}

LocalStore::~LocalStore() = default;

bool LocalStore::isSecret(const QString& key) {
    return key == SettingsKeys::token || key == SettingsKeys::refreshToken;
}

std::optional<QString> LocalStore::getString(const QString& key) const {
    // For the two secret keys the answer comes from the secret store alone.
    if (isSecret(key))
        return m_secrets->read(key);
    const QVariant value = m_settings->value(key);
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

std::optional<bool> LocalStore::getBool(const QString& key) const {
    const QVariant value = m_settings->value(key);
    if (!value.isValid())
        return std::nullopt;
    return value.toBool();
}

std::optional<int> LocalStore::getInt(const QString& key) const {
    const QVariant value = m_settings->value(key);
    if (!value.isValid())
        return std::nullopt;
    // A stored value that is not a number, such as "abc", yields nothing rather than zero.
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

void LocalStore::setString(const QString& key, const QString& value) {
    if (isSecret(key)) {
        m_secrets->write(key, value);
        // Secret writes skip persist, so the INI file is untouched.
        return;
    }
    m_settings->setValue(key, value);
    persist();
}

void LocalStore::setBool(const QString& key, bool value) {
    m_settings->setValue(key, value);
    persist();
}

void LocalStore::setInt(const QString& key, int value) {
    m_settings->setValue(key, value);
    persist();
}

void LocalStore::remove(const QString& key) {
    if (isSecret(key)) {
        m_secrets->remove(key);
        return;
    }
    m_settings->remove(key);
    persist();
}

void LocalStore::removeSignIn() {
    // Each key goes through remove, so the secret keys among them leave the secret store and the
    // rest leave the file, with one sync per key.
    for (const auto key : SettingsKeys::signInKeys)
        remove(key);
}

void LocalStore::persist() {
    m_settings->sync();
    // Reapplying the rights after sync keeps the file user-only even if sync rewrote it.
    QFile::setPermissions(m_path, kOwnerOnly);
}
