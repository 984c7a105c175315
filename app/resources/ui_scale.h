#pragma once

#include <QSizeF>

// Screens are laid out in design units of a 360 x 690 screen and converted with four scales.
class UiScale {
public:
    static constexpr double designWidth = 360.0;
    static constexpr double designHeight = 690.0;
    static constexpr double splitScreenFloor = 700.0;

    UiScale() = default;
    explicit UiScale(QSizeF window) : m_window(window) {}

    bool hasSize() const { return m_window.width() > 0 || m_window.height() > 0; }
    double widthScale() const { return m_window.width() / designWidth; }
    double heightScale() const;
    double textScale() const;
    double radiusScale() const { return textScale(); }

    double w(double units) const { return units * widthScale(); }
    double h(double units) const { return units * heightScale(); }
    double sp(double units) const { return units * textScale(); }
    double r(double units) const { return units * radiusScale(); }

    // The scale of the main window, updated by the root on every resize.
    static const UiScale& current();
    static void setCurrent(QSizeF window);

private:
    QSizeF m_window;
};
