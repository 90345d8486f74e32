// Test fixtures: a fresh temporary home for everything the system derives from the environment.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "install/dosya.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace tk::test {

// Sets environment variables for the duration of a test and puts the old values back.
class ortamDegisikligi {
   public:
    void ayarla(const std::string& ad, const std::optional<std::string>& deger) {
        if (!eski_.count(ad)) {
            const char* v = std::getenv(ad.c_str());
            eski_[ad] = v ? std::optional<std::string>(v) : std::nullopt;
        }
        yaz(ad, deger);
    }
    ~ortamDegisikligi() {
        for (auto& [ad, deger] : eski_) yaz(ad, deger);
    }

   private:
    static void yaz(const std::string& ad, const std::optional<std::string>& deger) {
#ifdef _WIN32
        // The system reads the environment through the wide Win32 calls.
        auto genis = [](const std::string& u) {
            std::wstring w(u.size() + 1, L'\0');
            int n = MultiByteToWideChar(CP_UTF8, 0, u.c_str(), static_cast<int>(u.size()), w.data(),
                                        static_cast<int>(w.size()));
            w.resize(static_cast<std::size_t>(n));
            return w;
        };
        SetEnvironmentVariableW(genis(ad).c_str(), deger ? genis(*deger).c_str() : nullptr);
#else
        if (deger)
            setenv(ad.c_str(), deger->c_str(), 1);
        else
            unsetenv(ad.c_str());
#endif
    }
    std::map<std::string, std::optional<std::string>> eski_;
};

// A temporary folder removed at the end of the test.
class geciciKlasor {
   public:
    explicit geciciKlasor(const std::string& onek = "tk-test") {
        std::random_device r;
        yol_ = std::filesystem::temp_directory_path() /
               std::filesystem::path(onek + "-" + std::to_string(r()) + "-ğüşİ ö");
        std::filesystem::create_directories(yol_);
    }
    ~geciciKlasor() {
        std::error_code h;
        std::filesystem::remove_all(yol_, h);
    }
    [[nodiscard]] std::string yol() const {
        auto u = yol_.u8string();
        return std::string(u.begin(), u.end());
    }
    [[nodiscard]] std::filesystem::path fs() const { return yol_; }

   private:
    std::filesystem::path yol_;
};

inline std::filesystem::path fsYol(const std::string& s) {
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(s.data()), s.size()));
}

// The names in a folder, sorted: what a test expects to be left there.
inline std::vector<std::string> klasordekiler(const std::string& klasor) {
    std::vector<std::string> r;
    for (auto& e : std::filesystem::directory_iterator(fsYol(klasor))) {
        auto u = e.path().filename().u8string();
        r.emplace_back(u.begin(), u.end());
    }
    std::sort(r.begin(), r.end());
    return r;
}

// A home whose environment points every derived folder into a temporary folder.
struct geciciEv : ::testing::Test {
    geciciKlasor kok;
    ortamDegisikligi ortam;
    void SetUp() override {
#ifdef _WIN32
        ortam.ayarla("LOCALAPPDATA", kok.yol() + "\\Yerel");
        ortam.ayarla("APPDATA", kok.yol() + "\\Dolasan");
        ortam.ayarla("USERPROFILE", kok.yol());
#else
        ortam.ayarla("HOME", kok.yol());
        ortam.ayarla("XDG_DATA_HOME", kok.yol() + "/.local/share");
        ortam.ayarla("XDG_CONFIG_HOME", kok.yol() + "/.config");
        // No file manager in tests: recording stand-ins for gdbus (no answer) and xdg-open.
        std::filesystem::create_directories(kok.fs() / "bin");
        betik("gdbus", "#!/bin/sh\nexit 1\n");
        betik("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$(dirname \"$0\")/xdg-open.kayit\"\n");
        ortam.ayarla("PATH", kok.yol() + "/bin:" + (std::getenv("PATH") ? std::getenv("PATH") : ""));
#endif
    }
#ifndef _WIN32
    // What the xdg-open stand-in was given, one line per start, once at least `satir` lines are
    // there (starts happen in the background) or five seconds have passed.
    std::string acilanlar(std::size_t satir) {
        const std::string kayit = kok.yol() + "/bin/xdg-open.kayit";
        std::string s;
        for (int i = 0; i < 500; ++i) {
            s = install::dosyaOku(kayit).value_or("");
            if (static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n')) >= satir) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return s;
    }
    void betik(const std::string& ad, const std::string& govde) {
        auto y = kok.yol() + "/bin/" + ad;
        ASSERT_TRUE(install::guvenliYaz(y, govde, install::Yedek::Yok).empty());
        std::filesystem::permissions(fsYol(y), std::filesystem::perms::owner_all);
    }
#endif
};

}  // namespace tk::test
