#pragma once

#include <QStringList>

// The fonts travel inside the program: Poppins for running text, PT Sans for named styles.
namespace AppFonts {
// Registers every embedded font and returns the families that became available.
QStringList load();
// Makes Poppins the default text font of the application.
void applyDefault();
} // namespace AppFonts
