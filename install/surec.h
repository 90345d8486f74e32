// Starting other programs with an argument vector (never through a shell).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tk::install {

// One argument quoted so that the Windows C runtime (CommandLineToArgvW) reads it back unchanged.
[[nodiscard]] std::string winArguman(std::string_view a);
// A whole command line: program and arguments, each quoted by the rule above.
[[nodiscard]] std::string winKomutSatiri(const std::vector<std::string>& parcalar);

// Starts the program with the arguments and does not wait. false when it could not be started.
// The program is searched on the platform's search path when it names no folder.
bool surecBaslat(const std::string& program, const std::vector<std::string>& argumanlar);

}  // namespace tk::install
