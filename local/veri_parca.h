// Saves that carry only what changed in a product list: the products added, changed or removed,
// each by its id, applied to the list as it is stored now and written like any whole save
// (temporary file, backup, rename, flush; a damaged list healed from its backup on the way).
//
// The change is a JSON array of entries, one per product id, in the page's own words:
//   {"id": "k1", "once": null,  "sonra": {...}}            added here
//   {"id": "k2", "once": {...}, "sonra": {...}}            changed here
//   {"id": "k3", "once": {...}, "sonra": null}             removed here
// "once" is the product as this page last read or wrote it, "sonra" as it is now; both carry the
// same "id" text as the entry. An added entry may say "basa": true to go before every stored
// product (the label program puts new products first); otherwise added products go last, in the
// order of the entries. Anything else (unknown members, two entries of one id, both sides null,
// an "id" that is not a non-empty text) makes the change malformed, and nothing is touched.
//
// Against the stored list it does what the pages' own three-way merge does for these products,
// so another program's save in between is not undone:
//  - changed here and stored: merged field by field (a field unchanged here takes the stored
//    value, a field changed here takes this page's value); fields keep the page's order;
//  - changed here, gone from the store: kept (last) when it differs from "once", else dropped;
//  - removed here: removed, whatever the store holds for it;
//  - added here, already stored under that id (a save repeated after a failure): replaced in place.
// Stored products that are not in the change, and records without an id, stay byte for byte as
// they are; a later stored record with an id already taken by the change is dropped, as the
// merge drops it.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "local/veri.h"
#include "local/veri_onar.h"

namespace tk::local {

// The stored list text with the change applied; nothing when the change is malformed or the
// stored text is not a JSON array. Values are compared as the texts the pages' writer made.
[[nodiscard]] std::optional<std::string> degisiklikUygula(std::string_view belge, std::string_view degisiklik);

// Only the change is checked: true when degisiklikUygula would take it.
[[nodiscard]] bool degisiklikGecerli(std::string_view degisiklik);

struct parcaSonucu {
    YazmaSonucu sonuc = YazmaSonucu::Yazilamadi;
    BelgeDurumu okuma = BelgeDurumu::Saglam;  // what reading the stored list found
    std::string onceki;  // the mark (veriImzasi) of the stored list the change went into; "" unknown
    std::string imza;    // the mark of the list written, when Tamam
};

// Applies the change to the stored document and writes it. A malformed change or one over the
// size limit touches nothing; a list that is missing, unreadable or not an array is BelgeYok (the
// page then saves the whole list, as before).
[[nodiscard]] parcaSonucu veriParcaYaz(std::string_view ad, std::string_view degisiklik);

}  // namespace tk::local
