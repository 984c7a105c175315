#pragma once

#include "services/navigator_service.h"

#include <QHash>
#include <QPointer>
#include <QStackedWidget>

#include <functional>
#include <stdexcept>

// Thrown when code asks for a route that the table does not have: a programming error.
class UnknownRouteError : public std::invalid_argument {
public:
    explicit UnknownRouteError(const QString& route)
        : std::invalid_argument("unknown route: " + route.toStdString()) {}
};

// The page stack of the main window. Pages below the top stay alive; removed pages are
// deleted later, so a page that is suspended in a coroutine can still check its QPointer.
class StackNavigator : public QStackedWidget, public Navigator {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*()>;

    explicit StackNavigator(QWidget* parent = nullptr);

    void addRoute(const QString& name, Builder builder);
    bool hasRoute(const QString& name) const { return m_routes.contains(name); }
    QStringList routeNames() const { return m_routes.keys(); }
    QWidget* build(const QString& name) const;

    // By name.
    void pushNamed(const QString& route) override;
    void pushReplacementNamed(const QString& route) override;
    void pushNamedAndRemoveAll(const QString& route) override;
    // With a page (unnamed routes).
    void push(QWidget* page, const QString& name = {});
    void pushReplacement(QWidget* page, const QString& name = {});
    void pushAndRemoveAll(QWidget* page, const QString& name = {});

    void pop(const QVariant& result = {}) override;
    void popUntil(const QString& route) override;
    QStringList routeStack() const override;

    QWidget* topPage() const { return currentWidget(); }

signals:
    // A route left the stack by pop; `result` is what pop was given.
    void popped(const QString& route, const QVariant& result);
    void topChanged(QWidget* page);

private:
    void insertOnTop(QWidget* page, const QString& name);
    void removePage(QWidget* page);

    QHash<QString, Builder> m_routes;
};
