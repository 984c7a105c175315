#pragma once

#include "presentation/providers/theme_provider.h"

#include <memory>

// The shared state holders: one instance of each for the life of the root, so every
// screen sees the same cart, catalogue, sale and drawer.
// @@PROVIDER_INCLUDES@@
#include "presentation/providers/cart_provider.h"
#include "presentation/providers/item_provider.h"
#include "presentation/providers/login_provider.h"
#include "presentation/providers/numpad_provider.h"
#include "presentation/providers/penjualan_provider.h"
#include "presentation/providers/promo_provider.h"
#include "presentation/providers/print_provider.h"
#include "presentation/providers/saldo_kasir_provider.h"

struct AppProviders {
    // In the order the root builds them.
    // @@PROVIDER_FIELDS@@
    std::shared_ptr<CartProvider> cart;
    std::shared_ptr<ItemProvider> item;
    std::shared_ptr<PromoProvider> promo;
    std::shared_ptr<PenjualanProvider> penjualan;
    std::shared_ptr<ThemeProvider> theme;
    std::shared_ptr<PrintProvider> print;
    std::shared_ptr<NumpadProvider> numpad;
    std::shared_ptr<SaldoKasirProvider> saldoKasir;
    std::shared_ptr<LoginProvider> login;

    // Builds each holder from the registry (factories give the root its own fresh instance).
    static AppProviders fromLocator();
};
