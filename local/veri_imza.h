// A cheap answer to "has this document changed?", for pages that watch a document another
// program writes (the kiosk watching the product list LUMBRA edits).
#pragma once
#include <string>
#include <string_view>

namespace tk::local {

// The document file's size and last write time as one text ("size:time"); "" when the name is
// invalid or there is no file. Two texts that differ mean the file was replaced or written in
// between; equal texts mean it almost surely was not (a write of the same size within the file
// system's time resolution goes unseen). Every write of the store replaces the file by a rename,
// so a reader never sees the text of a half-done write here.
[[nodiscard]] std::string veriImzasi(std::string_view ad);

}  // namespace tk::local
