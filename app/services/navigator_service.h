#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// Navigation as the core sees it; the UI's page stack implements it.
class Navigator {
public:
    virtual ~Navigator() = default;
    virtual void pushNamed(const QString& route) = 0;
    virtual void pushReplacementNamed(const QString& route) = 0;
    // Pushes the route and removes every route below it.
    virtual void pushNamedAndRemoveAll(const QString& route) = 0;
    virtual void pop(const QVariant& result = {}) = 0;
    // Pops until the named route is on top, never removing the last route.
    virtual void popUntil(const QString& route) = 0;
    // Route names from bottom to top; unnamed pages read "".
    virtual QStringList routeStack() const = 0;
};

// Reaches the one navigator of the process from code that has no screen at hand.
class NavigatorService {
public:
    static Navigator* navigatorKey();
    static void install(Navigator* navigator);
};
