// Starting other programs with an argument vector (never through a shell).
#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tk::install {

// One argument quoted so that the Windows C runtime (CommandLineToArgvW) reads it back unchanged.
[[nodiscard]] std::string winArguman(std::string_view a);
// A whole command line: program and arguments, each quoted by the rule above.
[[nodiscard]] std::string winKomutSatiri(const std::vector<std::string>& parcalar);

// Starts the program with the arguments and does not wait. false when it could not be started.
// The program is searched on the platform's search path when it names no folder (on Windows that
// search starts in the executable's own folder: programs of the system go by sistemProgrami).
bool surecBaslat(const std::string& program, const std::vector<std::string>& argumanlar);

#ifdef _WIN32
// A program that ships with Windows, by its full path: the system folder (rundll32) or the Windows
// folder itself (explorer). Never searched for by name: that search starts in the folder of the
// running executable, where a single-app program run from Downloads finds whatever lies beside it.
enum class sistemKlasoru { Sistem, Windows };
[[nodiscard]] std::string sistemProgrami(sistemKlasoru klasor, std::string_view dosya);
// Hands the address to the user's default handler (rundll32 url.dll,FileProtocolHandler from the
// system folder). The address goes over as one argument.
bool varsayilanlaAc(const std::string& adres);
#endif

#ifndef _WIN32
// How calistirBekle starts its program.
struct beklemeSecenekleri {
    // The child's environment; nothing: this process's own.
    std::optional<std::vector<std::string>> ortam;
    // The child starts its own session (it never shares our terminal signals).
    bool yeniOturum = false;
    // Standard input, output and error on /dev/null.
    bool akislarBos = false;
    // A child still running after this long is killed (a helper that hangs); nothing: no limit.
    std::optional<std::chrono::milliseconds> sure;
};

// Runs v[0] with the rest of v as its arguments and waits for it. v[0] is searched on this
// process's PATH when it names no folder. Returns the exit status; -1 when it could not be
// started, did not exit normally or was killed at the time limit.
[[nodiscard]] int calistirBekle(std::vector<std::string> v, const beklemeSecenekleri& s);
#endif

}  // namespace tk::install
