#pragma once

#include "services/secret_store.h"

#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

class QSettings;

// The per-user key-value store: texts, flags and integers by key. Writes are visible to
// every later read at once and are saved to an INI file readable by the user only.
// The access and refresh tokens never go to that file: they live in the SecretStore.
class LocalStore {
public:
    // The process-wide store ("open" it once per use, as callers do).
    static LocalStore& open();
    // Where the process-wide store keeps its file and secrets; tests point it at a temp dir.
    static void configure(const QString& iniPath, std::shared_ptr<SecretStore> secrets);
    static QString defaultPath();

    LocalStore(const QString& iniPath, std::shared_ptr<SecretStore> secrets);
    ~LocalStore();

    std::optional<QString> getString(const QString& key) const;
    std::optional<bool> getBool(const QString& key) const;
    std::optional<int> getInt(const QString& key) const;

    void setString(const QString& key, const QString& value);
    void setBool(const QString& key, bool value);
    void setInt(const QString& key, int value);
    void remove(const QString& key);

    // Forgets the stored sign-in: the five keys in their fixed order.
    void removeSignIn();

    QString path() const { return m_path; }

private:
    static bool isSecret(const QString& key);
    void persist();

    QString m_path;
    std::unique_ptr<QSettings> m_settings;
    std::shared_ptr<SecretStore> m_secrets;
};
