#pragma once
// The shop's product thumbnails, drawn once per process on first use and the
// same pixels every run. Ensure registers a picture for every "shop_..."
// thumbnail name of the shipped products and the shop tab icons ("tab_cash",
// "tab_packs", "tab_deals"); names already registered are left alone.
#include <string>
#include <vector>

namespace ShopArt {

void Ensure();
// Every name Ensure registers.
const std::vector<std::string>& Names();

} // namespace ShopArt
