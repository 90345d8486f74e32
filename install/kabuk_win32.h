// Running the shell commands of install/kabuk.h on Windows.
#pragma once
#include <string>
#include <string_view>

namespace tk::install {

// Full path of program ".exe" in the folders of PATH, in their order; "" when none has it. Only
// absolute PATH entries count: neither the folder of this executable (often a download folder)
// nor the current folder can slip another program in under a system program's name.
[[nodiscard]] std::string yoldaBul(std::string_view program);

// Runs the script in a hidden PowerShell (no console, no window, standard handles on the null
// device) and waits for it. "" when PowerShell ended with 0; else "exit status N", or why it
// could not be started.
[[nodiscard]] std::string ps(std::string_view betik);

// Starts cmd hidden, without waiting, so that it runs exactly metin after "/C". false when it
// could not be started.
bool cmdBaslat(std::string_view metin);

}  // namespace tk::install
