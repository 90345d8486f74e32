// Where a window's icon comes from on Windows (Windows build only).
#pragma once
#include <string>
#include <string_view>

namespace tk::window {

// The icon file for a window key: the installed copy in the install folder's "simge" folder when
// it is there; otherwise the embedded icon written to the temporary folder as
// "tevako-" + key + ".ico" (replaced on every call; a failed write is not checked, loading the
// file then simply fails). "" when the key has no icon at all (the launcher's "baslatici").
[[nodiscard]] std::string simgeDosyasi(std::string_view anahtar);

}  // namespace tk::window
