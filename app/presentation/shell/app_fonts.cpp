/*
 * Registers the fonts bundled under the ":/fonts" resource folder and sets the application's
 * default font and palette.
 */
#include "presentation/shell/app_fonts.h"

#include "resources/app_theme.h"

#include <QApplication>
#include <QDirIterator>
#include <QFontDatabase>
#include <QPalette>

QStringList AppFonts::load() {
    QStringList families;
    QDirIterator it(QStringLiteral(":/fonts"), QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // A file Qt cannot load yields id -1, for which no families are listed, so it is passed
        // over; a family provided by several files is listed once.
        const int id = QFontDatabase::addApplicationFont(it.next());
        for (const QString& family : QFontDatabase::applicationFontFamilies(id))
            if (!families.contains(family))
                families.append(family);
    }
    return families;
}

void AppFonts::applyDefault() {
    QFont base(QStringLiteral("Poppins"));
    base.setPointSize(10);
    QApplication::setFont(base);
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Highlight, AppTheme::primary());
    // Buttons take the lightest shade, 50, of the primary swatch, while selection highlights take
    // the primary colour itself.
    palette.setColor(QPalette::Button, AppTheme::primarySwatch().value(50));
    QApplication::setPalette(palette);
}
