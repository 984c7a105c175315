#pragma once

#include <QWidget>

// The frame of every routed screen: the screen inside the window's safe area, on white.
class BasePage : public QWidget {
    Q_OBJECT
public:
    explicit BasePage(QWidget* screen, QWidget* parent = nullptr);
    QWidget* screen() const { return m_screen; }

private:
    QWidget* m_screen;
};
