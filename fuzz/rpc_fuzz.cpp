// Feeds arbitrary page messages to the binding mechanism: whatever a page posts, the host must
// answer with a well-formed reply script or a log line, and never crash.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "webview/baglama.h"

using namespace tk::webview;

namespace {
baglamaTablosu& tablo() {
    static baglamaTablosu t;
    static bool hazir = [] {
        (void)t.bagla("tkVeri", [](std::string ad) { return ad; });
        (void)t.bagla("tkVeriYaz", [](std::string a, std::string b) { return a.size() < b.size(); });
        (void)t.bagla("tkKur", [](std::vector<std::string> l) { return std::map<std::string, tk::json>{{"n", l.size()}}; });
        (void)t.bagla("tkKapat", [] {});
        (void)t.bagla("bayrak", [](bool, std::string) {});
        (void)t.bagla("sayi", [](kuyruk<int> k) { return static_cast<int>(k.ogeler.size()); });
        (void)t.bagla("hata", [](double d) { return std::pair<double, hata>{d, d > 0 ? hata{"x"} : hata{}}; });
        return true;
    }();
    (void)hazir;
    return t;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boy) {
    std::string_view m(reinterpret_cast<const char*>(veri), boy);
    auto s = tablo().mesajIsle(m, (boy & 1) != 0);
    if (s.yanitBetigi) {
        const std::string& b = *s.yanitBetigi;
        if (b.rfind("window._rpc[", 0) != 0 || b.find("] = undefined") == std::string::npos) __builtin_trap();
    } else if (s.gunluk.rfind("invalid RPC message: ", 0) != 0) {
        __builtin_trap();
    }
    return 0;
}
