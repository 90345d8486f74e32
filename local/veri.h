// Named JSON documents of the offline programs, one file each in the data folder.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace tk::local {

// 500 MiB. A head office's catalogue of a million products with every field filled takes about
// 240 MB as the pages write it; this leaves it more than twice that. It also stays below the
// longest text the Windows page engine can hold (2^29 - 24 code units; a UTF-8 byte is never more
// than one of them), so every document the store keeps can still reach the page and be written
// back by it; a write holds the text about twice at most (read and changed copy), 1 GB.
inline constexpr std::size_t enBuyukBelge = 524'288'000;

// How a write ended. Pages are told only stored or not, and, through the document's status, that
// a refusal was for the size.
enum class YazmaSonucu {
    Tamam,
    GecersizAd,
    CokBuyuk,     // over enBuyukBelge; nothing touched
    JsonDegil,    // not one whole JSON value (or a malformed change); nothing touched
    BelgeYok,     // a change needs a readable product list to apply to
    Yazilamadi,   // the disk refused, or the folder could not be flushed after the rename
};

// 1 to 40 characters of a-z, 0-9 and "-", nothing else (no trailing line break either), and
// none of the Windows device names (con, prn, aux, nul, com0-9, lpt0-9).
[[nodiscard]] bool belgeAdiGecerli(std::string_view ad);

// The document's file path, or the error "geçersiz ad".
[[nodiscard]] std::pair<std::string, std::string> veriYolu(std::string_view ad);

// The stored text; "" when the name is invalid or nothing can be read.
[[nodiscard]] std::string veriOku(std::string_view ad);

// Stores the text as the current document (previous one kept in ".bak"). Only whole JSON is
// stored, so that what was stored always reads back as it was written; the empty text stores "no
// document" (the current one becomes the backup and the name reads as never written). On any
// failure before the rename the current document is still the previous one, whole; when only the
// flush of the folder after the rename failed, the new text is in place but not known to be on
// stable storage, and the write still counts as failed (the page keeps its changes and saves
// again).
[[nodiscard]] YazmaSonucu veriKaydet(std::string_view ad, std::string_view metin);

// veriKaydet(...) == Tamam.
[[nodiscard]] bool veriYaz(std::string_view ad, std::string_view metin);

}  // namespace tk::local
