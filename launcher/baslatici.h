// The launcher window: the suite build's first window. It lists the cloud applications and starts
// each one in a process of its own; it never shows an application itself.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "webview/webview.h"

namespace tk::launcher {

// Opens the launcher and returns when it has been closed.
void baslatici();

// The launcher's set-up: its three bindings (answering only the launcher's own page) and the
// filled page. calisan: the running executable's path, taken once when the launcher starts.
void baslaticiHazirla(webview::WebView& wv, std::string calisan);

// The program that starts an application: the installed suite executable when the suite is
// installed (calisan lies in the install folder, or the installed file exists), else calisan.
[[nodiscard]] std::string uygulamaProgrami(const std::string& calisan);

// tkUygulamaAc: starts the cloud application of the key with "--uygulama" KEY, without waiting.
// Unknown keys (offline programs, capitals) and failed starts are silent.
void uygulamaAc(std::string_view anahtar, const std::string& calisan);

// tkDurum: {"klasor":…,"kurulu":…,"surum":"1.1.0"}.
[[nodiscard]] json kurulumDurumu();

// tkKur: the install result {"mesaj":…,"ok":…}.
[[nodiscard]] json kur(const std::vector<std::string>& masaustuAnahtarlari);

}  // namespace tk::launcher
