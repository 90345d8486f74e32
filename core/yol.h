// The road one process takes, decided from its arguments alone.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/katalog.h"

namespace tk::core {

enum class Yol {
    CalismaZamaniYok,  // the browser runtime is missing: say so, open its download page
    Tekil,             // a single-app build: its own start handles everything
    Kaldir,            // "--kaldir": suite uninstall
    Uygulama,          // "--uygulama KEY": one cloud application's window
    Baslatici,         // nothing else applies: the launcher
};

struct yolSecimi {
    Yol yol = Yol::Baslatici;
    const uygulama* uyg = nullptr;  // the cloud application of Yol::Uygulama, or the single-app record
};

// The runtime answer as the detection gives it: a version text and an error text.
struct calismaZamani {
    std::string surum;
    std::string hata;
    [[nodiscard]] bool var() const { return hata.empty() && !surum.empty(); }
};

// Full Unicode lower-casing by the simple (one-to-one) case mapping.
[[nodiscard]] std::string kucukHarf(std::string_view s);

// arguments: everything after the program path. tekilAnahtar: this build's single-app key.
[[nodiscard]] yolSecimi yolSec(const std::vector<std::string>& argumanlar, std::string_view tekilAnahtar,
                               const calismaZamani& cz);

// AppUserModelID of a road: "TEVAKO.Masaustu", "TEVAKO.Masaustu.KEY" or "TEVAKO.KEY".
[[nodiscard]] std::string uygulamaKimligi(const yolSecimi& s);

// The desktop's window class (X11 WM_CLASS, Wayland app id) for a road's AppUserModelID, so that
// each application groups apart in the dock as it does on the Windows taskbar. Letters, digits,
// "." "-" "_" are kept; anything else becomes "-".
[[nodiscard]] std::string pencereSinifi(std::string_view uygulamaKimligi);

}  // namespace tk::core
