#pragma once

#include <QObject>

// Base of every provider: screens connect to changed() and refresh what they show.
class ChangeNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void notifyListeners() { emit changed(); }

signals:
    void changed();
};
