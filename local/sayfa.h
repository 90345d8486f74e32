// Which carried page an offline program shows, and the page with the shared module joined in.
#pragma once
#include <string>
#include <string_view>

namespace tk::local {

// The kiosk is told apart by its exact key; every other key gets the label program.
[[nodiscard]] bool kioskMu(std::string_view anahtar);

// The first "<!--ORTAK-->" becomes <script>shared module</script>; later markers stay, and a
// page without the marker is returned unchanged.
[[nodiscard]] std::string sayfaBirlestir(std::string_view sayfa, std::string_view ortak);

// What both offline pages share, in the order it runs: the shared module (`TK`), then the
// in-store barcode rules (`TARTI`) and the spreadsheet reader (`TABLO`), which build on it, then
// the shop-database client (PouchDB), the sync (`TKEsitleme`) and its place on the screen
// (`TKEsitlemeArayuz`), which does nothing until sync settings are stored.
[[nodiscard]] std::string ortakModul();

// The composed page for an application key, from the embedded assets.
[[nodiscard]] std::string yerelSayfa(std::string_view anahtar);

}  // namespace tk::local
