/*
 * Fills the global service registry with the clients, data sources, repositories, use cases and
 * state holders of the till, each bound to a builder made by from. The builders look their
 * dependencies up in the registry only when they are called, so nothing is constructed until
 * someone asks for a type, and the registration order does not have to follow the dependency
 * graph. Client, Token, the data sources, repositories and use cases are lazy singletons shared by
 * everyone who asks; the providers are factories. init must run before the first get, since get
 * throws for any type that is not registered.
 */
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
#include "data/datasources/payment_remote_data_source.h"
#include "data/datasources/penjualan_data_source.h"
#include "data/repositories/payment_repository_impl.h"
#include "data/repositories/penjualan_repository_impl.h"
#include "domain/usecase/delete_penjualan.h"
#include "domain/usecase/get_promo_use_case.h"
#include "domain/usecase/post_penjualan.h"
#include "domain/usecase/send_payment.h"
#include "presentation/providers/promo_provider.h"
#include "presentation/providers/penjualan_provider.h"
#include "data/datasources/saldo_kasir_remote_data_source.h"
#include "data/repositories/saldo_kasir_repository_impl.h"
#include "domain/usecase/check_cashier.h"
#include "domain/usecase/create_cashier_cash.h"
#include "domain/usecase/create_saldo_kasir.h"
#include "domain/usecase/get_saldo_kasir_by_date.h"
#include "presentation/providers/saldo_kasir_provider.h"

// The one registry that init fills and get calls resolve against; the builders made by from read
// it when they are called, not when they are registered.
Locator locator;

namespace injector {

// Makes a builder without captures that constructs T from one registry lookup per listed
// dependency each time it is invoked; with no dependencies it default-constructs T. The returned
// shared_ptr<T> converts to the registered interface type, which is how each Impl class is
// registered under its abstract name.
template <typename T, typename... Deps>
static std::function<std::shared_ptr<T>()> from() {
    return [] { return std::make_shared<T>(locator.get<Deps>()...); };
}

// Clearing first means a second call starts from an empty registry and name list: earlier lazy
// instances are dropped from it, though any holder keeps its own shared pointer alive.
void init() {
    // The order below is the order of the registry table; it registers only, builds nothing.
    locator.clear();
    // Client and Token are lazy, so every data source built below receives the same two instances.
    locator.registerLazySingleton<Client>(from<Client>(), "Client");
    locator.registerLazySingleton<Token>(from<Token>(), "Token");
    // Data sources: each keeps the client and the token reader.
    locator.registerLazySingleton<ItemRemoteDataSource>(
        from<ItemRemoteDataSourceImpl, Client, Token>(), "ItemRemoteDataSource");
    locator.registerLazySingleton<AuthRemoteDataSource>(
        from<AuthRemoteDataSourceImpl, Client, Token>(), "AuthRemoteDataSource");
    locator.registerLazySingleton<PenjualanDataSource>(
        from<PenjualanDataSourceImpl, Client, Token>(), "PenjualanDataSource");
    locator.registerLazySingleton<PaymentRemoteDataSource>(
        from<PaymentRemoteDataSourceImpl, Client, Token>(), "PaymentRemoteDataSource");
    locator.registerLazySingleton<SaldoKasirRemoteDataSource>(
        from<SaldoKasirRemoteDataSourceImpl, Client, Token>(), "SaldoKasirRemoteDataSource");
    // Repositories.
    locator.registerLazySingleton<ItemRepository>(from<ItemRepositoryImpl, ItemRemoteDataSource>(),
                                                  "ItemRepository");
    // Repositories are registered under their interface types and built as the Impl classes, each
    // taking its one data source.
    locator.registerLazySingleton<AuthRepository>(from<AuthRepositoryImpl, AuthRemoteDataSource>(),
                                                  "AuthRepository");
    locator.registerLazySingleton<PenjualanRepository>(
        from<PenjualanRepositoryImpl, PenjualanDataSource>(), "PenjualanRepository");
    locator.registerLazySingleton<PaymentRepository>(
        from<PaymentRepositoryImpl, PaymentRemoteDataSource>(), "PaymentRepository");
    locator.registerLazySingleton<SaldoKasirRepository>(
        from<SaldoKasirRepositoryImpl, SaldoKasirRemoteDataSource>(), "SaldoKasirRepository");
    // Use cases, one per operation.
    locator.registerLazySingleton<CheckBarcode>(from<CheckBarcode, ItemRepository>(), "CheckBarcode");
    // Use cases are lazy too, so, for example, every LoginProvider built later shares the one
    // AuthLogin and the one Logout, which in turn share the one AuthRepository.
    locator.registerLazySingleton<AuthLogin>(from<AuthLogin, AuthRepository>(), "AuthLogin");
    locator.registerLazySingleton<Logout>(from<Logout, AuthRepository>(), "Logout");
    locator.registerLazySingleton<GetAllItems>(from<GetAllItems, ItemRepository>(), "GetAllItems");
    locator.registerLazySingleton<PostPenjualan>(from<PostPenjualan, PenjualanRepository>(),
                                                 "PostPenjualan");
    locator.registerLazySingleton<SendPayment>(from<SendPayment, PaymentRepository>(),
                                               "SendPayment");
    locator.registerLazySingleton<DeletePenjualan>(from<DeletePenjualan, PenjualanRepository>(),
                                                   "DeletePenjualan");
    locator.registerLazySingleton<UpdateStockItem>(from<UpdateStockItem, ItemRepository>(),
                                                   "UpdateStockItem");
    locator.registerLazySingleton<BatchUpdateStockItem>(
        from<BatchUpdateStockItem, ItemRepository>(), "BatchUpdateStockItem");
    locator.registerLazySingleton<GetSaldoKasirByDate>(
        from<GetSaldoKasirByDate, SaldoKasirRepository>(), "GetSaldoKasirByDate");
    locator.registerLazySingleton<CreateSaldoKasir>(from<CreateSaldoKasir, SaldoKasirRepository>(),
                                                    "CreateSaldoKasir");
    locator.registerLazySingleton<CreateCashierCash>(
        from<CreateCashierCash, SaldoKasirRepository>(), "CreateCashierCash");
    locator.registerLazySingleton<RollbackIncompleteSales>(
        from<RollbackIncompleteSales, AuthRepository>(), "RollbackIncompleteSales");
    locator.registerLazySingleton<CheckCashier>(from<CheckCashier, SaldoKasirRepository>(),
                                                "CheckCashier");
    locator.registerLazySingleton<GetPromoUseCase>(from<GetPromoUseCase, PenjualanRepository>(),
                                                   "GetPromoUseCase");
    // State holders: a fresh instance per request; the root keeps one of each.
    locator.registerFactory<LoginProvider>(from<LoginProvider, AuthLogin, Logout>(), "LoginProvider");
    locator.registerFactory<CartProvider>(from<CartProvider>(), "CartProvider");
    // Example: the first get<PenjualanProvider> builds its five use cases together with the
    // repositories, data sources, Client and Token behind them, caching each lazy one; a second
    // get builds only a new PenjualanProvider around those same objects.
    locator.registerFactory<PenjualanProvider>(
        from<PenjualanProvider, PostPenjualan, SendPayment, DeletePenjualan, BatchUpdateStockItem,
             UpdateStockItem>(),
        "PenjualanProvider");
    locator.registerFactory<SaldoKasirProvider>(
        from<SaldoKasirProvider, CheckCashier, CreateCashierCash, CreateSaldoKasir,
             GetSaldoKasirByDate>(),
        "SaldoKasirProvider");
    locator.registerFactory<PromoProvider>(from<PromoProvider, GetPromoUseCase>(), "PromoProvider");
    // CartProvider and ThemeProvider take no dependencies, so each get simply default-constructs a
    // new one.
    locator.registerFactory<ThemeProvider>(from<ThemeProvider>(), "ThemeProvider");
    // RollbackIncompleteSales resolves through AuthRepository, so building an ItemProvider also
    // builds the auth chain if nothing has built it yet.
    locator.registerFactory<ItemProvider>(
        from<ItemProvider, GetAllItems, CheckBarcode, RollbackIncompleteSales>(), "ItemProvider");
}

} // namespace injector
