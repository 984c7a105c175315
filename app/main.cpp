#include "injector.h"
#include "presentation/providers/app_providers.h"
#include "presentation/shell/app_fonts.h"
#include "presentation/shell/main_window.h"
#include "presentation/shell/my_app.h"
#include "services/backend_config.h"
#include "services/http_client.h"
#include "services/local_store.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kartimba"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kartimba P.O.S"));
    QApplication::setOrganizationName(QStringLiteral("kartimba"));

    BackendConfig::setBaseUrl(
        BackendConfig::resolve(QApplication::arguments(), qgetenv("KARTIMBA_BACKEND_URL")));
    MyHttpOverrides::install();
    // Open the store (and read the credential store) now, before any window or request, so
    // the short wait for the credential store never runs inside another action.
    LocalStore::open();

    AppFonts::load();
    AppFonts::applyDefault();

    MainWindow window; // 1280 x 720, and that minimum
    injector::init();
    auto* root = new MyApp(AppProviders::fromLocator(), &window);
    window.setCentral(root);
    window.show();
    return app.exec();
}
