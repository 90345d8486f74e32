// Reading a document for a page, healing it from its backup when the current file is damaged.
//
// A document the page cannot parse (cut off by a power failure, zeroed by the disk, replaced by
// foreign bytes) is never read as "no products": when the ".bak" copy is whole JSON, that copy is
// answered and put back as the document; the damaged file is kept beside it under a name that
// says so and when ("urunler.json.hasarli-20261215-203012"). When neither is whole, both are
// moved to such names, so the next save cannot overwrite them, and the answer is empty; until a
// new version is saved, later reads find the damaged copy and say again that it was unreadable.
// Nothing here deletes a damaged file.
#pragma once
#include <string>
#include <string_view>

namespace tk::local {

enum class BelgeDurumu { Saglam, Onarildi, Okunamadi };

struct okunanBelge {
    std::string metin;
    BelgeDurumu durum = BelgeDurumu::Saglam;
};

// True when the text is one whole JSON value in UTF-8 (what the pages store).
[[nodiscard]] bool jsonBelgesiMi(std::string_view metin);

// The name a damaged file is kept under: yol + ".hasarli-" + local date and time (YYYYMMDD-HHMMSS).
[[nodiscard]] std::string hasarliAdi(std::string_view yol);

// The document as the page should see it. An invalid name or a missing document: "", Saglam.
[[nodiscard]] okunanBelge belgeOku(std::string_view ad);

}  // namespace tk::local
