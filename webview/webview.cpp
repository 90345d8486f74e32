#include "webview/webview.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace tk::webview {

void gunlukYaz(std::string_view satir) {
    std::time_t t = std::time(nullptr);
    std::tm yerel{};
#ifdef _WIN32
    localtime_s(&yerel, &t);
#else
    localtime_r(&t, &yerel);
#endif
    char zaman[32];
    std::strftime(zaman, sizeof zaman, "%Y/%m/%d %H:%M:%S ", &yerel);
    std::string s = zaman;
    s.append(satir);
    s += '\n';
    std::fwrite(s.data(), 1, s.size(), stderr);
    std::fflush(stderr);
}

void zamanIsareti(std::string_view olay) {
    static const bool acik = [] {
        const char* v = std::getenv("TK_ZAMANLAR");
        return v && std::string_view(v) == "1";
    }();
    if (!acik) return;
    auto ms = std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
    char b[48];
    std::snprintf(b, sizeof b, "tk-zaman %.3f ", ms);
    std::string s = b;
    s.append(olay);
    s += '\n';
    std::fwrite(s.data(), 1, s.size(), stderr);
    std::fflush(stderr);
}

void WebView::mesajGeldi(std::string_view metin, bool kendiBelgesi) {
    zamanIsareti("cagri-geldi " + std::to_string(metin.size()));
    auto i = baglamalar_.mesajIsle(metin, kendiBelgesi, metinYanitiVar());
    if (!i.gunluk.empty()) gunlukYaz(i.gunluk);
    if (i.metinSonucu) {
        zamanIsareti("yanit-hazir " + std::to_string(i.metinSonucu->size()));
        Dispatch([this, id = i.ID, m = std::move(*i.metinSonucu)]() mutable { MetinYanitla(id, std::move(m)); });
    }
    if (i.yanitBetigi) {
        zamanIsareti("yanit-hazir " + std::to_string(i.yanitBetigi->size()));
        Dispatch([this, betik = std::move(*i.yanitBetigi)] { Eval(betik); });
    }
}

}  // namespace tk::webview
