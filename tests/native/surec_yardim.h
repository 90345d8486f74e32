// Starting the helper programs of the tests and ending them.
#pragma once
#include <string>
#include <vector>

#include "install/klasor.h"

#ifdef _WIN32
#include <windows.h>

#include "core/metin_win32.h"
#include "install/surec.h"
#else
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

namespace tk::test {

// Helpers are looked for beside the running test program, so both must be built into the same
// folder.
inline std::string yardimciYolu(const std::string& ad) {
    std::string k = install::klasorKismi(install::calisanDosya().value_or(""));
#ifdef _WIN32
    return install::yolBirlestir({k, ad + ".exe"});
#else
    return install::yolBirlestir({k, ad});
#endif
}

// Owns one child process. bekle and oldur both collect it and forget it, and the destructor kills
// a child that is still held, so a failed assertion leaves no helper running.
class altSurec {
   public:
    altSurec(const std::string& program, const std::vector<std::string>& arg) {
#ifdef _WIN32
        std::vector<std::string> v{program};
        v.insert(v.end(), arg.begin(), arg.end());
        // CreateProcessW may write into the command line, so it gets a modifiable buffer.
        std::wstring satir = core::genis(install::winKomutSatiri(v));
        STARTUPINFOW si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        if (CreateProcessW(nullptr, satir.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
            CloseHandle(pi.hThread);
            h_ = pi.hProcess;
        }
#else
        std::vector<std::string> v{program};
        v.insert(v.end(), arg.begin(), arg.end());
        std::vector<char*> argv;
        // These pointers lead into the strings of v, which must stay unchanged until the spawn
        // returns.
        for (auto& s : v) argv.push_back(s.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
#endif
    }
    [[nodiscard]] bool basladi() const {
#ifdef _WIN32
        return h_ != nullptr;
#else
        return pid_ > 0;
#endif
    }
    // Waits for the end; the exit code, or -1.
    int bekle() {
#ifdef _WIN32
        if (!h_) return -1;
        WaitForSingleObject(h_, INFINITE);
        DWORD k = 0;
        GetExitCodeProcess(h_, &k);
        CloseHandle(h_);
        h_ = nullptr;
        return static_cast<int>(k);
#else
        if (pid_ <= 0) return -1;
        int d = 0;
        waitpid(pid_, &d, 0);
        // Forgetting the id makes a second wait return -1 and keeps a later kill from hitting an
        // unrelated process that was given the same number.
        pid_ = -1;
        return WIFEXITED(d) ? WEXITSTATUS(d) : -1;
#endif
    }
    // Returns only after the child has ended, so a test can then read files the child can no
    // longer touch.
    void oldur() {
#ifdef _WIN32
        if (h_) TerminateProcess(h_, 9);
#else
        if (pid_ > 0) kill(pid_, SIGKILL);
#endif
        (void)bekle();
    }
    ~altSurec() {
        if (basladi()) oldur();
    }

   private:
#ifdef _WIN32
    HANDLE h_ = nullptr;
#else
    pid_t pid_ = -1;
#endif
};

// True when the text is one whole version written by veri_yazici.
inline bool butunSurum(const std::string& metin, std::size_t boy) {
    // A JSON text in quotes, as the store keeps only whole JSON.
    if (metin.size() < 2 || metin.front() != '"' || metin.back() != '"') return false;
    // Inside the quotes the form is name:number:filler:son, the filler being the name's first
    // character repeated boy times. For p:0:ppp:son with boy 3, b is 3 and the length must be 3 +
    // 1 + 3 + 4 = 11.
    const std::string s = metin.substr(1, metin.size() - 2);
    auto a = s.find(':');
    if (a == std::string::npos) return false;
    auto b = s.find(':', a + 1);
    if (b == std::string::npos) return false;
    if (s.size() != b + 1 + boy + 4) return false;
    if (s.compare(s.size() - 4, 4, ":son") != 0) return false;
    // The first character that differs from the filler must be the colon of the ending, at 11 - 4
    // = 7 in that example; mixed versions stop earlier.
    return s.find_first_not_of(s[0], b + 1) == s.size() - 4;
}

}  // namespace tk::test
