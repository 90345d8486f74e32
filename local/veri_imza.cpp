#include "local/veri_imza.h"

#include <filesystem>
#include <system_error>

#include "install/dosya.h"
#include "local/veri.h"

namespace tk::local {

std::string veriImzasi(std::string_view ad) {
    namespace fs = std::filesystem;
    auto [yol, hata] = veriYolu(ad);
    if (!hata.empty()) return "";
    // UTF-8 in, whatever the process's code page is (Windows).
    const fs::path p(std::u8string(reinterpret_cast<const char8_t*>(yol.data()), yol.size()));
    std::error_code ec;
    const auto boy = fs::file_size(p, ec);
    if (ec) return "";
    const auto zaman = fs::last_write_time(p, ec);
    if (ec) return "";
    // The file's identity as well: a save of the same size within the file system's time
    // resolution (a second under some) still puts another file in place.
    return std::to_string(boy) + ":" + std::to_string(zaman.time_since_epoch().count()) + ":" +
           install::dosyaKimligi(yol);
}

}  // namespace tk::local
