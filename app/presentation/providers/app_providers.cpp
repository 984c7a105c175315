#include "presentation/providers/app_providers.h"

#include "injector.h"

AppProviders AppProviders::fromLocator() {
    AppProviders p;
    // @@PROVIDER_BUILD@@
    p.cart = locator.get<CartProvider>();
    p.item = locator.get<ItemProvider>();
    p.promo = locator.get<PromoProvider>();
    p.penjualan = locator.get<PenjualanProvider>();
    p.theme = std::make_shared<ThemeProvider>(); // built by the root itself
    p.print = std::make_shared<PrintProvider>(); // built by the root itself
    p.numpad = std::make_shared<NumpadProvider>(); // built by the root itself
    p.saldoKasir = locator.get<SaldoKasirProvider>();
    p.login = locator.get<LoginProvider>();
    return p;
}
