/*
 * Builds the named fonts in the Style family. Point sizes come from the current UiScale at call
 * time, so a font made before a resize keeps its old size.
 */
#include "resources/style.h"

#include "resources/ui_scale.h"

namespace {
QFont make(double pointSize, QFont::Weight weight) {
    QFont font(Style::family());
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    return font;
}
} // namespace

QFont Style::normal10() { return make(UiScale::current().sp(12), QFont::Normal); }

// Takes an already scaled size as given and does not apply the text scale again.
QFont Style::normal12(double surrounding) { return make(surrounding, QFont::Normal); }

QFont Style::titleLogin() { return make(UiScale::current().sp(18), QFont::Bold); }
