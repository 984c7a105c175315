/*
 * Holds one process-wide UiScale that starts as a 1280 x 720 window until setCurrent replaces it.
 */
#include "resources/ui_scale.h"

#include <algorithm>

namespace {
UiScale& currentScale() {
    static UiScale scale(QSizeF(1280, 720));
    return scale;
}
} // namespace

double UiScale::heightScale() const {
    // Heights under 700 count as 700. For example, a window 600 tall gives 700 / 690 ≈ 1.01, so
    // short windows do not shrink the layout further.
    return std::max(m_window.height(), splitScreenFloor) / designHeight;
}

// Uses the smaller of the two scales. A 1280 x 720 window gives min(3.56, 1.04) ≈ 1.04.
double UiScale::textScale() const { return std::min(widthScale(), heightScale()); }

const UiScale& UiScale::current() { return currentScale(); }

void UiScale::setCurrent(QSizeF window) { currentScale() = UiScale(window); }
