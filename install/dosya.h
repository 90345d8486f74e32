// File operations every writer of the system shares. Paths are UTF-8 texts.
//
// guvenliYaz is the one way documents, layout files and exports reach the disk: the data go to
// a temporary file of this writer alone (name + ".tmp." + a unique suffix, in the same folder),
// are flushed to stable storage, the previous version is kept as name + ".bak" when asked (as a
// hard link or copy, so the current name never disappears), and an atomic rename puts the new
// file in place. A reader therefore always sees one complete version, old or new, and two
// processes writing the same name at once end with one of the two texts, whole.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tk::install {

enum class Yedek { Yok, Bak };
// Who may read a file guvenliYaz makes (Linux; Windows files inherit their folder's access).
enum class Izin { Ortak, Sahip };

// The whole file; nothing when it cannot be read. Readers never block writers from replacing it.
[[nodiscard]] std::optional<std::string> dosyaOku(std::string_view yol);

// Creates the folder and all missing parents; true when it exists afterwards.
bool klasorOlustur(std::string_view yol);

// As klasorOlustur, for a folder of the user's own data: on Linux the folder is for its owner
// alone (0700, an existing one too), and documents written with Izin::Sahip are 0600; on Windows
// a folder made now carries its own access list (the user, the system, administrators) instead of
// inheriting the parent's, and whatever is written inside inherits that.
bool ozelKlasorOlustur(std::string_view yol);

// Replaces the file at yol with veri atomically. Returns "" on success, else the error text. The
// new file is in place but reported as an error when the folder could not be flushed after the
// rename (Linux): it may not survive a power cut.
[[nodiscard]] std::string guvenliYaz(std::string_view yol, std::string_view veri, Yedek yedek, Izin izin = Izin::Ortak);

// Takes the file at yol away after keeping it as yol + ".bak" (the backup made first, so the
// version is never only in flight). "" when there is no file at yol afterwards (also when there
// was none); an error, with nothing touched, when something other than a plain file stands there
// or the backup could not be made.
[[nodiscard]] std::string yedekleyipKaldir(std::string_view yol, Izin izin = Izin::Ortak);

// Keeps the file's current content also under hedef (a hard link, or a copy where links are not
// possible); never replaces an existing hedef. True when hedef holds it afterwards.
[[nodiscard]] bool kopyasiniSakla(std::string_view kaynak, std::string_view hedef, Izin izin = Izin::Ortak);

// True when the name itself is a link (a symbolic link, or any reparse point on Windows).
[[nodiscard]] bool baglantiMi(std::string_view yol);

// Removes a file; true when it is gone.
bool dosyaSil(std::string_view yol);

// Process id and a per-process counter, for temporary names no other writer can choose.
[[nodiscard]] std::string benzersizEk();

// The writer's process id when the file name is one of guvenliYaz's temporary names
// (anything + ".tmp." + benzersizEk()); nothing for every other name.
[[nodiscard]] std::optional<long long> geciciYazici(std::string_view dosyaAdi);

// True while a process of that id runs (or may run: a process we may not look at counts as live).
[[nodiscard]] bool surecYasiyor(long long no);

// Which file a name stands for right now (device and inode, volume and file index), as text; ""
// when there is none. Every safe write puts a new file in place, so this changes with each save
// even where the file system keeps write times only to the second.
[[nodiscard]] std::string dosyaKimligi(std::string_view yol);

// Removes the temporary files a writer killed mid-save left in the folder (not below it): only
// names of guvenliYaz's own pattern whose writer no longer runs; a file of this process or of
// any live process is kept. Returns how many were removed. Not guaranteed: a killed writer's
// id taken over by a new process keeps its file until a later sweep.
int geciciSupur(std::string_view klasor);

}  // namespace tk::install
