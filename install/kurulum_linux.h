// Linux parts of the install steps that the tests reach directly (install/kurulum_linux.cpp).
#pragma once
#include <string>
#include <string_view>

namespace tk::install {

// StartupWMClass of a launcher that starts hedef with argumanlar: the window class the started
// process will set (core::pencereSinifi of its road's identity), so the desktop groups the
// launcher and the window as one application.
[[nodiscard]] std::string baslaticiSinifi(std::string_view hedef, std::string_view argumanlar);

// Removes what an install put into the suite install folder or a single-app folder (the
// executable, a left-over ".yeni", the PNG icons), then the folder when nothing else is in it.
void kurulumuSil(std::string_view klasor);

}  // namespace tk::install
