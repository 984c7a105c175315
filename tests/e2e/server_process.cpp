/*
 * Runs the server binary for end-to-end tests. start() seeds a demo database in a temporary
 * directory and reads back the seeded credentials. It then launches a long-running serve process
 * and learns its URL from the first line it prints. run() executes further one-shot commands
 * against the same database, and the destructor stops the serve process.
 */
#include "server_process.h"

#include <QJsonDocument>
#include <QJsonObject>

ServerProcess::ServerProcess() = default;

ServerProcess::~ServerProcess() {
    // Asks the process to stop and waits up to 5 s, then kills it; the last wait of up to 2 s lets
    // the killed process finish before the QProcess goes away.
    if (m_serve.state() != QProcess::NotRunning) {
        m_serve.terminate();
        if (!m_serve.waitForFinished(5000))
            m_serve.kill();
        m_serve.waitForFinished(2000);
    }
}

QString ServerProcess::dbArg() const {
    // Every command gets this path, so seed-demo, serve and all run() calls share one database
    // file that lives as long as m_dir.
    return QStringLiteral("sqlite:") + m_dir.filePath(QStringLiteral("shop.db"));
}

QByteArray ServerProcess::run(const QStringList& arguments, const QByteArray& input, int* exitCode) {
    QProcess p;
    p.start(QStringLiteral(KARTIMBA_SERVER_BINARY), arguments + QStringList{"--db", dbArg()});
    p.waitForStarted();
    if (!input.isEmpty())
        p.write(input);
    // Closing stdin tells the command that no more input is coming; a command waiting on stdin
    // would otherwise sit until the 60 s timeout.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    if (exitCode)
        *exitCode = p.exitCode();
    return p.readAllStandardOutput();
}

bool ServerProcess::start(QString* error) {
    int code = -1;
    const QByteArray seeded = run({QStringLiteral("seed-demo")}, {}, &code);
    for (const QByteArray& line : seeded.split('\n')) {
        // mid(8) and mid(9) skip the "user_id=" and "password=" prefixes, so the line
        // "user_id=kasir1" yields "kasir1".
        if (line.startsWith("user_id="))
            m_userId = QString::fromUtf8(line.mid(8)).trimmed();
        if (line.startsWith("password="))
            m_password = QString::fromUtf8(line.mid(9)).trimmed();
    }
    // error is written without a null check, so callers must pass one.
    if (code != 0 || m_userId.isEmpty() || m_password.isEmpty()) {
        *error = QStringLiteral("seed-demo failed: ") + QString::fromUtf8(seeded);
        return false;
    }
    m_serve.setProcessChannelMode(QProcess::SeparateChannels);
    m_serve.start(QStringLiteral(KARTIMBA_SERVER_BINARY),
                  {QStringLiteral("serve"), QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"),
                   QStringLiteral("--db"), dbArg()});
    if (!m_serve.waitForStarted(10000)) {
        *error = QStringLiteral("the server did not start");
        return false;
    }
    // The first line names the port it listens on.
    QByteArray buffer;
    // Output may arrive in pieces, so bytes are gathered until the first line is complete. Only
    // that line is parsed, and anything but a "listening" event ends the wait as a failure, as do
    // 10 s with no new output.
    while (m_serve.waitForReadyRead(10000)) {
        buffer += m_serve.readAllStandardOutput();
        const qsizetype nl = buffer.indexOf('\n');
        if (nl < 0)
            continue;
        const QJsonObject event = QJsonDocument::fromJson(buffer.left(nl)).object();
        if (event.value(QLatin1String("event")).toString() != QLatin1String("listening"))
            break;
        m_baseUrl = QUrl(QStringLiteral("http://") + event.value(QLatin1String("listen")).toString() +
                         QLatin1Char('/'));
        return true;
    }
    *error = QStringLiteral("the server did not say where it listens: ") + QString::fromUtf8(buffer) +
             QString::fromUtf8(m_serve.readAllStandardError());
    return false;
}
