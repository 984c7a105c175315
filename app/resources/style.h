#pragma once

#include <QFont>

// The named text styles, all PT Sans; sizes are design units scaled for the window.
class Style {
public:
    static QString family() { return QStringLiteral("PT Sans"); }
    static QFont normal10();                   // 12 units, normal
    static QFont normal12(double surrounding); // the surrounding size, normal
    static QFont titleLogin();                 // 18 units, bold
};
