// The device password on Linux: the desktop's Secret Service (through libsecret); only where no
// session bus or no Secret Service answers, a file in the data folder that only the user may
// read or write (0600).
#include <fcntl.h>
#include <libsecret/secret.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "core/json.h"
#include "install/dosya.h"
#include "install/klasor.h"
#include "local/esitleme.h"

namespace tk::local {

namespace {

const SecretSchema& sema() {
    static const SecretSchema s = {"tr.com.tevako.Masaustu.Esitleme",
                                   SECRET_SCHEMA_NONE,
                                   {{"klasor", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                    {"kullanici", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                    {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                   0,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr};
    return s;
}

// Without a session bus address GLib would try to start a bus for an X display: no Secret
// Service to ask then, and nothing is started.
bool servisDenenebilir() {
    const char* a = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return a && *a;
}

// The Secret Service's answer: true when it answered (found tells whether there was a value).
bool servistenOku(std::string_view kullanici, std::string& parola) {
    if (!servisDenenebilir()) return false;
    GError* h = nullptr;
    std::string k(kullanici), d = install::veriKlasoru();
    gchar* p = secret_password_lookup_sync(&sema(), nullptr, &h, "klasor", d.c_str(), "kullanici", k.c_str(), nullptr);
    if (h) {
        g_error_free(h);
        return false;
    }
    parola = p ? p : "";
    if (p) secret_password_free(p);
    return true;
}

// No ".bak" of it: an old password must not stay behind beside the new one.
bool dosyayaYaz(std::string_view kullanici, std::string_view parola) {
    if (!install::ozelKlasorOlustur(install::veriKlasoru())) return false;
    std::string m = json{{"kullanici", std::string(kullanici)}, {"parola", std::string(parola)}}.dump();
    return install::guvenliYaz(parolaDosyasi(), m, install::Yedek::Yok, install::Izin::Sahip).empty();
}

std::string dosyadanOku(std::string_view kullanici) {
    int fd = ::open(parolaDosyasi().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return {};
    struct stat st {};
    std::string m;
    // A file others may read is not trusted to be ours as written; it is not used.
    if (::fstat(fd, &st) == 0 && st.st_uid == ::getuid() && (st.st_mode & 077) == 0 && st.st_size < 65536) {
        m.resize(static_cast<std::size_t>(st.st_size));
        if (::read(fd, m.data(), m.size()) != static_cast<ssize_t>(m.size())) m.clear();
    }
    ::close(fd);
    json j = json::parse(m, nullptr, false);
    if (!j.is_object() || j.value("kullanici", std::string()) != kullanici) return {};
    return j.value("parola", std::string());
}

}  // namespace

std::string parolaDosyasi() { return install::yolBirlestir({install::veriKlasoru(), "esitleme-parola"}); }

bool parolaKaydet(std::string_view kullanici, std::string_view parola) {
    if (kullanici.empty() || parola.empty()) return false;
    if (servisDenenebilir()) {
        GError* h = nullptr;
        std::string k(kullanici), p(parola), d = install::veriKlasoru();
        std::string etiket = "TEVAKO eşitleme parolası (" + k + ")";
        gboolean tamam = secret_password_store_sync(&sema(), SECRET_COLLECTION_DEFAULT, etiket.c_str(), p.c_str(),
                                                    nullptr, &h, "klasor", d.c_str(), "kullanici", k.c_str(), nullptr);
        if (h) g_error_free(h);
        if (tamam) {
            // The service holds it now; no copy stays behind in a file.
            ::unlink(parolaDosyasi().c_str());
            return true;
        }
    }
    return dosyayaYaz(kullanici, parola);
}

std::string parolaOku(std::string_view kullanici) {
    std::string p;
    if (servistenOku(kullanici, p) && !p.empty()) return p;
    return dosyadanOku(kullanici);
}

void parolaSil(std::string_view kullanici) {
    if (servisDenenebilir()) {
        GError* h = nullptr;
        std::string k(kullanici), d = install::veriKlasoru();
        secret_password_clear_sync(&sema(), nullptr, &h, "klasor", d.c_str(), "kullanici", k.c_str(), nullptr);
        if (h) g_error_free(h);
    }
    if (!dosyadanOku(kullanici).empty()) ::unlink(parolaDosyasi().c_str());
}

}  // namespace tk::local
