#pragma once

#include "presentation/providers/app_providers.h"

#include <QStackedWidget>

#include <memory>

class StackNavigator;
class ToastOverlay;

// The root: owns the shared state holders and the page stack, keeps the design scale in step
// with the window, and shows an empty area while the window has no size.
class MyApp : public QStackedWidget {
    Q_OBJECT
public:
    explicit MyApp(AppProviders providers, QWidget* parent = nullptr);
    ~MyApp() override;

    AppProviders& providers() { return m_providers; }
    StackNavigator* navigator() const { return m_navigator; }
    ToastOverlay* notices() const { return m_notices.get(); }
    bool showingApp() const;
    // Follows the window size: scales for the new size, or the empty area while it is 0 x 0.
    void applyWindowSize(QSize size);

    static MyApp* instance();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void registerRoutes();

    AppProviders m_providers;
    QWidget* m_empty;
    StackNavigator* m_navigator;
    std::shared_ptr<ToastOverlay> m_notices;
};
