#include "injector.h"
#include "presentation/providers/app_providers.h"
#include "presentation/shell/main_window.h"
#include "presentation/shell/my_app.h"
#include "services/backend_config.h"
#include "resources/app_theme.h"
#include "services/http_client.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QFontDatabase>
#include <QDirIterator>

namespace {
void loadFonts() {
    QDirIterator it(QStringLiteral(":/fonts"), QDirIterator::Subdirectories);
    while (it.hasNext())
        QFontDatabase::addApplicationFont(it.next());
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kartimba"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kartimba P.O.S"));
    QApplication::setOrganizationName(QStringLiteral("kartimba"));

    BackendConfig::setBaseUrl(
        BackendConfig::resolve(QApplication::arguments(), qgetenv("KARTIMBA_BACKEND_URL")));
    MyHttpOverrides::install();

    loadFonts();
    QFont base(QStringLiteral("Poppins"));
    base.setPointSize(10);
    QApplication::setFont(base);
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Highlight, AppTheme::primary());
    palette.setColor(QPalette::Button, AppTheme::primarySwatch().value(50));
    QApplication::setPalette(palette);

    MainWindow window; // 1280 x 720, and that minimum
    injector::init();
    auto* root = new MyApp(AppProviders::fromLocator(), &window);
    window.setCentral(root);
    window.show();
    return app.exec();
}
