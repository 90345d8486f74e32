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

// Same type and same value all the way down (member order too; numbers bit for bit).
bool ayni(const hamJson& a, const hamJson& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case hamJson::value_t::object: {
            if (a.size() != b.size()) return false;
            for (auto i = a.begin(), k = b.begin(); i != a.end(); ++i, ++k)
                if (i.key() != k.key() || !ayni(*i, *k)) return false;
            return true;
        }
        case hamJson::value_t::array: {
            if (a.size() != b.size()) return false;
            for (std::size_t i = 0; i < a.size(); ++i)
                if (!ayni(a[i], b[i])) return false;
            return true;
        }
        case hamJson::value_t::number_float: {
            double x = a.get<double>(), y = b.get<double>();
            return std::memcmp(&x, &y, sizeof x) == 0;
        }
        default: return a == b;
    }
}

[[noreturn]] void farkli(const char* ne) {
    std::fprintf(stderr, "quick road differs from the library: %s\n", ne);
    __builtin_trap();
}

void karsilastir(std::string_view m) {
    // The quick reader: a value only when the library gives the same one.
    if (auto h = ic::hizliAyristir(m)) {
        hamJson k;
        try {
            k = hamJson::parse(m);
        } catch (const std::exception&) {
            farkli("quick reader accepted what the library rejects");
        }
        if (!ayni(*h, k)) farkli("quick reader built another value");
    }
    // The whole call record, errors included.
    std::string h1, h2;
    auto a = rpcCoz(m, h1);
    auto b = ic::rpcCozGenel(m, h2);
    if (a.has_value() != b.has_value()) farkli("one road decoded the message, the other did not");
    if (!a) {
        if (h1 != h2) farkli("error texts");
    } else {
        if (a->ID != b->ID || a->Method != b->Method || a->Params.size() != b->Params.size()) farkli("record fields");
        for (std::size_t i = 0; i < a->Params.size(); ++i)
            if (!ayni(a->Params[i], b->Params[i])) farkli("an argument");
    }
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
