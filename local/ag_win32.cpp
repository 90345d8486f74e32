// HTTP through WinHTTP, synchronously on the calling worker.
#include <windows.h>
#include <winhttp.h>

#include "core/metin_win32.h"
#include "local/esitleme.h"

namespace tk::local {

namespace {

// One session per worker thread and kind: loopback addresses never go through a proxy, others
// take the system's proxy settings. Sessions keep their connections; they are never closed.
HINTERNET oturum(bool geriDonus) {
    // Index 1 is the loopback session, index 0 the one for other hosts. thread_local makes a lock
    // needless. A failed open leaves null, so the next call on this thread tries again.
    thread_local HINTERNET s[2] = {nullptr, nullptr};
    HINTERNET& h = s[geriDonus ? 1 : 0];
    if (!h) {
        h = WinHttpOpen(L"TEVAKO-Masaustu/1.1.0",
                        geriDonus ? WINHTTP_ACCESS_TYPE_NO_PROXY : WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                        WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0);
        // Milliseconds for name lookup, connecting, sending and receiving.
        if (h) WinHttpSetTimeouts(h, 10000, 10000, 90000, 90000);
    }
    return h;
}

// Reads the thread's last error, so it has to run straight after the failed call, before another
// system call overwrites the code.
std::string sistemHatasi(const char* adim) {
    return std::string(adim) + " olmadı (" + std::to_string(GetLastError()) + ")";
}

// Closes its handle at scope end, which lets httpGonder return early from any step. A copy would
// close the same handle twice, so it is only built in place.
struct tutamac {
    HINTERNET h = nullptr;
    ~tutamac() {
        if (h) WinHttpCloseHandle(h);
    }
};

}  // namespace

httpYanit httpGonder(const httpIstek& istek) {
    httpYanit y;
    auto a = adresAyir(istek.Adres);
    if (!a) {
        y.Hata = "geçersiz adres";
        return y;
    }
    HINTERNET ses = oturum(geriDonusKonagi(a->Konak));
    if (!ses) {
        y.Hata = sistemHatasi("WinHttpOpen");
        return y;
    }
    tutamac baglanti{WinHttpConnect(ses, core::genis(a->Konak).c_str(), static_cast<INTERNET_PORT>(a->Port), 0)};
    if (!baglanti.h) {
        y.Hata = sistemHatasi("WinHttpConnect");
        return y;
    }
    // The page's database client escapes its addresses itself.
    DWORD bayrak = WINHTTP_FLAG_ESCAPE_DISABLE | WINHTTP_FLAG_ESCAPE_DISABLE_QUERY;
    if (a->Sema == "https") bayrak |= WINHTTP_FLAG_SECURE;
    // r is declared after baglanti, so the request is closed before its connection. Yol carries
    // the query too.
    tutamac r{WinHttpOpenRequest(baglanti.h, core::genis(istek.Yontem).c_str(), core::genis(a->Yol).c_str(), nullptr,
                                 WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, bayrak)};
    if (!r.h) {
        y.Hata = sistemHatasi("WinHttpOpenRequest");
        return y;
    }
    // A redirect answer goes to the page as it is, so the credentials never follow it anywhere;
    // no cookies are kept, and the system never answers a challenge with the user's own logon.
    DWORD kapali = WINHTTP_DISABLE_COOKIES | WINHTTP_DISABLE_REDIRECTS | WINHTTP_DISABLE_AUTHENTICATION;
    DWORD yonlendirme = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
    bool ozellik = WinHttpSetOption(r.h, WINHTTP_OPTION_DISABLE_FEATURE, &kapali, sizeof kapali);
    bool politika = WinHttpSetOption(r.h, WINHTTP_OPTION_REDIRECT_POLICY, &yonlendirme, sizeof yonlendirme);
    if (!ozellik && !politika) {
        y.Hata = sistemHatasi("WinHttpSetOption");
        return y;
    }
    std::wstring basliklar;
    // One CRLF-ended line per header. A value with a line break of its own would become a second
    // header; istekHazirla drops such values from the page.
    for (const auto& [ad, deger] : istek.Basliklar) basliklar += core::genis(ad + ": " + deger + "\r\n");
    if (!basliklar.empty() && !WinHttpAddRequestHeaders(r.h, basliklar.c_str(), static_cast<DWORD>(-1),
                                                        WINHTTP_ADDREQ_FLAG_ADD | WINHTTP_ADDREQ_FLAG_REPLACE)) {
        y.Hata = sistemHatasi("WinHttpAddRequestHeaders");
        return y;
    }
    // n is passed twice, as the length of the data sent here and as the whole body length, so
    // nothing is left to write afterwards.
    DWORD n = static_cast<DWORD>(istek.Govde.size());
    if (!WinHttpSendRequest(r.h, WINHTTP_NO_ADDITIONAL_HEADERS, 0,
                            n ? const_cast<char*>(istek.Govde.data()) : WINHTTP_NO_REQUEST_DATA, n, n, 0) ||
        !WinHttpReceiveResponse(r.h, nullptr)) {
        y.Hata = sistemHatasi("istek");
        return y;
    }
    DWORD durum = 0, boy = sizeof durum;
    if (!WinHttpQueryHeaders(r.h, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX,
                             &durum, &boy, WINHTTP_NO_HEADER_INDEX)) {
        y.Hata = sistemHatasi("WinHttpQueryHeaders");
        return y;
    }
    // The first call has no buffer and only asks for the size: it fails and leaves the needed
    // bytes in boy, terminating null included. If boy stays 0, the answer goes on without headers.
    boy = 0;
    WinHttpQueryHeaders(r.h, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX, WINHTTP_NO_OUTPUT_BUFFER,
                        &boy, WINHTTP_NO_HEADER_INDEX);
    if (boy) {
        std::wstring ham(boy / sizeof(wchar_t) + 1, L'\0');
        if (WinHttpQueryHeaders(r.h, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX, ham.data(), &boy,
                                WINHTTP_NO_HEADER_INDEX)) {
            // Now boy counts bytes without the terminating null. For two characters: 6 bytes
            // asked, 4 wide characters allotted, 4 bytes returned, cut to 2.
            ham.resize(boy / sizeof(wchar_t));
            std::string m = core::dar(ham);
            // The first line is the status line.
            std::size_t i = m.find("\r\n");
            // i stands on the CRLF before the line to read, j on the one after it. The empty line
            // that ends the block has no colon and is passed over.
            while (i != std::string::npos && i + 2 < m.size()) {
                std::size_t j = m.find("\r\n", i + 2);
                std::string satir = m.substr(i + 2, (j == std::string::npos ? m.size() : j) - i - 2);
                auto k = satir.find(':');
                if (k != std::string::npos) {
                    std::string deger = satir.substr(k + 1);
                    while (!deger.empty() && deger.front() == ' ') deger.erase(0, 1);
                    y.Basliklar.emplace_back(satir.substr(0, k), deger);
                }
                i = j;
            }
        }
    }
    char tampon[65536];
    for (;;) {
        DWORD okunan = 0;
        if (!WinHttpReadData(r.h, tampon, sizeof tampon, &okunan)) {
            // A body cut short is dropped with its headers, so half a document never reaches the
            // page.
            y.Hata = sistemHatasi("WinHttpReadData");
            y.Basliklar.clear();
            y.Govde.clear();
            return y;
        }
        if (okunan == 0) break;
        y.Govde.append(tampon, okunan);
    }
    // Set only once the whole body is in: yanitSayfaya takes 0 as "no answer".
    y.Durum = static_cast<int>(durum);
    return y;
}

}  // namespace tk::local
