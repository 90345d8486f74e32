// Small address tests the hosts need, kept apart from any platform so they can be tested alone.
#pragma once
#include <string>
#include <string_view>

namespace tk::webview {

// The host name of an absolute http(s) address, lower-cased (ASCII); "" when the address is not
// http or https or has no host.
[[nodiscard]] std::string adresSunucusu(std::string_view adres, bool* https = nullptr);

// True for an https page on the vendor domain itself or any of its subdomains. Only such pages
// may read the clipboard without asking: a shop's own web application pastes scanned lists, a
// foreign page must never see what the user copied.
[[nodiscard]] bool saticiSayfasiMi(std::string_view adres, std::string_view saticiAlani);

}  // namespace tk::webview
