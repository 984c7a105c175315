/*
 * The memory store is a plain hash. The keychain store loads the listed keys synchronously in its
 * constructor. After that, each write or remove updates memory first and then starts a
 * self-deleting background job. If any read fails for a reason other than a missing entry, the
 * store drops what it loaded and stays memory-only for the run: later writes and removes then
 * never reach the keychain.
 */
#include "services/secret_store.h"

#include "services/diagnostics.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

std::optional<QString> MemorySecretStore::read(const QString& key) const {
    auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}

void MemorySecretStore::write(const QString& key, const QString& value) { m_values.insert(key, value); }

void MemorySecretStore::remove(const QString& key) { m_values.remove(key); }

KeychainSecretStore::KeychainSecretStore(QString service, const QStringList& keys)
    : m_service(std::move(service)) {
    // Loaded once at start, before the first window, so a short local loop is acceptable.
    for (const QString& key : keys) {
        QKeychain::ReadPasswordJob job(m_service);
        // The job lives on the stack, so it must not delete itself when it finishes.
        job.setAutoDelete(false);
        job.setInsecureFallback(false);
        job.setKey(key);
        QEventLoop loop;
        QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
        job.start();
        // Blocks until this key's job finishes. Keys are read one after another.
        loop.exec();
        if (job.error() == QKeychain::NoError) {
            m_values.insert(key, job.textData());
        } else if (job.error() != QKeychain::EntryNotFound) {
            m_persistent = false;
            break;
        }
    }
    if (!m_persistent) {
        // Nothing half-loaded survives, so every key reads as absent for the rest of the run.
        m_values.clear();
        Diagnostics::write(QStringLiteral(
            "No credential store available: the sign-in is kept in memory for this run only"));
    }
}

void KeychainSecretStore::write(const QString& key, const QString& value) {
    // Memory is updated first so the next read sees the value before the job finishes. The job's
    // own result is never checked.
    MemorySecretStore::write(key, value);
    if (!m_persistent)
        return;
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->setTextData(value);
    job->start();
}

void KeychainSecretStore::remove(const QString& key) {
    MemorySecretStore::remove(key);
    if (!m_persistent)
        return;
    auto* job = new QKeychain::DeletePasswordJob(m_service);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->start();
}
