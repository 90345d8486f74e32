// The two boxes every road may need to show: an information message and a yes/no question, both
// modal and without owner. Each platform implements them in core/ileti_win32.cpp or
// core/ileti_linux.cpp.
#pragma once
#include <string_view>

namespace tk::core {

// Modal information box without owner.
void mesaj(std::string_view baslik, std::string_view metin);
// Modal yes/no question without owner; true for Yes.
[[nodiscard]] bool soru(std::string_view baslik, std::string_view metin);

}  // namespace tk::core
