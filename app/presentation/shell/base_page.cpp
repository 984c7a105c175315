#include "presentation/shell/base_page.h"

#include <QVBoxLayout>

BasePage::BasePage(QWidget* screen, QWidget* parent) : QWidget(parent), m_screen(screen) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    auto* layout = new QVBoxLayout(this);
    // A desktop window has no notches or system bars: the safe area is the whole window.
    layout->setContentsMargins(contentsMargins());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(screen);
}
