#include "webview/webview.h"

namespace tk::webview {

std::optional<KabukTusu> kabukTusu(std::string_view tus, bool ctrl, bool alt) {
    if (tus == "F5" || (ctrl && (tus == "r" || tus == "R"))) return KabukTusu::Yenile;
    if (tus == "F11") return KabukTusu::TamEkran;
    if (alt && tus == "ArrowLeft") return KabukTusu::Geri;
    if (alt && tus == "ArrowRight") return KabukTusu::Ileri;
    if (ctrl && (tus == "p" || tus == "P")) return KabukTusu::Yazdir;
    if (ctrl && (tus == "f" || tus == "F")) return KabukTusu::Bul;
    return std::nullopt;
}

}  // namespace tk::webview
