#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tk::app {
// The whole life of one process: choose the road and run it. Returns the exit code (always 0).
int giris(const std::vector<std::string>& argumanlar, std::string_view tekilAnahtar);
}  // namespace tk::app
