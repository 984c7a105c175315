#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// Where the access and refresh tokens live. Reads come from memory so that a write is
// visible to the next read at once; persistent stores also save in the background.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    virtual std::optional<QString> read(const QString& key) const = 0;
    virtual void write(const QString& key, const QString& value) = 0;
    virtual void remove(const QString& key) = 0;
};

// Secrets for this run only: nothing reaches the disk.
class MemorySecretStore : public SecretStore {
public:
    std::optional<QString> read(const QString& key) const override;
    void write(const QString& key, const QString& value) override;
    void remove(const QString& key) override;

protected:
    QHash<QString, QString> m_values;
};

// The operating system's credential store (Secret Service, KWallet, Windows Credential
// Manager) through QtKeychain, never with the plain-text fallback. When no credential store
// answers, the secrets stay in memory for this run and one diagnostic line says so.
class KeychainSecretStore final : public MemorySecretStore {
public:
    KeychainSecretStore(QString service, const QStringList& keys);
    void write(const QString& key, const QString& value) override;
    void remove(const QString& key) override;
    bool persistent() const { return m_persistent; }

private:
    QString m_service;
    bool m_persistent = true;
};
