#include "local/veri_parca.h"

#include <unordered_map>
#include <vector>

#include "install/dosya.h"
#include "install/klasor.h"
#include "local/json_denetim.h"
#include "local/veri_imza.h"

namespace tk::local {

namespace {

struct uye {
    std::string ad;            // the name as the page's string
    std::string_view adHam;    // its literal, quotes included
    std::string_view deger;    // the value's text
};
using kayit = std::vector<uye>;

const uye* bul(const kayit& k, std::string_view ad) {
    for (const auto& u : k)
        if (u.ad == ad) return &u;
    return nullptr;
}

std::string adCoz(std::string_view literal) {
    if (literal.find('\\') == std::string_view::npos) return std::string(literal.substr(1, literal.size() - 2));
    return jsonMetinCoz(literal);
}

// The members of an object text that jsonDegerSonu accepted. A name given twice keeps its first
// place and its last value, as the page's parser reads it; with tekAd such an object is refused.
bool nesneOku(std::string_view nesne, kayit& k, bool tekAd) {
    k.clear();
    const char* son = nesne.data() + nesne.size();
    const char* p = jsonBoslukAtla(nesne.data(), son);
    if (p == son || *p != '{') return false;
    p = jsonBoslukAtla(p + 1, son);
    if (p < son && *p == '}') return true;
    for (;;) {
        const char* adSon = jsonDegerSonu(p, son);
        if (!adSon) return false;
        uye u{adCoz(std::string_view(p, static_cast<std::size_t>(adSon - p))),
              std::string_view(p, static_cast<std::size_t>(adSon - p)), {}};
        p = jsonBoslukAtla(jsonBoslukAtla(adSon, son) + 1, son);  // past the colon
        const char* degerSon = jsonDegerSonu(p, son);
        if (!degerSon) return false;
        u.deger = std::string_view(p, static_cast<std::size_t>(degerSon - p));
        bool vardi = false;
        for (auto& eski : k)
            if (eski.ad == u.ad) {
                if (tekAd) return false;
                eski.deger = u.deger;
                vardi = true;
            }
        if (!vardi) k.push_back(std::move(u));
        p = jsonBoslukAtla(degerSon, son);
        if (p < son && *p == ',') {
            p = jsonBoslukAtla(p + 1, son);
            continue;
        }
        return p < son && *p == '}';
    }
}

// The id by which the pages pair a record: a text that is not empty, or a number (as its text);
// nothing for any other record.
// Run over every stored record, so it keeps nothing but the value of the last "id" member. p at
// the record's "{" (a value jsonDegerSonu accepts): the byte after the record, or nullptr.
const char* kayitTara(const char* p, const char* son, std::string_view& id) {
    id = {};
    p = jsonBoslukAtla(p + 1, son);
    if (p < son && *p == '}') return p + 1;
    for (;;) {
        const char* adSon = jsonDegerSonu(p, son);
        if (!adSon) return nullptr;
        const std::string_view ad(p, static_cast<std::size_t>(adSon - p));
        p = jsonBoslukAtla(jsonBoslukAtla(adSon, son) + 1, son);
        const char* degerSon = jsonDegerSonu(p, son);
        if (!degerSon) return nullptr;
        if (ad == "\"id\"" || (ad.find('\\') != std::string_view::npos && jsonMetinCoz(ad) == "id"))
            id = std::string_view(p, static_cast<std::size_t>(degerSon - p));
        p = jsonBoslukAtla(degerSon, son);
        if (p < son && *p == ',') {
            p = jsonBoslukAtla(p + 1, son);
            continue;
        }
        return p < son && *p == '}' ? p + 1 : nullptr;
    }
}

// The id by which the pages pair a record: a text that is not empty, or a number (as its text);
// nothing for any other value.
std::optional<std::string> kimlikMetni(std::string_view id, bool yalnizMetin) {
    if (id.empty()) return std::nullopt;
    if (id.front() == '"') {
        std::string s = jsonMetinCoz(id);
        if (s.empty()) return std::nullopt;
        return s;
    }
    if (!yalnizMetin && (id.front() == '-' || (id.front() >= '0' && id.front() <= '9'))) return std::string(id);
    return std::nullopt;
}

std::optional<std::string> kayitKimligi(std::string_view nesne, bool yalnizMetin) {
    const char* son = nesne.data() + nesne.size();
    const char* p = jsonBoslukAtla(nesne.data(), son);
    std::string_view id;
    if (p == son || *p != '{' || !kayitTara(p, son, id)) return std::nullopt;
    return kimlikMetni(id, yalnizMetin);
}

// Values as the page compares them. The page's writer gives one text per value, so the texts
// decide; a stored text may spell a string otherwise ("\u0062" for "b"), so strings that differ in
// spelling are compared by what they stand for.
bool degerAyni(std::string_view x, std::string_view y) {
    if (x == y) return true;
    return x.front() == '"' && y.front() == '"' && jsonMetinCoz(x) == jsonMetinCoz(y);
}

bool alanAyni(const uye* x, const uye* y) {
    return (x == nullptr) == (y == nullptr) && (!x || degerAyni(x->deger, y->deger));
}

bool kayitAyni(const kayit& x, const kayit& y) {
    if (x.size() != y.size()) return false;
    for (const auto& u : x)
        if (!alanAyni(&u, bul(y, u.ad))) return false;
    return true;
}

// This page's version merged with the stored one, field by field against the page's earlier one.
std::string alanBirlestir(std::string_view tabanHam, std::string_view benimHam, std::string_view depoHam) {
    kayit t, b, d;
    (void)nesneOku(tabanHam, t, true);
    (void)nesneOku(benimHam, b, true);
    (void)nesneOku(depoHam, d, false);
    std::vector<const std::string*> adlar;
    auto adEkle = [&](const kayit& k) {
        for (const auto& u : k) {
            bool var = false;
            for (const auto* a : adlar) var = var || *a == u.ad;
            if (!var) adlar.push_back(&u.ad);
        }
    };
    adEkle(b);
    adEkle(d);
    adEkle(t);
    std::string r = "{";
    bool farkli = false, ilk = true;
    for (const auto* a : adlar) {
        const uye* bu = bul(b, *a);
        const uye* kaynak = alanAyni(bu, bul(t, *a)) ? bul(d, *a) : bu;
        if (kaynak) {
            if (!ilk) r += ',';
            ilk = false;
            r.append(kaynak->adHam);
            r += ':';
            r.append(kaynak->deger);
        }
        if (!alanAyni(kaynak, bu)) farkli = true;
    }
    r += '}';
    return farkli ? r : std::string(benimHam);
}

struct giris {
    std::string id;
    std::optional<std::string_view> once, sonra;
    bool basa = false;
    bool kullanildi = false;
};

std::optional<std::vector<giris>> degisiklikOku(std::string_view metin) {
    if (!jsonGecerli(metin)) return std::nullopt;
    const char* son = metin.data() + metin.size();
    const char* p = jsonBoslukAtla(metin.data(), son);
    if (*p != '[') return std::nullopt;
    std::vector<giris> r;
    std::unordered_map<std::string, bool> gorulen;
    p = jsonBoslukAtla(p + 1, son);
    if (*p == ']') return r;
    for (;;) {
        const char* e = jsonDegerSonu(p, son);
        const std::string_view oge(p, static_cast<std::size_t>(e - p));
        kayit k;
        if (oge.front() != '{' || !nesneOku(oge, k, true)) return std::nullopt;
        giris g;
        bool idVar = false, onceVar = false, sonraVar = false;
        for (const auto& u : k) {
            if (u.ad == "id") {
                if (u.deger.front() != '"') return std::nullopt;
                g.id = jsonMetinCoz(u.deger);
                idVar = !g.id.empty();
            } else if (u.ad == "once" || u.ad == "sonra") {
                auto& hedef = u.ad == "once" ? g.once : g.sonra;
                (u.ad == "once" ? onceVar : sonraVar) = true;
                if (u.deger.front() == '{')
                    hedef = u.deger;
                else if (u.deger != "null")
                    return std::nullopt;
            } else if (u.ad == "basa") {
                if (u.deger != "true" && u.deger != "false") return std::nullopt;
                g.basa = u.deger == "true";
            } else {
                return std::nullopt;
            }
        }
        if (!idVar || !onceVar || !sonraVar || (!g.once && !g.sonra)) return std::nullopt;
        for (const auto& taraf : {g.once, g.sonra}) {
            kayit ic;
            if (taraf && (!nesneOku(*taraf, ic, true) || kayitKimligi(*taraf, true) != g.id)) return std::nullopt;
        }
        if (!gorulen.emplace(g.id, true).second) return std::nullopt;
        r.push_back(std::move(g));
        p = jsonBoslukAtla(e, son);
        if (*p == ']') return r;
        p = jsonBoslukAtla(p + 1, son);  // the comma
    }
}

}  // namespace

bool degisiklikGecerli(std::string_view degisiklik) { return degisiklikOku(degisiklik).has_value(); }

namespace {

// belge is known to be whole JSON.
std::optional<std::string> uygula(std::string_view belge, std::vector<giris>* girisler) {
    const char* son = belge.data() + belge.size();
    const char* p = jsonBoslukAtla(belge.data(), son);
    if (*p != '[') return std::nullopt;
    std::unordered_map<std::string, giris*> harita;
    for (auto& g : *girisler) harita.emplace(g.id, &g);

    std::string r;
    r.reserve(belge.size() + 4096);
    r += '[';
    bool ilk = true;
    auto ekle = [&](std::string_view oge) {
        if (!ilk) r += ',';
        ilk = false;
        r.append(oge);
    };
    for (const auto& g : *girisler)
        if (!g.once && g.basa) ekle(*g.sonra);

    p = jsonBoslukAtla(p + 1, son);
    while (*p != ']') {
        // One pass over each record: its end and its id together.
        std::string_view idHam;
        const char* e = *p == '{' ? kayitTara(p, son, idHam) : jsonDegerSonu(p, son);
        const std::string_view oge(p, static_cast<std::size_t>(e - p));
        giris* g = nullptr;
        if (auto id = kimlikMetni(idHam, false)) {
            auto i = harita.find(*id);
            if (i != harita.end()) g = i->second;
        }
        if (!g) {
            ekle(oge);
        } else if (!g->kullanildi) {
            g->kullanildi = true;
            if (g->sonra && !g->once) {
                if (!g->basa) ekle(*g->sonra);  // else already first
            } else if (g->sonra) {
                ekle(alanBirlestir(*g->once, *g->sonra, oge));
            }
        }
        p = jsonBoslukAtla(e, son);
        if (*p == ',') p = jsonBoslukAtla(p + 1, son);
    }
    for (const auto& g : *girisler) {
        if (g.kullanildi || !g.sonra) continue;
        if (!g.once) {
            if (!g.basa) ekle(*g.sonra);
            continue;
        }
        // Changed here, gone from the store: kept only when this page did change it.
        kayit once, sonra;
        (void)nesneOku(*g.once, once, true);
        (void)nesneOku(*g.sonra, sonra, true);
        if (!kayitAyni(sonra, once)) ekle(*g.sonra);
    }
    r += ']';
    return r;
}

}  // namespace

std::optional<std::string> degisiklikUygula(std::string_view belge, std::string_view degisiklik) {
    auto girisler = degisiklikOku(degisiklik);
    if (!girisler || !jsonGecerli(belge)) return std::nullopt;
    return uygula(belge, &*girisler);
}

parcaSonucu veriParcaYaz(std::string_view ad, std::string_view degisiklik) {
    parcaSonucu r;
    auto [yol, hata] = veriYolu(ad);
    if (!hata.empty()) {
        r.sonuc = YazmaSonucu::GecersizAd;
        return r;
    }
    if (degisiklik.size() > enBuyukBelge) {
        r.sonuc = YazmaSonucu::CokBuyuk;
        return r;
    }
    // Checked before the stored list is read: reading may heal it, and a refused change must
    // leave every file as it was.
    auto girisler = degisiklikOku(degisiklik);
    if (!girisler) {
        r.sonuc = YazmaSonucu::JsonDegil;
        return r;
    }
    const std::string once = veriImzasi(ad);
    okunanBelge b = belgeOku(ad);
    const std::string sonra = veriImzasi(ad);
    r.okuma = b.durum;
    if (b.durum == BelgeDurumu::Okunamadi || b.metin.empty()) {
        r.sonuc = YazmaSonucu::BelgeYok;
        return r;
    }
    // Only a list read whole and not replaced meanwhile is known to be the one with that mark.
    if (b.durum == BelgeDurumu::Saglam && once == sonra) r.onceki = once;
    // belgeOku answers whole JSON only.
    auto yeni = uygula(b.metin, &*girisler);
    b.metin.clear();
    b.metin.shrink_to_fit();
    if (!yeni) {
        r.sonuc = YazmaSonucu::BelgeYok;
        return r;
    }
    if (yeni->size() > enBuyukBelge) {
        r.sonuc = YazmaSonucu::CokBuyuk;
        return r;
    }
    install::ozelKlasorOlustur(install::veriKlasoru());
    if (!install::guvenliYaz(yol, *yeni, install::Yedek::Bak, install::Izin::Sahip).empty()) {
        r.sonuc = YazmaSonucu::Yazilamadi;
        return r;
    }
    r.imza = veriImzasi(ad);
    r.sonuc = YazmaSonucu::Tamam;
    return r;
}

}  // namespace tk::local
