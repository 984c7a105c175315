/*
 * Builds a centred title in the theme's primary colour above the configured backend address,
 * holding both between two stretches, and installs a close handler on the main window that asks
 * before quitting.
 */
#include "presentation/pages/welcome_page.h"

#include "presentation/shell/main_window.h"
#include "services/backend_config.h"

#include <QLabel>
#include <QVBoxLayout>

WelcomePage::WelcomePage(AppProviders& providers, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Kartimba P.O.S"), this);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-size: 32px; font-weight: 600; color: %1;")
                             .arg(providers.theme->primaryColor.name()));
    auto* backend = new QLabel(QStringLiteral("Server: ") + BackendConfig::baseUrl().toString(), this);
    backend->setObjectName(QStringLiteral("backendAddress"));
    backend->setAlignment(Qt::AlignCenter);
    layout->addStretch();
    layout->addWidget(title);
    layout->addWidget(backend);
    layout->addStretch();
    // When there is no main window instance, no handler is set; the handler passes this page to
    // askToQuit.
    if (auto* window = MainWindow::instance())
        window->setCloseHandler([this] { return MainWindow::askToQuit(this); });
}
