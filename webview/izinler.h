// The answers a user gave to the permission questions of the app's own pages (notifications,
// location, camera, microphone), remembered per site in one JSON file of the data folder, and the
// texts of the question. Linux only (the GTK host asks; on Windows the runtime asks and remembers
// itself); kept apart from GTK so the rules and the file can be tested alone.
//
// The file: {"https://kuvra.example.com": {"bildirim": true, "kamera": false}}. A file that cannot
// be read or is not such an object counts as empty (the user is asked again); writing replaces it
// in one rename, so it is never seen half-written. Not guaranteed: two windows answering at the
// same moment keep one of the two answers (the other is asked again next time).
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tk::webview {

// Kinds of permission the shell asks about; their names are the file's keys.
enum class IzinTuru { Bildirim, Konum, Kamera, Mikrofon, KameraMikrofon };
[[nodiscard]] std::string_view izinAdi(IzinTuru t);

// The site of an http(s) address: scheme, host and port ("https://kuvra.example.com:8443");
// "" for anything else.
[[nodiscard]] std::string izinSitesi(std::string_view adres);

// The remembered answer, if any.
[[nodiscard]] std::optional<bool> izinBak(const std::string& dosya, std::string_view site, IzinTuru t);
// Remembers the answer; false when the file could not be written (the answer then holds for
// this request only).
bool izinKaydet(const std::string& dosya, std::string_view site, IzinTuru t, bool izin);

// The question, e.g. "kuvra.example.com bildirim göstermek istiyor.", and its window's texts.
[[nodiscard]] std::string izinSorusu(std::string_view site, IzinTuru t);
inline constexpr const char* izinBasligi = "İzin isteği";
inline constexpr const char* izinVer = "İzin ver";
inline constexpr const char* izinEngelle = "Engelle";

}  // namespace tk::webview
