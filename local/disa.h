// CSV and text exports of the offline programs into the user's documents.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tk::local {

// The page's file name reduced to one plain file name: trimmed, last path element, drive
// prefix dropped. Nothing when it is empty, ".", "..", holds a forbidden character or (on
// Windows) names a device such as CON or NUL.csv.
[[nodiscard]] std::optional<std::string> disaAdi(std::string_view ad);
// Device names Windows keeps for itself whatever the extension (CON, NUL.csv, com1 …).
[[nodiscard]] bool aygitAdiMi(std::string_view ad);

// Writes the file into the export folder (".csv" files get a UTF-8 byte-order mark), shows it
// in the file manager without waiting, and returns its full path; "" when nothing was written.
[[nodiscard]] std::string disaKaydet(std::string_view ad, std::string_view icerik);

// Opens a file-manager window with the file selected (platform part); never waits.
void dosyayiGoster(const std::string& yol);

}  // namespace tk::local
