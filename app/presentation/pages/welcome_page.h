#pragma once

#include "presentation/providers/app_providers.h"

#include <QWidget>

// What "/" shows until the sign-in screen is built: the till's name and the backend it will
// talk to, so a newcomer can see the till start and reach its backend address.
class WelcomePage : public QWidget {
    Q_OBJECT
public:
    explicit WelcomePage(AppProviders& providers, QWidget* parent = nullptr);
};
