// HTTP through libsoup (the library WebKitGTK itself uses), synchronously on the calling worker.
#include <libsoup/soup.h>

#include "local/esitleme.h"

namespace tk::local {

namespace {

// One session per worker thread: a session belongs to the thread that made it, and keeping it
// keeps its connections. No cookie jar, so nothing the server sets is kept or sent back.
SoupSession* oturum() {
    thread_local SoupSession* s = soup_session_new_with_options("timeout", 90u, "idle-timeout", 60u, nullptr);
    return s;
}

}  // namespace

httpYanit httpGonder(const httpIstek& istek) {
    httpYanit y;
    SoupMessage* m = soup_message_new(istek.Yontem.c_str(), istek.Adres.c_str());
    if (!m) {
        y.Hata = "geçersiz adres";
        return y;
    }
    // A redirect answer goes to the page as it is; the credentials never follow it anywhere.
    soup_message_add_flags(m, SOUP_MESSAGE_NO_REDIRECT);
    SoupMessageHeaders* b = soup_message_get_request_headers(m);
    std::string tur;
    for (const auto& [ad, deger] : istek.Basliklar) {
        if (ad == "content-type")
            tur = deger;
        else
            soup_message_headers_replace(b, ad.c_str(), deger.c_str());
    }
    if (!istek.Govde.empty() || istek.Yontem == "POST" || istek.Yontem == "PUT") {
        GBytes* g = g_bytes_new(istek.Govde.data(), istek.Govde.size());
        soup_message_set_request_body_from_bytes(m, tur.empty() ? nullptr : tur.c_str(), g);
        g_bytes_unref(g);
    }
    GError* hata = nullptr;
    GBytes* govde = soup_session_send_and_read(oturum(), m, nullptr, &hata);
    if (!govde) {
        y.Hata = hata ? hata->message : "sunucuya ulaşılamadı";
        if (hata) g_error_free(hata);
        g_object_unref(m);
        return y;
    }
    y.Durum = static_cast<int>(soup_message_get_status(m));
    soup_message_headers_foreach(
        soup_message_get_response_headers(m),
        [](const char* ad, const char* deger, gpointer v) {
            static_cast<httpYanit*>(v)->Basliklar.emplace_back(ad, deger);
        },
        &y);
    gsize n = 0;
    const char* p = static_cast<const char*>(g_bytes_get_data(govde, &n));
    y.Govde.assign(p ? p : "", n);
    g_bytes_unref(govde);
    g_object_unref(m);
    return y;
}

}  // namespace tk::local
