#include "local/veri_onar.h"

#include <ctime>
#include <filesystem>

#include "install/dosya.h"
#include "install/klasor.h"
#include "local/json_denetim.h"
#include "local/veri.h"

namespace tk::local {

namespace {

// Keeps the file under a damaged-file name nobody uses yet; false when that fails.
bool hasarliSakla(const std::string& yol) {
    const std::string ad = hasarliAdi(yol);
    for (int i = 1; i < 100; ++i) {
        const std::string hedef = i == 1 ? ad : ad + "-" + std::to_string(i);
        if (install::fileVar(hedef) || install::dirVar(hedef)) continue;
        return install::kopyasiniSakla(yol, hedef, install::Izin::Sahip);
    }
    return false;
}

// Whether a damaged copy of the document lies beside it ("<file>.hasarli-..."), left by a read
// that found neither the document nor its backup whole.
bool hasarliKopyasiVar(const std::string& yol) {
    namespace fs = std::filesystem;
    const fs::path p(std::u8string(reinterpret_cast<const char8_t*>(yol.data()), yol.size()));
    const std::u8string on = p.filename().u8string() + u8".hasarli-";
    std::error_code h;
    for (fs::directory_iterator i(p.parent_path(), h), son; !h && i != son; i.increment(h)) {
        std::error_code t;
        if (i->symlink_status(t).type() == fs::file_type::regular && i->path().filename().u8string().starts_with(on))
            return true;
    }
    return false;
}

}  // namespace

bool jsonBelgesiMi(std::string_view metin) {
    // A byte order mark and NUL bytes (a crash can leave a whole document followed by zeros) are
    // refused like anything else that is not JSON.
    return jsonGecerli(metin);
}

std::string hasarliAdi(std::string_view yol) {
    std::time_t simdi = std::time(nullptr);
    std::tm t{};
#ifdef _WIN32
    localtime_s(&t, &simdi);
#else
    localtime_r(&simdi, &t);
#endif
    char zaman[32];
    std::strftime(zaman, sizeof zaman, "%Y%m%d-%H%M%S", &t);
    return std::string(yol) + ".hasarli-" + zaman;
}

okunanBelge belgeOku(std::string_view ad) {
    auto [yol, hata] = veriYolu(ad);
    if (!hata.empty()) return {};
    auto simdiki = install::dosyaOku(yol);
    // A link where the document should be is not followed (the read refuses it) and is not "no
    // products" either; it stays where it is, and a save puts a document of its own in its place.
    if (!simdiki && install::baglantiMi(yol)) return {"", BelgeDurumu::Okunamadi};
    if (!simdiki) {
        // A document moved aside as unreadable stays "could not be read" at every later start,
        // until a new version is saved: the shop's list is not empty, only lost for now.
        if (!install::fileVar(yol) && !install::fileVar(yol + ".bak") && hasarliKopyasiVar(yol))
            return {"", BelgeDurumu::Okunamadi};
        return {};  // never written, or not readable at all: as before
    }
    if (jsonBelgesiMi(*simdiki)) return {std::move(*simdiki), BelgeDurumu::Saglam};

    const std::string bak = yol + ".bak";
    auto yedek = install::dosyaOku(bak);
    if (yedek && jsonBelgesiMi(*yedek)) {
        // Put the good copy back only once the damaged one is safe under its own name, and only
        // when no other program has saved a new version in the meantime.
        if (hasarliSakla(yol) && install::dosyaOku(yol) == simdiki)
            (void)install::guvenliYaz(yol, *yedek, install::Yedek::Yok, install::Izin::Sahip);
        return {std::move(*yedek), BelgeDurumu::Onarildi};
    }
    // Neither can be read: both move aside, where the next save cannot replace them.
    if (hasarliSakla(yol) && install::dosyaOku(yol) == simdiki) (void)install::dosyaSil(yol);
    if (yedek && hasarliSakla(bak)) (void)install::dosyaSil(bak);
    return {"", BelgeDurumu::Okunamadi};
}

}  // namespace tk::local
