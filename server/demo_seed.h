#pragma once

#include "store.h"

#include <string>

namespace kartimba {

struct DemoSeedResult {
    std::string userId;
    std::string password; // shown once, never stored in the clear
    std::size_t items = 0;
    std::size_t promos = 0;
};

// Fills an empty database with a demo shop: one cashier with a random password, a few hundred
// everyday Indonesian shop items with valid EAN-13 barcodes, and three promotions (two amounts
// off, one free gift). Refuses a database that already holds users or items.
DemoSeedResult seedDemo(Store& store, const std::string& today);

} // namespace kartimba
