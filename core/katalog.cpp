/*
 * Builds two process-lifetime tables of applications and answers from them by key. Lookups scan a
 * table and hand out pointers to its records, so callers can keep a result without owning it, and
 * an unknown key gives null. The display name, the JSON list and the icon lookup all start from
 * the same keys, so a key changed in one table must be changed in the others too.
 */
#include "core/katalog.h"

#include <array>

#include "core/varlik.h"
#include "ayarlar.h"
#include "core/json.h"

namespace tk::core {
namespace {

std::string kendiAdresi(std::string_view anahtar) {
    return "https://" + std::string(anahtar) + "." + std::string(ayar::saticiAlani) + "/";
}

// The count is part of the type: a new row without a larger count does not compile, while a count
// too large leaves a blank record at the end.
std::array<uygulama, 11> bulutKur() {
    auto u = [](const char* a, const char* ad, const char* acik, const char* grup) {
        return uygulama{a, ad, acik, kendiAdresi(a), grup};
    };
    // The last record skips the helper because its page is a path on the bare domain, not a
    // subdomain.
    return {{
        u("kuvra", "KUVRA", "Ön muhasebe, stok, e-Fatura ve kasa", "İşletme"),
        u("nalsu", "NALSU", "Mağaza ve restoran satış noktası", "İşletme"),
        u("ravlo", "RAVLO", "Müşteri, teklif ve satış takibi", "İşletme"),
        u("dirkano", "DIRKANO", "Mali müşavir bürosu yönetimi", "İşletme"),
        u("ubra", "UBRA", "Personel, izin ve bordro", "İşletme"),
        u("saltor", "SALTOR", "Araç, yakıt, bakım ve sürücü takibi", "İşletme"),
        u("gemtar", "GEMTAR-B2B", "Bayi portalı, depo ve sipariş", "İşletme"),
        u("palvi", "PALVI", "Pazaryeri ve e-ticaret entegrasyonu", "İşletme"),
        u("hesvan", "HESVAN", "Oto yıkama NFC kartlı kontör sistemi", "Hizmet"),
        u("vko", "VEKORA", "Online eğitim, sınav ve sertifika", "Hizmet"),
        uygulama{"tevako", "TEVAKO Yönetim", "Ekosistem yönetim paneli",
                 "https://" + std::string(ayar::saticiAlani) + "/admin", "Yönetim"},
    }};
}

// Filled on the first call; threads arriving meanwhile wait for it. The array never grows, so
// record addresses stay fixed.
const std::array<uygulama, 11>& bulut() {
    static const std::array<uygulama, 11> t = bulutKur();
    return t;
}

const std::array<uygulama, 2>& yerel() {
    static const std::array<uygulama, 2> t = {{
        {"lumbra", "LUMBRA", "Raf etiketi, barkod ve fiyat etiketi", "", "Program"},
        {"koravi", "KORAVI Kiosk", "Mağaza içi fiyat gör ekranı", "", "Program"},
    }};
    return t;
}

struct adKaydi {
    std::string_view anahtar, ad;
};
// Keys left out, such as "kuvra", keep their Ad.
constexpr std::array<adKaydi, 11> kisayolAdlari = {{
    {"nalsu", "NALSU Kasa"},
    {"gemtar", "GEMTAR B2B"},
    {"dirkano", "DIRKANO Büro"},
    {"ubra", "UBRA Personel"},
    {"saltor", "SALTOR Filo"},
    {"ravlo", "RAVLO Satış"},
    {"vko", "VEKORA"},
    {"hesvan", "HESVAN Yıkama"},
    {"palvi", "PALVI Pazaryeri"},
    {"lumbra", "LUMBRA"},
    {"koravi", "KORAVI Kiosk"},
}};

// The result points into the viewed array, so that array must outlive it.
const uygulama* tablodaBul(std::span<const uygulama> t, std::string_view anahtar) {
    for (const auto& u : t)
        if (u.Anahtar == anahtar) return &u;
    return nullptr;
}

}  // namespace

std::span<const uygulama> bulutTablosu() { return bulut(); }
std::span<const uygulama> yerelTablo() { return yerel(); }

const uygulama* bulutBul(std::string_view anahtar) { return tablodaBul(bulut(), anahtar); }

const uygulama* herYerdeBul(std::string_view anahtar) {
    if (const uygulama* u = tablodaBul(bulut(), anahtar)) return u;
    return tablodaBul(yerel(), anahtar);
}

std::string kisayolAdi(const uygulama& u) {
    for (const auto& k : kisayolAdlari)
        if (k.anahtar == u.Anahtar) return std::string(k.ad);
    return u.Ad;
}

std::string bulutJson() {
    // Built by hand so the members keep the record's order (a JSON object would sort them).
    std::string s = "[";
    bool ilk = true;
    for (const auto& u : bulut()) {
        if (!ilk) s += ",";
        ilk = false;
        s += "{\"anahtar\":" + jsonMetin(u.Anahtar) + ",\"ad\":" + jsonMetin(u.Ad) +
             ",\"aciklama\":" + jsonMetin(u.Aciklama) + ",\"adres\":" + jsonMetin(u.Adres) +
             ",\"grup\":" + jsonMetin(u.Grup) + "}";
    }
    return s + "]";
}

// For "kuvra" and "png" the asset asked for is "simge/kuvra.png".
std::string_view simge(std::string_view anahtar, std::string_view uzanti) {
    auto v = varlik("simge/" + std::string(anahtar) + "." + std::string(uzanti));
    return v ? *v : std::string_view();
}

}  // namespace tk::core
