/*
 * Stores a raw, non-owning Navigator pointer process-wide; it stays null until install is called.
 */
#include "services/navigator_service.h"

namespace {
Navigator*& installed() {
    static Navigator* navigator = nullptr;
    return navigator;
}
} // namespace

Navigator* NavigatorService::navigatorKey() { return installed(); }

void NavigatorService::install(Navigator* navigator) { installed() = navigator; }
