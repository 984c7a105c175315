#include "injector.h"

#include "presentation/providers/theme_provider.h"
#include "services/http_client.h"
#include "services/token.h"

Locator locator;

namespace injector {

template <typename T, typename... Deps>
static std::function<std::shared_ptr<T>()> from() {
    return [] { return std::make_shared<T>(locator.get<Deps>()...); };
}

void init() {
    locator.clear();
    locator.registerLazySingleton<Client>(from<Client>(), "Client");
    locator.registerLazySingleton<Token>(from<Token>(), "Token");
    // @@DATASOURCES@@
    // @@REPOSITORIES@@
    // @@USECASES@@
    // @@PROVIDERS@@
    locator.registerFactory<ThemeProvider>(from<ThemeProvider>(), "ThemeProvider");
}

} // namespace injector
