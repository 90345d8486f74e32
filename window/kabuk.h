// The shell page script that every shell window registers to run at the start of each document.
#pragma once
#include <string>

namespace tk::window {

// The carried kabuk.js with this build's vendor domain written in where the script keeps it.
[[nodiscard]] std::string kabukBetigi();

}  // namespace tk::window
