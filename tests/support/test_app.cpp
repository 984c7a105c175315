/*
 * Builds the till application for tests. The constructor installs a temporary local store, a fixed
 * clock, recording platform services, notices and navigator, a diagnostics sink and the
 * FakeBackend address into the global hooks. It then initialises the registry and gets providers,
 * optionally through the real window. The destructor removes the window first and then clears
 * every hook and the locator.
 */
#include "test_app.h"

#include "injector.h"
#include "presentation/shell/main_window.h"
#include "presentation/shell/my_app.h"
#include "services/backend_config.h"
#include "services/diagnostics.h"

TestApp::TestApp(bool withWindow) {
    LocalStore::configure(storePath(), std::make_shared<MemorySecretStore>());
    clock = std::make_shared<FixedClock>(
        QDateTime(QDate(2024, 3, 5), QTime(9, 5, 30), Qt::LocalTime));
    Clock::install(clock);
    platform = std::make_shared<RecordingPlatform>(m_dir.filePath(QStringLiteral("Documents")));
    QDir().mkpath(platform->documents);
    PlatformServices::install(platform);
    notices = std::make_shared<RecordingNotices>();
    NoticePresenter::install(notices);
    NavigatorService::install(&navigator);
    Diagnostics::setSink([this](const QString& line) { diagnostics.append(line); });
    BackendConfig::setBaseUrl(backend.baseUrl());
    injector::init();
    if (withWindow) {
        window = new MainWindow;
        root = new MyApp(AppProviders::fromLocator(), window);
        window->setCentral(root);
        window->show();
        providers = root->providers();
    } else {
        providers = AppProviders::fromLocator();
    }
}

TestApp::~TestApp() {
    if (window) {
        // The close handler is cleared before the window is deleted.
        window->setCloseHandler({});
        delete window;
    }
    Diagnostics::setSink({});
    NavigatorService::install(nullptr);
    NoticePresenter::install(nullptr);
    PlatformServices::install(nullptr);
    Clock::install(nullptr);
    locator.clear();
}

void TestApp::useUnreachableBackend() { BackendConfig::setBaseUrl(FakeBackend::unreachableUrl()); }
