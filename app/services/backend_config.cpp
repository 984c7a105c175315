/*
 * Chooses and holds the backend base URL. resolve picks one from the arguments, an environment
 * value or the built-in default; setBaseUrl stores it in a process-wide value that baseUrl reads.
 * Each stored value ends with "/".
 */
#include "services/backend_config.h"

namespace {
QUrl& configured() {
    static QUrl url(QStringLiteral("http://127.0.0.1:8080/"));
    return url;
}
} // namespace

QUrl BackendConfig::withTrailingSlash(const QUrl& url) {
    QUrl out = url;
    // The trailing slash keeps relative paths under the base. Without it, resolving "api/" against
    // ".../base" would replace the last path segment.
    if (!out.path().endsWith(QLatin1Char('/')))
        out.setPath(out.path() + QLatin1Char('/'));
    return out;
}

QUrl BackendConfig::resolve(const QStringList& arguments, const QByteArray& environmentValue) {
    QString chosen;
    // The first "--backend" wins, in either the two-argument form or the "=" form. A final
    // "--backend" with no value after it is ignored and the scan continues.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (arg == QLatin1String("--backend") && i + 1 < arguments.size()) {
            chosen = arguments[i + 1];
            break;
        }
        if (arg.startsWith(QLatin1String("--backend="))) {
            // Skips the ten characters of "--backend=".
            chosen = arg.mid(10);
            break;
        }
    }
    if (chosen.isEmpty())
        chosen = QString::fromUtf8(environmentValue).trimmed();
    if (chosen.isEmpty())
        chosen = QStringLiteral("http://127.0.0.1:8080/");
    return withTrailingSlash(QUrl(chosen, QUrl::StrictMode));
}

QUrl BackendConfig::baseUrl() { return configured(); }

void BackendConfig::setBaseUrl(const QUrl& url) { configured() = withTrailingSlash(url); }
