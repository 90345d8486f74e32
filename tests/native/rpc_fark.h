// The quick call-message reader held against the library's: shared by the unit tests and the
// fuzz target, so both judge "the same" by one rule.
#pragma once
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include "webview/baglama.h"

namespace tk::test {

using webview::hamJson;

// Same type and same value all the way down (member order too; numbers bit for bit).
inline bool ayni(const hamJson& a, const hamJson& b) {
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

// Decodes a message both ways and says how they differ ("" when they agree): the quick reader's
// value, when it gives one, must be the library parser's, and the whole call record (errors
// included) must be the general decoder's.
inline std::string rpcFarki(std::string_view m) {
    if (auto h = webview::ic::hizliAyristir(m)) {
        hamJson k;
        try {
            k = hamJson::parse(m);
        } catch (const std::exception&) {
            return "quick reader accepted what the library rejects";
        }
        if (!ayni(*h, k)) return "quick reader built another value";
    }
    std::string h1, h2;
    auto a = webview::rpcCoz(m, h1);
    auto b = webview::ic::rpcCozGenel(m, h2);
    if (a.has_value() != b.has_value()) return "one decoded, the other did not: " + h1 + " / " + h2;
    if (!a) return h1 == h2 ? "" : "error texts differ: " + h1 + " / " + h2;
    if (a->ID != b->ID || a->Method != b->Method || a->Params.size() != b->Params.size()) return "fields differ";
    for (std::size_t i = 0; i < a->Params.size(); ++i)
        if (!ayni(a->Params[i], b->Params[i])) return "argument " + std::to_string(i) + " differs";
    return "";
}

}  // namespace tk::test
