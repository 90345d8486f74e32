// A host without a window: records what the code under test asks of it and runs the dispatch
// queue when the test says so, so binding answers and their order can be checked exactly.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "webview/webview.h"

class sahteWebView : public tk::webview::WebView {
   public:
    std::vector<std::string> initler, evaller;
    std::string html, baslik;
    std::vector<std::string> gezintiler;  // every Navigate, in order
    int bitirmeler = 0;
    std::vector<std::string> islemler;  // the shell-key operations asked for, in order
    std::deque<std::function<void()>> kuyruk;

    void Destroy() override {}
    void Dispatch(std::function<void()> f) override { kuyruk.push_back(std::move(f)); }
    void Eval(std::string_view b) override { evaller.emplace_back(b); }
    void Init(std::string_view b) override { initler.emplace_back(b); }
    void Navigate(std::string_view a) override { gezintiler.emplace_back(a); }
    void SetHtml(std::string_view h) override { html = std::string(h); }
    void SetSize(int, int, tk::webview::Hint) override {}
    void SetTitle(std::string_view b) override { baslik = std::string(b); }
    void Run() override {}
    void Terminate() override { ++bitirmeler; }
    tk::webview::pencereTutamaci Window() override { return nullptr; }
    void Yenile() override { islemler.emplace_back("Yenile"); }
    void Geri() override { islemler.emplace_back("Geri"); }
    void Ileri() override { islemler.emplace_back("Ileri"); }
    void Yazdir() override { islemler.emplace_back("Yazdir"); }
    void BulmaCubugu() override { islemler.emplace_back("BulmaCubugu"); }

    // The engine's wishes and events, as a platform host passes them on.
    tk::webview::YeniPencere yeniPencere(const tk::webview::yeniPencereIstegi& i) { return yeniPencereKarari(i); }
    bool tus(tk::webview::KabukTusu t) { return kabukTusunaBasildi(t); }
    void tamEkran(bool tam) { tamEkranIstendi(tam); }

    // The browser reports how a top-level navigation ended.
    void gezintiBitir(tk::webview::Gezinti g, const std::string& adres) { gezintiBitti(g, adres); }
    // A page message, without running the queue.
    void gonder(const std::string& metin, bool kendiBelgesi = true) { mesajGeldi(metin, kendiBelgesi); }
    // Runs the queue as the loop would, drain after drain.
    void bosalt() {
        while (!kuyruk.empty()) {
            auto al = std::move(kuyruk);
            kuyruk.clear();
            for (auto& f : al) f();
        }
    }
    // One call through the binding mechanism; the reply script it produced.
    std::string cagir(const std::string& metin, bool kendiBelgesi = true) {
        evaller.clear();
        gonder(metin, kendiBelgesi);
        bosalt();
        return evaller.empty() ? std::string() : evaller.back();
    }
    // The names bound so far, from their binding scripts in order.
    std::vector<std::string> adlar() const {
        std::vector<std::string> r;
        for (const auto& s : initler) {
            auto a = s.find("var name = \"");
            if (a == std::string::npos) continue;
            a += 12;
            r.push_back(s.substr(a, s.find('"', a) - a));
        }
        return r;
    }
};
