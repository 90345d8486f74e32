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
    if (j.is_number()) sayi = " " + j.dump();
    return std::string("json: cannot unmarshal ") + turAdi(j) + sayi + " into value of type " + hedef;
}

// Whole numbers only, within the range of the target.
template <class T>
std::optional<std::string> tamSayi(const hamJson& j, T& hedef, const char* ad) {
    if (j.is_null()) {
        hedef = 0;
        return std::nullopt;
    }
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

std::optional<std::string> coz(hamJson& j, json& hedef) {
    // Any JSON value; object members are kept in byte order like every other map.
    hedef = json::parse(j.dump(-1, ' ', false, hamJson::error_handler_t::replace));
    return std::nullopt;
}

std::optional<std::string> coz(hamJson& j, std::vector<std::string>& hedef) {
    if (j.is_null()) return std::nullopt;
    if (!j.is_array()) return yanlisTur(j, "[]string");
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

// A JSON reader for the messages pages post, built for one job: long texts. It reads only what
// it is sure about (the strict grammar, well-formed UTF-8, numbers the library would read the
// same way) and gives up on anything else, including every error; the library's own parser
// then decides. What it does read becomes exactly the value the library would build.
class hizliOkuyucu {
   public:
    explicit hizliOkuyucu(std::string_view m)
        : p_(reinterpret_cast<const unsigned char*>(m.data())), son_(p_ + m.size()) {}

    std::optional<hamJson> oku() {
        hamJson j;
        bosluk();
        if (!deger(j)) return std::nullopt;
        bosluk();
        if (p_ != son_) return std::nullopt;
        return j;
    }

   private:
    // Deeper nesting than any page writes is left to the library, which needs no stack for it.
    static constexpr int enDerin = 256;
    const unsigned char* p_;
    const unsigned char* son_;
    int derinlik_ = 0;

    void bosluk() {
        while (p_ < son_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
    }
    bool gor(unsigned char c) {
        if (p_ < son_ && *p_ == c) {
            ++p_;
            return true;
        }
        return false;
    }
    bool kapat() {
        --derinlik_;
        return true;
    }
    bool kelime(std::string_view k) {
        if (static_cast<std::size_t>(son_ - p_) < k.size() || std::memcmp(p_, k.data(), k.size()) != 0) return false;
        p_ += k.size();
        return true;
    }

    bool deger(hamJson& j) {
        if (p_ == son_) return false;
        switch (*p_) {
            case '{': return nesne(j);
            case '[': return dizi(j);
            case '"': {
                std::string s;
                if (!metin(s)) return false;
                j = std::move(s);
                return true;
            }
            case 't': j = true; return kelime("true");
            case 'f': j = false; return kelime("false");
            case 'n': j = nullptr; return kelime("null");
            default: return sayi(j);
        }
    }

    bool nesne(hamJson& j) {
        if (++derinlik_ > enDerin) return false;
        ++p_;
        j = hamJson::object();
        bosluk();
        if (gor('}')) return kapat();
        for (;;) {
            std::string anahtar;
            if (p_ == son_ || *p_ != '"' || !metin(anahtar)) return false;
            bosluk();
            if (!gor(':')) return false;
            bosluk();
            hamJson v;
            if (!deger(v)) return false;
            // A repeated member keeps its first place and takes the last value, as in the library.
            j[anahtar] = std::move(v);
            bosluk();
            if (gor('}')) return kapat();
            if (!gor(',')) return false;
            bosluk();
        }
    }

    bool dizi(hamJson& j) {
        if (++derinlik_ > enDerin) return false;
        ++p_;
        j = hamJson::array();
        bosluk();
        if (gor(']')) return kapat();
        for (;;) {
            hamJson v;
            if (!deger(v)) return false;
            j.push_back(std::move(v));
            bosluk();
            if (gor(']')) return kapat();
            if (!gor(',')) return false;
            bosluk();
        }
    }

    static bool rakam(unsigned char c) { return c >= '0' && c <= '9'; }

    bool sayi(hamJson& j) {
        const unsigned char* bas = p_;
        const bool eksi = gor('-');
        if (p_ == son_ || !rakam(*p_)) return false;
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ < son_ && rakam(*p_)) ++p_;
        }
        const unsigned char* tamSon = p_;
        bool tam = true;
        if (gor('.')) {
            tam = false;
            if (p_ == son_ || !rakam(*p_)) return false;
            while (p_ < son_ && rakam(*p_)) ++p_;
        }
        if (p_ < son_ && (*p_ == 'e' || *p_ == 'E')) {
            tam = false;
            ++p_;
            if (p_ < son_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == son_ || !rakam(*p_)) return false;
            while (p_ < son_ && rakam(*p_)) ++p_;
        }
        if (tam) {
            std::uint64_t v = 0;
            bool tasti = false;
            for (const unsigned char* q = bas + (eksi ? 1 : 0); q < tamSon; ++q) {
                const unsigned d = *q - '0';
                if (v > (std::numeric_limits<std::uint64_t>::max() - d) / 10) {
                    tasti = true;
                    break;
                }
                v = v * 10 + d;
            }
            constexpr std::uint64_t enKucukBoyu = std::uint64_t{1} << 63;
            if (!tasti && !eksi) {
                j = v;
                return true;
            }
            if (!tasti && v <= enKucukBoyu) {
                j = v == enKucukBoyu ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(v);
                return true;
            }
        }
        // Fractions, exponents and integers out of range: the library's own number reading.
        try {
            j = hamJson::parse(bas, p_);
        } catch (const std::exception&) {
            return false;
        }
        return true;
    }

    static int onaltilik(unsigned char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    bool dortHane(std::uint32_t& kod) {
        if (son_ - p_ < 4) return false;
        kod = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = onaltilik(*p_++);
            if (h < 0) return false;
            kod = kod * 16 + static_cast<std::uint32_t>(h);
        }
        return true;
    }
    static void utf8Ekle(std::string& s, std::uint32_t k) {
        if (k < 0x80) {
            s += static_cast<char>(k);
        } else if (k < 0x800) {
            s += static_cast<char>(0xC0 | (k >> 6));
            s += static_cast<char>(0x80 | (k & 0x3F));
        } else if (k < 0x10000) {
            s += static_cast<char>(0xE0 | (k >> 12));
            s += static_cast<char>(0x80 | ((k >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (k & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (k >> 18));
            s += static_cast<char>(0x80 | ((k >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((k >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (k & 0x3F));
        }
    }

    // Where the closing quote of the text starting at p_ probably is: the first quote not
    // preceded by an odd number of backslashes. Only used to size the result once.
    std::size_t tahminiBoy() const {
        const unsigned char* q = p_ + 1;
        while (q < son_) {
            const void* t = std::memchr(q, '"', static_cast<std::size_t>(son_ - q));
            if (!t) return 0;
            const auto* tirnak = static_cast<const unsigned char*>(t);
            std::size_t ters = 0;
            for (const unsigned char* r = tirnak; r > p_ + 1 && r[-1] == '\\'; --r) ++ters;
            if (ters % 2 == 0) return static_cast<std::size_t>(tirnak - p_);
            q = tirnak + 1;
        }
        return 0;
    }

    bool metin(std::string& s) {
        if (son_ - p_ > 64) s.reserve(tahminiBoy());
        ++p_;
        const unsigned char* kosu = p_;
        for (;;) {
            p_ += duzBaytlar(p_, son_);
            if (p_ == son_) return false;
            const unsigned char c = *p_;
            if (c >= 0x80) {
                const std::size_t k = utf8Boyu(p_, son_);
                if (k == 0) return false;
                p_ += k;
                continue;
            }
            if (c < 0x20) return false;
            s.append(reinterpret_cast<const char*>(kosu), static_cast<std::size_t>(p_ - kosu));
            ++p_;
            if (c == '"') return true;
            if (p_ == son_) return false;
            switch (*p_++) {
                case '"': s += '"'; break;
                case '\\': s += '\\'; break;
                case '/': s += '/'; break;
                case 'b': s += '\b'; break;
                case 'f': s += '\f'; break;
                case 'n': s += '\n'; break;
                case 'r': s += '\r'; break;
                case 't': s += '\t'; break;
                case 'u': {
                    std::uint32_t k = 0;
                    if (!dortHane(k)) return false;
                    if (k >= 0xDC00 && k <= 0xDFFF) return false;
                    if (k >= 0xD800 && k <= 0xDBFF) {
                        std::uint32_t alt = 0;
                        if (!gor('\\') || !gor('u') || !dortHane(alt) || alt < 0xDC00 || alt > 0xDFFF) return false;
                        k = 0x10000 + ((k - 0xD800) << 10) + (alt - 0xDC00);
                    }
                    utf8Ekle(s, k);
                    break;
                }
                default: return false;
            }
            kosu = p_;
        }
    }
};

// Turns a parsed message into the call record, the same way for either parser.
std::optional<rpcMesaj> mesajaCevir(hamJson& j, std::string& hataMetni) {
    if (!j.is_object()) {
        hataMetni = std::string("json: cannot unmarshal ") + turAdi(j) + " into value of type rpcMessage";
        return std::nullopt;
    }
    rpcMesaj m;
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

namespace ic {

std::optional<hamJson> hizliAyristir(std::string_view metin) { return hizliOkuyucu(metin).oku(); }

std::optional<rpcMesaj> rpcCozGenel(std::string_view metin, std::string& hataMetni) {
    hamJson j;
    try {
        j = hamJson::parse(metin);
    } catch (const std::exception& e) {
        hataMetni = e.what();
        return std::nullopt;
    }
    return mesajaCevir(j, hataMetni);
}

}  // namespace ic

std::optional<rpcMesaj> rpcCoz(std::string_view metin, std::string& hataMetni) {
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

cagriSonucu baglamaTablosu::cagir(std::string_view ad, std::vector<hamJson>& params, bool kendiBelgesi) {
    cagri f;
    Erisim erisim = Erisim::Herkes;
    {
        std::lock_guard kilit(m_);
        auto k = baglamalar_.find(ad);
        if (k == baglamalar_.end()) return {json(nullptr), std::nullopt};
        f = k->second.fonksiyon;
        erisim = k->second.erisim;
    }
    if (erisim == Erisim::KendiBelgesi && !kendiBelgesi) return {std::nullopt, std::string(yalnizKendiBelgesiHatasi)};
    return f(params);
}

baglamaTablosu::islem baglamaTablosu::mesajIsle(std::string_view metin, bool kendiBelgesi) {
    std::string h;
    auto m = rpcCoz(metin, h);
    if (!m) return {std::nullopt, "invalid RPC message: " + h};
    cagriSonucu s = cagir(m->Method, m->Params, kendiBelgesi);
    if (s.hataMetni) return {hataYaniti(m->ID, *s.hataMetni), {}};
    if (s.deger && s.deger->is_string()) {
        // Long texts (whole documents) are the common large reply: encode straight into the
        // script instead of building the JSON text first and copying it in.
        const std::string& metin = s.deger->get_ref<const std::string&>();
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
    try {
        j = jsonYaz(s.deger ? *s.deger : json(nullptr));
    } catch (const std::exception& e) {
        return {hataYaniti(m->ID, e.what()), {}};
    }
    return {basariYaniti(m->ID, j), {}};
}

}  // namespace tk::webview
