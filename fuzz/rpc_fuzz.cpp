// Feeds arbitrary page messages to the binding mechanism: whatever a page posts, the host must
// answer with a well-formed reply script or a log line, and never crash. The quick roads are
// held against the library's own: the call-message reader must decode every input exactly as
// the library's parser does, and the string writer must give the library writer's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

#include "tests/native/rpc_fark.h"
#include "webview/baglama.h"

using namespace tk::webview;

namespace {
baglamaTablosu& tablo() {
    static baglamaTablosu t;
    static bool hazir = [] {
        (void)t.bagla("tkVeri", [](std::string ad) { return ad; });
        (void)t.bagla("tkVeriYaz", [](std::string a, std::string b) { return a.size() < b.size(); });
        (void)t.bagla("tkKur", [](std::vector<std::string> l) {
            return std::map<std::string, tk::json>{{"n", l.size()}};
        });
        (void)t.bagla("tkKapat", [] {});
        (void)t.bagla("bayrak", [](bool, std::string) {});
        (void)t.bagla("sayi", [](kuyruk<int> k) { return static_cast<int>(k.ogeler.size()); });
        (void)t.bagla("hata", [](double d) { return std::pair<double, hata>{d, d > 0 ? hata{"x"} : hata{}}; });
        return true;
    }();
    (void)hazir;
    return t;
}

[[noreturn]] void farkli(const char* ne) {
    std::fprintf(stderr, "quick road differs from the library: %s\n", ne);
    __builtin_trap();
}

void karsilastir(std::string_view m) {
    // The quick reader and the whole call record against the library's roads.
    if (std::string f = tk::test::rpcFarki(m); !f.empty()) farkli(f.c_str());
    // The string writer, on the raw bytes (mostly not valid UTF-8, which is the point).
    if (tk::jsonMetin(m) != tk::json(std::string(m)).dump(-1, ' ', false, tk::json::error_handler_t::replace))
        farkli("string writer");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boy) {
    std::string_view m(reinterpret_cast<const char*>(veri), boy);
    karsilastir(m);
    auto s = tablo().mesajIsle(m, (boy & 1) != 0);
    if (s.yanitBetigi) {
        const std::string& b = *s.yanitBetigi;
        if (b.rfind("window._rpc[", 0) != 0 || b.find("] = undefined") == std::string::npos) __builtin_trap();
    } else if (s.gunluk.rfind("invalid RPC message: ", 0) != 0) {
        __builtin_trap();
    }
    return 0;
}
