#include "presentation/providers/app_providers.h"

#include "injector.h"

AppProviders AppProviders::fromLocator() {
    AppProviders p;
    // @@PROVIDER_BUILD@@
    p.theme = std::make_shared<ThemeProvider>(); // built by the root itself
    return p;
}
