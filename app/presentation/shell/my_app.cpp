/*
 * The root widget: a two-page stack of an empty placeholder and the navigator, and the owner of
 * the providers handed to routed pages. The constructor installs its toast overlay and navigator
 * as the process-wide notice presenter and navigator, registers routes and pushes "/". The
 * destructor uninstalls each only if it is still the one installed, so an instance installed later
 * is left alone.
 */
#include "presentation/shell/my_app.h"

#include "presentation/pages/welcome_page.h"
#include "presentation/shell/navigator.h"
#include "presentation/shell/toast_overlay.h"
#include "resources/ui_scale.h"

#include <QResizeEvent>

namespace {
MyApp* g_app = nullptr;
}

MyApp::MyApp(AppProviders providers, QWidget* parent)
    : QStackedWidget(parent), m_providers(std::move(providers)), m_empty(new QWidget(this)),
      m_navigator(new StackNavigator(this)) {
    g_app = this;
    addWidget(m_empty);
    addWidget(m_navigator);
    // Both services are installed before the routes are registered and the first page is built.
    m_notices = std::make_shared<ToastOverlay>(this);
    NoticePresenter::install(m_notices);
    NavigatorService::install(m_navigator);
    registerRoutes();
    m_navigator->pushNamed(QStringLiteral("/"));
    setCurrentWidget(m_navigator);
}

MyApp::~MyApp() {
    if (NavigatorService::navigatorKey() == m_navigator)
        NavigatorService::install(nullptr);
    if (NoticePresenter::current() == m_notices.get())
        NoticePresenter::install(nullptr);
    if (g_app == this)
        g_app = nullptr;
}

MyApp* MyApp::instance() { return g_app; }

bool MyApp::showingApp() const { return currentWidget() == m_navigator; }

void MyApp::registerRoutes() {
    // Each screen adds its route here as it arrives.
    m_navigator->addRoute(QStringLiteral("/"), [this] { return new WelcomePage(m_providers); });
}

void MyApp::resizeEvent(QResizeEvent* event) {
    QStackedWidget::resizeEvent(event);
    applyWindowSize(event->size());
}

void MyApp::applyWindowSize(QSize s) {
    // Only a size of exactly 0 x 0 switches to the empty area; for example 1280 x 720 sets the UI
    // scale to that size and shows the navigator again.
    if (s.width() == 0 && s.height() == 0) {
        setCurrentWidget(m_empty);
        return;
    }
    UiScale::setCurrent(QSizeF(s));
    setCurrentWidget(m_navigator);
}
