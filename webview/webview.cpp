#include "webview/webview.h"

#include <cstdio>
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

void WebView::mesajGeldi(std::string_view metin, bool kendiBelgesi) {
    auto i = baglamalar_.mesajIsle(metin, kendiBelgesi);
    if (!i.gunluk.empty()) gunlukYaz(i.gunluk);
    if (i.yanitBetigi) Dispatch([this, betik = std::move(*i.yanitBetigi)] { Eval(betik); });
}

}  // namespace tk::webview
