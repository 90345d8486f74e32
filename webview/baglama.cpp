/*
 * Decodes the call messages a page posts, runs the bound native function and builds the script
 * that settles the page's promise. mesajIsle drives it: rpcCoz turns the text into a record, cagir
 * finds and runs the function, and the result goes back as a reply script or, if the host asked
 * for it, as bare text. The ic::coz overloads turn raw arguments into C++ values and return an
 * error text, or nothing on success. The binding table is shared state, and its mutex guards the
 * lookup.
 */
#include "webview/baglama.h"

#include <cstring>
#include <limits>

namespace tk::webview {
namespace {

// Member names of the call message match without regard to letter case, as a case-folding
// JSON decoder would: ASCII letters, plus the two non-ASCII letters that fold onto ASCII ones
// (long s onto "s", the Kelvin sign onto "k").
std::string anahtarKatla(std::string_view s) {
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 'A' && c <= 'Z') {
            r += static_cast<char>(c + 32);
        } else if (s.compare(i, 2, "\xC5\xBF") == 0) {
            r += 's';
            i += 1;
        } else if (s.compare(i, 3, "\xE2\x84\xAA") == 0) {
            r += 'k';
            i += 2;
        } else {
            r += static_cast<char>(c);
        }
    }
    return r;
}

const char* turAdi(const hamJson& j) {
    switch (j.type()) {
        case hamJson::value_t::null: return "null";
        case hamJson::value_t::boolean: return "bool";
        case hamJson::value_t::string: return "string";
        case hamJson::value_t::array: return "array";
        case hamJson::value_t::object: return "object";
        case hamJson::value_t::number_float: return "number";
        case hamJson::value_t::number_integer:
        case hamJson::value_t::number_unsigned: return "number";
        default: return "value";
    }
}

std::string yanlisTur(const hamJson& j, const char* hedef) {
    std::string sayi;
    // Numbers alone carry their value in the text: 3000000000 sent for an int gives "json: cannot
    // unmarshal number 3000000000 into value of type int".
    if (j.is_number()) sayi = " " + j.dump();
    return std::string("json: cannot unmarshal ") + turAdi(j) + sayi + " into value of type " + hedef;
}

// Whole numbers only, within the range of the target.
template <class T>
std::optional<std::string> tamSayi(const hamJson& j, T& hedef, const char* ad) {
    // Null resets the target to 0, whereas the string, bool and double overloads leave it as it
    // was.
    if (j.is_null()) {
        hedef = 0;
        return std::nullopt;
    }
    // The library's parser stores non-negative whole numbers as unsigned, so this branch takes the
    // negative ones and the next the rest. Casting a large uint64 to int64 before the range test
    // could make it negative. A float such as 1.0 matches neither branch and is refused.
    if (j.is_number_integer() && !j.is_number_unsigned()) {
        auto v = j.get<std::int64_t>();
        if (v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max()) {
            hedef = static_cast<T>(v);
            return std::nullopt;
        }
    } else if (j.is_number_unsigned()) {
        auto v = j.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
            hedef = static_cast<T>(v);
            return std::nullopt;
        }
    }
    return yanlisTur(j, ad);
}

}  // namespace

namespace ic {

std::optional<std::string> coz(hamJson& j, std::string& hedef) {
    if (j.is_null()) return std::nullopt;
    if (!j.is_string()) return yanlisTur(j, "string");
    // Moves the text out of the argument, which spares copying a long one; the same params can't
    // be decoded a second time.
    hedef = std::move(j.get_ref<std::string&>());
    return std::nullopt;
}

std::optional<std::string> coz(hamJson& j, bool& hedef) {
    if (j.is_null()) return std::nullopt;
    if (!j.is_boolean()) return yanlisTur(j, "bool");
    hedef = j.get<bool>();
    return std::nullopt;
}

std::optional<std::string> coz(hamJson& j, std::int64_t& hedef) { return tamSayi(j, hedef, "int64"); }
std::optional<std::string> coz(hamJson& j, int& hedef) { return tamSayi(j, hedef, "int"); }

std::optional<std::string> coz(hamJson& j, double& hedef) {
    if (j.is_null()) return std::nullopt;
    if (!j.is_number()) return yanlisTur(j, "float64");
    hedef = j.get<double>();
    return std::nullopt;
}

// Goes through text because the two JSON types differ. Broken UTF-8 is replaced instead of raising
// an error, and null becomes a null value.
std::optional<std::string> coz(hamJson& j, json& hedef) {
    // Any JSON value; object members are kept in byte order like every other map.
    hedef = json::parse(j.dump(-1, ' ', false, hamJson::error_handler_t::replace));
    return std::nullopt;
}

std::optional<std::string> coz(hamJson& j, std::vector<std::string>& hedef) {
    if (j.is_null()) return std::nullopt;
    if (!j.is_array()) return yanlisTur(j, "[]string");
    // Collected aside so that an error halfway leaves hedef untouched; ["a",null] gives "a" and an
    // empty string.
    std::vector<std::string> r;
    r.reserve(j.size());
    for (auto& e : j) {
        std::string s;
        if (e.is_null()) {
            r.emplace_back();
            continue;
        }
        if (!e.is_string()) return yanlisTur(e, "string");
        r.push_back(std::move(e.get_ref<std::string&>()));
    }
    hedef = std::move(r);
    return std::nullopt;
}

}  // namespace ic

namespace {

// Turns a parsed message into the call record, the same way for either parser.
std::optional<rpcMesaj> mesajaCevir(hamJson& j, std::string& hataMetni) {
    if (!j.is_object()) {
        hataMetni = std::string("json: cannot unmarshal ") + turAdi(j) + " into value of type rpcMessage";
        return std::nullopt;
    }
    rpcMesaj m;
    // Members are applied in the order they come, so when both "id" and "ID" occur the later one
    // wins. Unknown names are ignored, and absent ones leave ID 0, an empty Method or no Params.
    for (auto& [anahtar, deger] : j.items()) {
        std::string k = anahtarKatla(anahtar);
        if (k == "id") {
            if (auto h = tamSayi(deger, m.ID, "int64")) {
                hataMetni = *h;
                return std::nullopt;
            }
        } else if (k == "method") {
            if (deger.is_null()) {
                m.Method.clear();
            } else if (deger.is_string()) {
                m.Method = deger.get<std::string>();
            } else {
                hataMetni = yanlisTur(deger, "string");
                return std::nullopt;
            }
        } else if (k == "params") {
            // Cleared first so that a second spelling of the member replaces the earlier list
            // instead of adding to it.
            m.Params.clear();
            if (deger.is_null()) continue;
            if (!deger.is_array()) {
                hataMetni = yanlisTur(deger, "[]json.RawMessage");
                return std::nullopt;
            }
            m.Params.reserve(deger.size());
            for (auto& e : deger) m.Params.push_back(std::move(e));
        }
    }
    return m;
}

}  // namespace

namespace {

int hexDegeri(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The code unit of a "\uXXXX" escape starting at i (the backslash); -1 when there is none.
int kacisBirimi(std::string_view m, std::size_t i) {
    if (i + 6 > m.size() || m[i] != '\\' || m[i + 1] != 'u') return -1;
    int k = 0;
    for (std::size_t j = i + 2; j < i + 6; ++j) {
        int h = hexDegeri(m[j]);
        if (h < 0) return -1;
        k = k * 16 + h;
    }
    return k;
}

// JavaScript texts may hold half of a surrogate pair, and JSON.stringify writes it as an escape
// the JSON grammar refuses. The message with every such unpaired escape inside a text turned
// into U+FFFD (as a UTF-16 to UTF-8 conversion does); nothing when there is none.
std::optional<std::string> yalnizVekillerDegisti(std::string_view m) {
    std::string r;
    bool degisti = false, metinde = false;
    std::size_t i = 0;
    while (i < m.size()) {
        const char c = m[i];
        if (!metinde) {
            if (c == '"') metinde = true;
            r += c;
            ++i;
            continue;
        }
        if (c == '"') {
            metinde = false;
            r += c;
            ++i;
            continue;
        }
        if (c != '\\') {
            r += c;
            ++i;
            continue;
        }
        const int k = kacisBirimi(m, i);
        if (k < 0) {
            // Any other escape: copied with the character it escapes.
            r.append(m.substr(i, 2));
            i += 2;
            continue;
        }
        if (k >= 0xD800 && k <= 0xDBFF) {
            const int alt = kacisBirimi(m, i + 6);
            if (alt >= 0xDC00 && alt <= 0xDFFF) {
                r.append(m.substr(i, 12));
                i += 12;
                continue;
            }
        }
        if (k >= 0xD800 && k <= 0xDFFF) {
            r += "\\ufffd";
            degisti = true;
        } else {
            r.append(m.substr(i, 6));
        }
        i += 6;
    }
    if (!degisti) return std::nullopt;
    return r;
}

}  // namespace

namespace ic {

std::optional<rpcMesaj> rpcCozGenel(std::string_view metin, std::string& hataMetni) {
    hamJson j;
    try {
        j = hamJson::parse(metin);
    } catch (const std::exception& e) {
        // A call the page made with such a text is still a call, and its promise must settle.
        auto onarilmis = yalnizVekillerDegisti(metin);
        // accept() tests the repaired text without throwing; if it fails too, the first parse's
        // error is the one reported.
        if (!onarilmis || !hamJson::accept(*onarilmis)) {
            hataMetni = e.what();
            return std::nullopt;
        }
        j = hamJson::parse(*onarilmis);
    }
    return mesajaCevir(j, hataMetni);
}

}  // namespace ic

std::optional<rpcMesaj> rpcCoz(std::string_view metin, std::string& hataMetni) {
    // An empty answer from the quick reader means undecided, not invalid, so the library's parser
    // gives the verdict. Both roads end in mesajaCevir and follow the same member rules.
    if (auto j = ic::hizliAyristir(metin)) return mesajaCevir(*j, hataMetni);
    return ic::rpcCozGenel(metin, hataMetni);
}

std::string baglamaBetigi(std::string_view ad) {
    return "(function() { var name = " + jsonMetin(ad) +
           ";\n"
           "  var RPC = window._rpc = (window._rpc || {nextSeq: 1});\n"
           "  window[name] = function() {\n"
           "    var seq = RPC.nextSeq++;\n"
           "    var promise = new Promise(function(resolve, reject) {\n"
           "      RPC[seq] = {resolve: resolve, reject: reject};\n"
           "    });\n"
           "    window.external.invoke(JSON.stringify({\n"
           "      id: seq,\n"
           "      method: name,\n"
           "      params: Array.prototype.slice.call(arguments),\n"
           "    }));\n"
           "    return promise;\n"
           "  };\n"
           "})()";
}

// sonucJson goes into the script as an expression, so the caller must pass complete JSON. Clearing
// the slot releases the promise's functions; a second reply to the same id would then fail on
// undefined.
std::string basariYaniti(std::int64_t id, std::string_view sonucJson) {
    std::string i = std::to_string(id);
    std::string r;
    r.reserve(sonucJson.size() + 64);
    r += "window._rpc[";
    r += i;
    r += "].resolve(";
    r += sonucJson;
    r += "); window._rpc[";
    r += i;
    r += "] = undefined";
    return r;
}

std::string hataYaniti(std::int64_t id, std::string_view hataMetni) {
    std::string i = std::to_string(id);
    return "window._rpc[" + i + "].reject(" + jsonMetin(hataMetni) + "); window._rpc[" + i + "] = undefined";
}

std::string metinYanitiGovdesi(std::int64_t id) {
    std::string i = std::to_string(id);
    return "window._rpc[" + i + "].resolve(m); window._rpc[" + i + "] = undefined";
}

bool metinAyriGidebilir(std::string_view metin) {
    const auto* p = reinterpret_cast<const unsigned char*>(metin.data());
    const auto* son = p + metin.size();
    while (p < son) {
        // Jumps over a run of plain bytes. Each branch below returns or moves p on, so the loop
        // ends; an empty text passes.
        p += duzBaytlar(p, son);
        if (p == son) break;
        if (*p >= 0x80) {
            const std::size_t k = utf8Boyu(p, son);
            if (k == 0) return false;
            p += k;
        } else if (*p == 0) {
            return false;
        } else {
            ++p;  // a quote, a backslash or a control character: plain text here
        }
    }
    return true;
}

cagriSonucu baglamaTablosu::cagir(std::string_view ad, std::vector<hamJson>& params, bool kendiBelgesi) {
    cagri f;
    Erisim erisim = Erisim::Herkes;
    {
        std::lock_guard kilit(m_);
        auto k = baglamalar_.find(ad);
        // An unknown name counts as success with null, so the page's promise resolves.
        if (k == baglamalar_.end()) return {json(nullptr), std::nullopt};
        // Copied so that the call runs without the lock: a bound function may then add bindings,
        // or even replace its own, without deadlock. State the callable holds by value is copied
        // too, so changes to it don't last until the next call.
        f = k->second.fonksiyon;
        erisim = k->second.erisim;
    }
    // Tested before the arguments are decoded, so a refused call never reaches the function.
    if (erisim == Erisim::KendiBelgesi && !kendiBelgesi) return {std::nullopt, std::string(yalnizKendiBelgesiHatasi)};
    return f(params);
}

baglamaTablosu::islem baglamaTablosu::mesajIsle(std::string_view metin, bool kendiBelgesi, bool metinAyri) {
    std::string h;
    auto m = rpcCoz(metin, h);
    // Without a decoded id there is no promise to settle, so the host gets just a log line.
    if (!m) return {std::nullopt, "invalid RPC message: " + h};
    cagriSonucu s = cagir(m->Method, m->Params, kendiBelgesi);
    if (s.hataMetni) return {hataYaniti(m->ID, *s.hataMetni), {}};
    if (s.deger && s.deger->is_string()) {
        // Long texts (whole documents) are the common large reply: encode straight into the
        // script instead of building the JSON text first and copying it in.
        std::string& metin = s.deger->get_ref<std::string&>();
        if (metinAyri && metinAyriGidebilir(metin)) {
            islem r;
            r.metinSonucu = std::move(metin);
            r.ID = m->ID;
            return r;
        }
        const std::string i = std::to_string(m->ID);
        std::string r;
        r.reserve(metin.size() + metin.size() / 16 + 2 * i.size() + 48);
        r += "window._rpc[";
        r += i;
        r += "].resolve(";
        jsonMetinEkle(r, metin);
        r += "); window._rpc[";
        r += i;
        r += "] = undefined";
        return {std::move(r), {}};
    }
    std::string j;
    // A value that can't be written rejects the promise with the reason, instead of leaving the
    // page waiting.
    try {
        j = jsonYaz(s.deger ? *s.deger : json(nullptr));
    } catch (const std::exception& e) {
        return {hataYaniti(m->ID, e.what()), {}};
    }
    return {basariYaniti(m->ID, j), {}};
}

}  // namespace tk::webview
