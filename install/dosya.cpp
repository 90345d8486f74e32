#include "install/dosya.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>

namespace tk::install {

int surecNo();  // per platform

std::string benzersizEk() {
    static std::atomic<unsigned> sayac{0};
    static const unsigned tohum = [] {
        std::random_device r;
        return r() ^ static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    }();
    return std::to_string(surecNo()) + "-" + std::to_string(tohum % 100000) + "-" + std::to_string(++sayac);
}

bool klasorOlustur(std::string_view yol) {
    std::filesystem::path p(std::u8string(reinterpret_cast<const char8_t*>(yol.data()), yol.size()));
    std::error_code h;
    std::filesystem::create_directories(p, h);
    return std::filesystem::is_directory(p, h);
}

}  // namespace tk::install
