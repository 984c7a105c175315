#include "injector.h"

#include "presentation/providers/theme_provider.h"
#include "services/http_client.h"
#include "services/token.h"
#include "data/datasources/auth_remote_data_source.h"
#include "data/datasources/item_remote_data_source.h"
#include "data/repositories/item_repository_impl.h"
#include "domain/usecase/batch_update_stock_item.h"
#include "domain/usecase/check_barcode.h"
#include "domain/usecase/get_all_items.h"
#include "domain/usecase/update_stock_item.h"
#include "presentation/providers/cart_provider.h"
#include "presentation/providers/item_provider.h"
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
    locator.registerLazySingleton<ItemRemoteDataSource>(
        from<ItemRemoteDataSourceImpl, Client, Token>(), "ItemRemoteDataSource");
    locator.registerLazySingleton<AuthRemoteDataSource>(
        from<AuthRemoteDataSourceImpl, Client, Token>(), "AuthRemoteDataSource");
    // @@REPOSITORIES@@
    locator.registerLazySingleton<ItemRepository>(from<ItemRepositoryImpl, ItemRemoteDataSource>(),
                                                  "ItemRepository");
    locator.registerLazySingleton<AuthRepository>(from<AuthRepositoryImpl, AuthRemoteDataSource>(),
                                                  "AuthRepository");
    // @@USECASES@@
    locator.registerLazySingleton<CheckBarcode>(from<CheckBarcode, ItemRepository>(), "CheckBarcode");
    locator.registerLazySingleton<AuthLogin>(from<AuthLogin, AuthRepository>(), "AuthLogin");
    locator.registerLazySingleton<Logout>(from<Logout, AuthRepository>(), "Logout");
    locator.registerLazySingleton<GetAllItems>(from<GetAllItems, ItemRepository>(), "GetAllItems");
    locator.registerLazySingleton<UpdateStockItem>(from<UpdateStockItem, ItemRepository>(),
                                                   "UpdateStockItem");
    locator.registerLazySingleton<BatchUpdateStockItem>(
        from<BatchUpdateStockItem, ItemRepository>(), "BatchUpdateStockItem");
    locator.registerLazySingleton<RollbackIncompleteSales>(
        from<RollbackIncompleteSales, AuthRepository>(), "RollbackIncompleteSales");
    // @@PROVIDERS@@
    locator.registerFactory<CartProvider>(from<CartProvider>(), "CartProvider");
    locator.registerFactory<ItemProvider>(
        from<ItemProvider, GetAllItems, CheckBarcode, RollbackIncompleteSales>(), "ItemProvider");
    locator.registerFactory<LoginProvider>(from<LoginProvider, AuthLogin, Logout>(), "LoginProvider");
    locator.registerFactory<ThemeProvider>(from<ThemeProvider>(), "ThemeProvider");
}

} // namespace injector
