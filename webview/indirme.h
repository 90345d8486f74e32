// Names and texts of the browser's downloads in a cloud app's window, kept apart from any
// platform so they can be tested alone.
#pragma once
#include <string>
#include <string_view>

namespace tk::webview {

// The file name a download is saved under, from the name the server or the page suggested:
// reduced to its last path element (a name never picks a folder), without control characters,
// leading dots or trailing dots and spaces, at most 200 bytes (cut at a character boundary,
// keeping the extension); "indirilen" when nothing is left.
[[nodiscard]] std::string indirmeAdi(std::string_view oneri);

// The n-th name tried for ad in a folder (n = 1: ad itself; then "fatura (2).pdf",
// "fatura (3).pdf" …, before the extension; ".tar.gz"-like double extensions stay together).
[[nodiscard]] std::string adAdayi(std::string_view ad, int n);

// How many names are tried before a download gives up (a folder that full is not a user's).
inline constexpr int enFazlaAdAdayi = 1000;

// The notice of a finished or failed download.
[[nodiscard]] std::string indirildiMetni(std::string_view ad);               // "fatura.pdf indirildi"
[[nodiscard]] std::string indiriliyorMetni(std::string_view ad, int yuzde);  // "fatura.pdf indiriliyor… %45"
[[nodiscard]] std::string indirilemediMetni(std::string_view ad, std::string_view neden);
inline constexpr const char* indirmeAc = "Aç";
inline constexpr const char* indirmeKlasordeGoster = "Klasörde göster";
inline constexpr const char* indirmeNedenAg = "bağlantı kesildi";
inline constexpr const char* indirmeNedenIptal = "iptal edildi";
inline constexpr const char* indirmeNedenYazilamadi = "dosya kaydedilemedi";
inline constexpr const char* indirmeNedenYer = "indirme klasöründe boş ad bulunamadı";

}  // namespace tk::webview
