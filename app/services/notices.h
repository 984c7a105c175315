#pragma once

#include <QObject>
#include <QString>

#include <memory>

// How the core shows notices without knowing about widgets: the UI installs a presenter.
class NoticePresenter {
public:
    enum class Kind { Success, Error };
    virtual ~NoticePresenter() = default;
    // The window-level notification: at most one on screen.
    virtual void showNotification(Kind kind, const QString& text) = 0;
    // The bar over one screen; `screen` is the page the bar belongs to.
    virtual void showBar(QObject* screen, Kind kind, const QString& text) = 0;

    static NoticePresenter* current();
    static void install(std::shared_ptr<NoticePresenter> presenter);
};

// The window-level notification.
class Toast {
public:
    static void success(const QString& text);
    static void error(const QString& text);
};
