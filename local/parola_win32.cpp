// The device password on Windows: a file in the data folder holding the password protected for
// the current user by the system (DPAPI); only this user on this machine can read it back.
#include <windows.h>
#include <dpapi.h>

#include "core/json.h"
#include "core/metin_win32.h"
#include "install/dosya.h"
#include "install/klasor.h"
#include "local/esitleme.h"

namespace tk::local {

namespace {

// Not a secret: it keeps this program's blobs apart from any other program's of the same user.
constexpr char ayirici[] = "TEVAKO.Masaustu.Esitleme";

DATA_BLOB blob(std::string_view s) {
    return DATA_BLOB{static_cast<DWORD>(s.size()), reinterpret_cast<BYTE*>(const_cast<char*>(s.data()))};
}

}  // namespace

std::string parolaDosyasi() { return install::yolBirlestir({install::veriKlasoru(), "esitleme-parola.dpapi"}); }

bool parolaKaydet(std::string_view kullanici, std::string_view parola) {
    if (kullanici.empty() || parola.empty()) return false;
    std::string acik = json{{"kullanici", std::string(kullanici)}, {"parola", std::string(parola)}}.dump();
    DATA_BLOB giren = blob(acik), ek = blob(ayirici), cikan{};
    BOOL tamam = CryptProtectData(&giren, L"TEVAKO", &ek, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &cikan);
    SecureZeroMemory(acik.data(), acik.size());
    if (!tamam) return false;
    std::string korunan(reinterpret_cast<const char*>(cikan.pbData), cikan.cbData);
    LocalFree(cikan.pbData);
    if (!install::ozelKlasorOlustur(install::veriKlasoru())) return false;
    // No ".bak": an old password must not stay behind beside the new one.
    return install::guvenliYaz(parolaDosyasi(), korunan, install::Yedek::Yok, install::Izin::Sahip).empty();
}

std::string parolaOku(std::string_view kullanici) {
    auto korunan = install::dosyaOku(parolaDosyasi());
    if (!korunan || korunan->empty()) return {};
    DATA_BLOB giren = blob(*korunan), ek = blob(ayirici), cikan{};
    if (!CryptUnprotectData(&giren, nullptr, &ek, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &cikan)) return {};
    std::string acik(reinterpret_cast<const char*>(cikan.pbData), cikan.cbData);
    SecureZeroMemory(cikan.pbData, cikan.cbData);
    LocalFree(cikan.pbData);
    json j = json::parse(acik, nullptr, false);
    SecureZeroMemory(acik.data(), acik.size());
    if (!j.is_object() || j.value("kullanici", std::string()) != kullanici) return {};
    return j.value("parola", std::string());
}

void parolaSil(std::string_view kullanici) {
    if (!parolaOku(kullanici).empty()) DeleteFileW(core::genis(parolaDosyasi()).c_str());
}

}  // namespace tk::local
