#pragma once

#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

// A real kartimba-server on a free loopback port with a fresh demo database.
class ServerProcess {
public:
    ServerProcess();
    ~ServerProcess();
    bool start(QString* error);
    QUrl baseUrl() const { return m_baseUrl; }
    QString userId() const { return m_userId; }
    QString password() const { return m_password; }
    // Runs one more command of the server program against the same database.
    QByteArray run(const QStringList& arguments, const QByteArray& input = {}, int* exitCode = nullptr);

private:
    QTemporaryDir m_dir;
    QProcess m_serve;
    QUrl m_baseUrl;
    QString m_userId;
    QString m_password;
    QString dbArg() const;
};
