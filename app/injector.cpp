#include "injector.h"

#include "presentation/providers/theme_provider.h"
#include "services/http_client.h"
#include "services/token.h"
#include "data/datasources/auth_remote_data_source.h"
#include "data/repositories/auth_repository_impl.h"
#include "domain/usecase/auth_login.h"
#include "domain/usecase/logout.h"
#include "domain/usecase/rollback_incomplete_sales.h"
#include "presentation/providers/login_provider.h"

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
    locator.registerLazySingleton<AuthRemoteDataSource>(
        from<AuthRemoteDataSourceImpl, Client, Token>(), "AuthRemoteDataSource");
    // @@REPOSITORIES@@
    locator.registerLazySingleton<AuthRepository>(from<AuthRepositoryImpl, AuthRemoteDataSource>(),
                                                  "AuthRepository");
    // @@USECASES@@
    locator.registerLazySingleton<AuthLogin>(from<AuthLogin, AuthRepository>(), "AuthLogin");
    locator.registerLazySingleton<Logout>(from<Logout, AuthRepository>(), "Logout");
    locator.registerLazySingleton<RollbackIncompleteSales>(
        from<RollbackIncompleteSales, AuthRepository>(), "RollbackIncompleteSales");
    // @@PROVIDERS@@
    locator.registerFactory<LoginProvider>(from<LoginProvider, AuthLogin, Logout>(), "LoginProvider");
    locator.registerFactory<ThemeProvider>(from<ThemeProvider>(), "ThemeProvider");
}

} // namespace injector
