// The in-memory PE mapper and the WebView2 loader layer (disk first, carried copy second).
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "webview/webviewloader/bellek_modul.h"
#include "webview/webviewloader/tasinan.h"
#include "webview/webviewloader/yukleyici.h"
#include "webview/webviewloader/yukleyici_deneme.h"

using namespace tk::webview;

namespace {

std::wstring exeKlasoru() {
    wchar_t b[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, b, MAX_PATH);
    std::wstring s(b, n);
    return s.substr(0, s.find_last_of(L"\\/"));
}

std::vector<unsigned char> oku(const std::wstring& yol) {
    std::ifstream f(yol.c_str(), std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

template <typename T>
T yordam(const bellek::modul& m, const char* ad) {
    std::string hata;
    void* p = m.yordam(ad, &hata);
    EXPECT_NE(p, nullptr) << ad << ": " << hata;
    return reinterpret_cast<T>(p);
}

// Header facts read from the file bytes, independently of the mapper.
struct pe {
    const IMAGE_NT_HEADERS* nt;
    const IMAGE_SECTION_HEADER* bolumler;
    explicit pe(const std::vector<unsigned char>& v) {
        LONG k;
        std::memcpy(&k, v.data() + offsetof(IMAGE_DOS_HEADER, e_lfanew), sizeof k);
        nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(v.data() + k);
        bolumler = IMAGE_FIRST_SECTION(nt);
    }
    std::size_t hamSonu() const {
        std::size_t son = nt->OptionalHeader.SizeOfHeaders;
        for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i)
            son = std::max<std::size_t>(son, bolumler[i].PointerToRawData + bolumler[i].SizeOfRawData);
        return son;
    }
};

void metniDegistir(std::vector<unsigned char>& v, const std::string& eski, const std::string& yeni) {
    ASSERT_EQ(eski.size(), yeni.size());
    auto it = std::search(v.begin(), v.end(), eski.begin(), eski.end());
    ASSERT_NE(it, v.end()) << eski;
    std::copy(yeni.begin(), yeni.end(), it);
}

class BellekModul : public ::testing::Test {
   protected:
    std::vector<unsigned char> ornek = oku(exeKlasoru() + L"\\tk_ornek.dll");
    void SetUp() override { ASSERT_GT(ornek.size(), 1024u) << "tk_ornek.dll next to the tests"; }
};

// Every export answers through something the mapper had to get right.
void ornegiSina(const bellek::modul& m) {
    EXPECT_EQ(yordam<int (*)()>(m, "ornek_deger")(), 4242);
    EXPECT_STREQ(yordam<const char* (*)(int)>(m, "ornek_metin")(1), "bir");
    EXPECT_STREQ(yordam<const char* (*)(int)>(m, "ornek_metin")(0), "sıfır");
    auto islem = yordam<int (*)(int, int, int)>(m, "ornek_islem");
    EXPECT_EQ(islem(0, 20, 3), 23);
    EXPECT_EQ(islem(1, 20, 3), 60);
    EXPECT_EQ(yordam<void* (*)()>(m, "ornek_kendi")(), m.taban());
    // TLS callbacks run before the entry point, each once.
    EXPECT_EQ(yordam<int (*)()>(m, "ornek_tls_sirasi")(), 1);
    EXPECT_EQ(yordam<int (*)()>(m, "ornek_giris_sirasi")(), 2);
    EXPECT_EQ(yordam<int (*)(int, int)>(m, "ornek_sirali")(6, 7), 42);
    EXPECT_EQ(yordam<DWORD (*)()>(m, "ornek_surec")(), GetCurrentProcessId());
    EXPECT_EQ(yordam<int (*)(int)>(m, "ornek_istisna")(21), 42);
    EXPECT_EQ(yordam<DWORD (*)()>(m, "ornek_yonlu")(), GetCurrentThreadId());
}

TEST_F(BellekModul, TercihEdilenTabanDoluykenTasinirVeIkiKopyaAyriYasar) {
    pe p(ornek);
    const auto tercih = static_cast<std::uintptr_t>(p.nt->OptionalHeader.ImageBase);
    // Hold the preferred base so that every mapping must apply the relocations.
    void* tutucu =
        VirtualAlloc(reinterpret_cast<void*>(tercih), p.nt->OptionalHeader.SizeOfImage, MEM_RESERVE, PAGE_NOACCESS);
    ASSERT_NE(tutucu, nullptr) << "preferred base already taken by something else";

    auto a = bellek::yukle(ornek.data(), ornek.size());
    ASSERT_TRUE(a.yuklenen) << a.hata;
    auto b = bellek::yukle(ornek.data(), ornek.size());
    ASSERT_TRUE(b.yuklenen) << b.hata;
    VirtualFree(tutucu, 0, MEM_RELEASE);
    EXPECT_NE(reinterpret_cast<std::uintptr_t>(a.yuklenen->taban()), tercih);
    EXPECT_NE(reinterpret_cast<std::uintptr_t>(b.yuklenen->taban()), tercih);
    EXPECT_NE(a.yuklenen->taban(), b.yuklenen->taban());
    ornegiSina(*a.yuklenen);
    ornegiSina(*b.yuklenen);

    // Each mapping has data of its own.
    yordam<void (*)()>(*a.yuklenen, "ornek_artir")();
    EXPECT_EQ(yordam<int (*)()>(*a.yuklenen, "ornek_deger")(), 4243);
    EXPECT_EQ(yordam<int (*)()>(*b.yuklenen, "ornek_deger")(), 4242);

    std::string hata;
    EXPECT_EQ(a.yuklenen->yordam("ornek_yok", &hata), nullptr);
    EXPECT_EQ(hata, "no export named ornek_yok");
    EXPECT_EQ(a.yuklenen->yordam("sirali_carp", &hata), nullptr);  // imported, not exported
}

TEST_F(BellekModul, TercihEdilenTabandaDaCalisir) {
    auto a = bellek::yukle(ornek.data(), ornek.size());
    ASSERT_TRUE(a.yuklenen) << a.hata;
    ornegiSina(*a.yuklenen);
}

TEST_F(BellekModul, BolumKorumalariOzelliklerindenGelir) {
    auto a = bellek::yukle(ornek.data(), ornek.size());
    ASSERT_TRUE(a.yuklenen) << a.hata;
    pe p(ornek);
    auto* taban = static_cast<unsigned char*>(a.yuklenen->taban());
    MEMORY_BASIC_INFORMATION bilgi;
    ASSERT_NE(VirtualQuery(taban, &bilgi, sizeof bilgi), 0u);
    EXPECT_EQ(bilgi.Protect, static_cast<DWORD>(PAGE_READONLY)) << "headers";
    int kod = 0, salt = 0, yazilir = 0;
    for (WORD i = 0; i < p.nt->FileHeader.NumberOfSections; ++i) {
        const IMAGE_SECTION_HEADER& b = p.bolumler[i];
        if (b.Misc.VirtualSize == 0) continue;
        const DWORD c = b.Characteristics;
        DWORD beklenen = (c & IMAGE_SCN_MEM_EXECUTE)
                             ? ((c & IMAGE_SCN_MEM_WRITE) ? PAGE_EXECUTE_READWRITE : PAGE_EXECUTE_READ)
                             : ((c & IMAGE_SCN_MEM_WRITE) ? PAGE_READWRITE : PAGE_READONLY);
        ASSERT_NE(VirtualQuery(taban + b.VirtualAddress, &bilgi, sizeof bilgi), 0u);
        EXPECT_EQ(bilgi.Protect, beklenen) << std::string(reinterpret_cast<const char*>(b.Name), 8);
        kod += beklenen == PAGE_EXECUTE_READ;
        salt += beklenen == PAGE_READONLY;
        yazilir += beklenen == PAGE_READWRITE;
    }
    EXPECT_GT(kod, 0);
    EXPECT_GT(salt, 0);
    EXPECT_GT(yazilir, 0);
}

TEST_F(BellekModul, BozukGoruntulerHataVerir) {
    pe p(ornek);
    const auto lfanew = reinterpret_cast<const IMAGE_DOS_HEADER*>(ornek.data())->e_lfanew;
    struct durum {
        const char* ad;
        std::function<void(std::vector<unsigned char>&)> boz;
        std::string beklenen;
    };
    const std::size_t basliklar = p.nt->OptionalHeader.SizeOfHeaders;
    const std::vector<durum> durumlar = {
        {"empty", [](auto& v) { v.clear(); }, "truncated image"},
        {"two bytes", [](auto& v) { v.resize(2); }, "truncated image"},
        {"bad MZ", [](auto& v) { v[0] = 'Z'; }, "bad DOS signature"},
        {"e_lfanew past the end", [](auto& v) { std::memset(&v[0x3C], 0x7F, 4); }, "truncated image"},
        {"negative e_lfanew", [](auto& v) { std::memset(&v[0x3C], 0xFF, 4); }, "truncated image"},
        {"bad PE signature", [&](auto& v) { v[lfanew] = 'X'; }, "bad NT signature"},
        {"x86 machine",
         [&](auto& v) {
             WORD m = IMAGE_FILE_MACHINE_I386;
             std::memcpy(&v[lfanew + 4], &m, 2);
         },
         "wrong machine: the image is for 0x14C, this process needs 0x8664"},
        {"not a DLL",
         [&](auto& v) {
             WORD o;
             std::memcpy(&o, &v[lfanew + 4 + offsetof(IMAGE_FILE_HEADER, Characteristics)], 2);
             o &= ~IMAGE_FILE_DLL;
             std::memcpy(&v[lfanew + 4 + offsetof(IMAGE_FILE_HEADER, Characteristics)], &o, 2);
         },
         "not a DLL"},
        {"cut in the headers", [&](auto& v) { v.resize(static_cast<std::size_t>(lfanew) + 40); }, "truncated image"},
        {"cut after the headers", [&](auto& v) { v.resize(basliklar); }, "truncated image: section"},
        {"missing import library", [](auto& v) { metniDegistir(v, "tk_sirali.dll", "tk_yokyok.dll"); },
         "missing import: library tk_yokyok.dll could not be loaded"},
        {"missing import function", [](auto& v) { metniDegistir(v, "GetCurrentProcessId", "GetCurrentProcessIx"); },
         "missing import: KERNEL32.dll!GetCurrentProcessIx"},
    };
    for (const auto& d : durumlar) {
        std::vector<unsigned char> v = ornek;
        d.boz(v);
        auto y = bellek::yukle(v.data(), v.size());
        EXPECT_FALSE(y.yuklenen) << d.ad;
        EXPECT_NE(y.hata.find(d.beklenen), std::string::npos) << d.ad << ": " << y.hata;
    }
    EXPECT_EQ(bellek::yukle(nullptr, 100).hata.find("truncated image"), 0u);
}

// Cut anywhere before the end of the last section's bytes, the image is refused, never mapped
// half and never run.
TEST_F(BellekModul, HerUzunluktaKesikGoruntuReddedilir) {
    const std::size_t son = pe(ornek).hamSonu();
    ASSERT_LE(son, ornek.size());
    int denenen = 0;
    for (std::size_t n = 0; n < son; n += (n < 4096 ? 61 : 997)) {
        std::vector<unsigned char> v(ornek.begin(), ornek.begin() + static_cast<std::ptrdiff_t>(n));
        auto y = bellek::yukle(v.data(), v.size());
        EXPECT_FALSE(y.yuklenen) << n;
        EXPECT_FALSE(y.hata.empty()) << n;
        ++denenen;
    }
    EXPECT_GT(denenen, 20);
    std::vector<unsigned char> v(ornek.begin(), ornek.begin() + static_cast<std::ptrdiff_t>(son));
    EXPECT_TRUE(bellek::yukle(v.data(), v.size()).yuklenen) << "everything after the sections is not needed";
}

TEST_F(BellekModul, GirisFalseDonerseYuklenmez) {
    SetEnvironmentVariableW(L"TK_ORNEK_REDDET", L"1");
    auto y = bellek::yukle(ornek.data(), ornek.size());
    SetEnvironmentVariableW(L"TK_ORNEK_REDDET", nullptr);
    EXPECT_FALSE(y.yuklenen);
    EXPECT_EQ(y.hata, "DllMain returned FALSE");
    auto z = bellek::yukle(ornek.data(), ornek.size());
    EXPECT_TRUE(z.yuklenen) << z.hata;
}

// ---- The loader layer -------------------------------------------------------------------------

// Every test starts with no loader library to be found on disk (a name nothing answers to) and
// the carried copy of the build, and leaves it that way.
class Yukleyici : public ::testing::Test {
   protected:
    std::wstring sahteYol = exeKlasoru() + L"\\tk_sahte_yukleyici.dll";
    std::vector<unsigned char> sahte = oku(sahteYol);

    void SetUp() override {
        ASSERT_GT(sahte.size(), 1024u) << "tk_sahte_yukleyici.dll next to the tests";
        sifirla();
    }
    void TearDown() override { sifirla(); }
    static void sifirla() {
        yukleyici::diskAdiForTesting(L"tk-olmayan-yukleyici");
        yukleyici::tasinanKopyaForTesting(nullptr, 0);
        SetEnvironmentVariableW(L"TK_SAHTE_HRESULT", nullptr);
        SetEnvironmentVariableW(L"TK_SAHTE_SURUM", nullptr);
    }
};

struct kayit {
    PCWSTR tarayici = nullptr;
    PCWSTR veri = nullptr;
    void* secenekler = nullptr;
};

TEST_F(Yukleyici, DiskteVarsaTasinanKopyaHicEslenmez) {
    // The standard search order starts with the executable's folder. Another WebView2Loader.dll
    // of the tests may already live there; then ours goes to a folder of its own, by full path.
    const std::wstring yanindaki = exeKlasoru() + L"\\WebView2Loader.dll";
    std::wstring yol = yanindaki;
    const bool yanindaVar = GetFileAttributesW(yanindaki.c_str()) != INVALID_FILE_ATTRIBUTES;
    if (yanindaVar) {
        wchar_t g[MAX_PATH];
        GetTempPathW(MAX_PATH, g);
        CreateDirectoryW((std::wstring(g) + L"tk-yukleyici-disk").c_str(), nullptr);
        yol = std::wstring(g) + L"tk-yukleyici-disk\\WebView2Loader.dll";
    }
    ASSERT_TRUE(CopyFileW(sahteYol.c_str(), yol.c_str(), FALSE));
    yukleyici::diskAdiForTesting(yanindaVar ? yol.c_str() : nullptr);
    static const unsigned char bozuk[] = {'M', 'Z', 0};
    yukleyici::tasinanKopyaForTesting(bozuk, sizeof bozuk);
    SetEnvironmentVariableW(L"TK_SAHTE_SURUM", L"123.4.5.6");

    auto s = yukleyici::GetInstalledVersion();
    EXPECT_EQ(s.surum, "123.4.5.6");
    EXPECT_EQ(s.hata, "");
    EXPECT_TRUE(yukleyici::calismaZamaniYeniMi());
    kayit k;
    int secenek = 0;
    auto o = yukleyici::CreateCoreWebView2EnvironmentWithOptions(nullptr, L"C:\\veri", &secenek, &k);
    EXPECT_EQ(o.hresult, 0x0007ABCD);
    EXPECT_EQ(o.hata, "");
    EXPECT_STREQ(k.veri, L"C:\\veri");
    EXPECT_EQ(yukleyici::bellekDenemeSayisiForTesting(), 0);
    EXPECT_NE(GetModuleHandleW(yol.c_str()), nullptr) << "loaded from disk";

    yukleyici::diskAdiForTesting(L"tk-olmayan-yukleyici");  // lets go of the file
    EXPECT_TRUE(DeleteFileW(yol.c_str()));
}

struct surumDurumu {
    const wchar_t* hresult;
    const wchar_t* surum;  // null: the library hands out a null text
    const char* beklenenSurum;
    const char* beklenenHata;
};

const surumDurumu surumDurumlari[] = {
    {L"0", L"120.0.2210.91", "120.0.2210.91", ""},
    {L"0", nullptr, "", ""},
    {L"0", L"", "", ""},
    {L"0", L"121.0.0.0 Türkçe ğ", "121.0.0.0 Türkçe ğ", ""},
    {L"80070002", nullptr, "", ""},
    {L"80070002", L"9.9.9.9", "", ""},  // a text handed out with a failure is freed, not used
    {L"800F0002", nullptr, "", ""},
    {L"80004005", nullptr, "", "GetAvailableCoreWebView2BrowserVersionString returned HRESULT 0x80004005"},
    {L"80070005", L"1.2.3.4", "", "GetAvailableCoreWebView2BrowserVersionString returned HRESULT 0x80070005"},
    {L"1", nullptr, "", "GetAvailableCoreWebView2BrowserVersionString returned HRESULT 0x1"},
    {L"8007000E", nullptr, "", "GetAvailableCoreWebView2BrowserVersionString returned HRESULT 0x8007000E"},
};

void surumTablosu(const char* yol) {
    for (const auto& d : surumDurumlari) {
        SetEnvironmentVariableW(L"TK_SAHTE_HRESULT", d.hresult);
        SetEnvironmentVariableW(L"TK_SAHTE_SURUM", d.surum);
        auto s = yukleyici::GetInstalledVersion();
        EXPECT_EQ(s.surum, d.beklenenSurum) << yol << " " << d.beklenenSurum;
        EXPECT_EQ(s.hata, d.beklenenHata) << yol;
    }
}

TEST_F(Yukleyici, SurumSorusununYanitlariDisktenVeBellektenAyni) {
    yukleyici::diskAdiForTesting(sahteYol.c_str());
    surumTablosu("disk");
    EXPECT_EQ(yukleyici::bellekDenemeSayisiForTesting(), 0);

    yukleyici::diskAdiForTesting(L"tk-olmayan-yukleyici");
    yukleyici::tasinanKopyaForTesting(sahte.data(), sahte.size());
    surumTablosu("memory");
    EXPECT_EQ(yukleyici::bellekDenemeSayisiForTesting(), 1);
}

TEST_F(Yukleyici, OrtamCagrisiDegismedenGecer) {
    yukleyici::tasinanKopyaForTesting(sahte.data(), sahte.size());
    kayit k;
    k.tarayici = L"dolu";
    int secenek = 0;
    auto o = yukleyici::CreateCoreWebView2EnvironmentWithOptions(nullptr, L"C:\\Kullanıcı\\wv2", &secenek, &k);
    EXPECT_EQ(o.hresult, 0x0007ABCD);
    EXPECT_EQ(o.hata, "");
    EXPECT_EQ(k.tarayici, nullptr);
    EXPECT_STREQ(k.veri, L"C:\\Kullanıcı\\wv2");
    EXPECT_EQ(k.secenekler, &secenek);
}

TEST_F(Yukleyici, CalismaZamaniYeniMi) {
    yukleyici::tasinanKopyaForTesting(sahte.data(), sahte.size());
    const struct {
        const wchar_t* surum;
        const wchar_t* hresult;
        bool yeni;
    } durumlar[] = {
        {L"120.0.2210.91", L"0", true},
        {L"99.0.1150.36", L"0", false},
        {L"100.0.1185.29", L"0", true},
        {L"x1", L"0", false},
        {L"", L"0", false},
        {nullptr, L"0", false},
        {L"120.0.2210.91", L"80004005", false},
        {L"120.0.2210.91", L"80070002", false},
    };
    for (const auto& d : durumlar) {
        SetEnvironmentVariableW(L"TK_SAHTE_HRESULT", d.hresult);
        SetEnvironmentVariableW(L"TK_SAHTE_SURUM", d.surum);
        EXPECT_EQ(yukleyici::calismaZamaniYeniMi(), d.yeni) << (d.surum ? "text" : "null") << " " << d.yeni;
    }
}

TEST(YukleyiciAnaSurum, Tablo) {
    const struct {
        const char* surum;
        unsigned long long ana;
    } durumlar[] = {
        {"120.0.2210.91", 120},
        {"99.0.1150.36", 99},
        {"100.0.1185.29", 100},
        {"x1", 0},
        {"", 0},
        {"7", 7},
        {"0100.1", 100},
        {"12a3", 12},
        {"99999999999999999999999.0", std::numeric_limits<unsigned long long>::max()},
    };
    for (const auto& d : durumlar) EXPECT_EQ(yukleyici::anaSurum(d.surum), d.ana) << d.surum;
}

TEST_F(Yukleyici, TasinanKopyaEslenemezseHerCagriKendiDiskHatasiylaBildirir) {
    unsigned char bozuk[256] = {'P', 'K', 3, 4};  // long enough for the header checks to read it
    yukleyici::tasinanKopyaForTesting(bozuk, sizeof bozuk);
    const std::string bellekte = " -- or from memory: bad DOS signature: not an MZ image";
    const std::string onEk = "Unable to load WebView2Loader.dll from disk: ";

    yukleyici::diskAdiForTesting(L"tk-yok-bir");
    auto s1 = yukleyici::GetInstalledVersion();
    EXPECT_EQ(s1.surum, "");
    EXPECT_EQ(s1.hata.rfind(onEk + "LoadLibraryExW(tk-yok-bir): ", 0), 0u) << s1.hata;
    EXPECT_EQ(s1.hata.substr(s1.hata.size() - bellekte.size()), bellekte) << s1.hata;

    yukleyici::diskAdiForTesting(L"tk-yok-iki");
    auto o1 = yukleyici::CreateCoreWebView2EnvironmentWithOptions(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(o1.hresult, 0);
    EXPECT_EQ(o1.hata.rfind(onEk + "LoadLibraryExW(tk-yok-iki): ", 0), 0u) << o1.hata;
    EXPECT_NE(o1.hata.find("(error 126)" + bellekte), std::string::npos) << o1.hata;

    // A library that loads but lacks the export: the disk error names the export.
    yukleyici::diskAdiForTesting(L"kernel32");
    auto s2 = yukleyici::GetInstalledVersion();
    EXPECT_EQ(s2.hata.rfind(onEk + "GetProcAddress(GetAvailableCoreWebView2BrowserVersionString): ", 0), 0u) << s2.hata;
    EXPECT_EQ(s2.hata.substr(s2.hata.size() - bellekte.size()), bellekte);
    auto o2 = yukleyici::CreateCoreWebView2EnvironmentWithOptions(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(o2.hresult, 0);
    EXPECT_EQ(o2.hata.rfind(onEk + "GetProcAddress(CreateCoreWebView2EnvironmentWithOptions): ", 0), 0u) << o2.hata;
    EXPECT_FALSE(yukleyici::calismaZamaniYeniMi());

    EXPECT_EQ(yukleyici::bellekDenemeSayisiForTesting(), 1) << "the mapping is tried once per process";
}

// Threads that all need the carried copy at once share one mapping attempt and one outcome.
TEST_F(Yukleyici, AyniAndaSoranIpliklerTekEslemePaylasir) {
    for (bool bozukMu : {true, false}) {
        unsigned char bozuk[256] = {'P', 'K'};
        if (bozukMu)
            yukleyici::tasinanKopyaForTesting(bozuk, sizeof bozuk);
        else
            yukleyici::tasinanKopyaForTesting(sahte.data(), sahte.size());
        SetEnvironmentVariableW(L"TK_SAHTE_SURUM", L"120.1.2.3");
        std::vector<yukleyici::surumYaniti> yanitlar(8);
        std::vector<std::thread> iplikler;
        std::atomic<bool> basla{false};
        for (auto& y : yanitlar)
            iplikler.emplace_back([&y, &basla] {
                while (!basla) std::this_thread::yield();
                y = yukleyici::GetInstalledVersion();
            });
        basla = true;
        for (auto& i : iplikler) i.join();
        EXPECT_EQ(yukleyici::bellekDenemeSayisiForTesting(), 1);
        for (const auto& y : yanitlar) {
            if (bozukMu) {
                EXPECT_EQ(y.surum, "");
                EXPECT_NE(y.hata.find(" -- or from memory: bad DOS signature"), std::string::npos) << y.hata;
            } else {
                EXPECT_EQ(y.surum, "120.1.2.3");
                EXPECT_EQ(y.hata, "");
            }
        }
    }
}

// A copy that maps but lacks an export is reported, not called through a null address.
TEST_F(Yukleyici, EksikYordamliKopyaCagrilmaz) {
    std::vector<unsigned char> ornek = oku(exeKlasoru() + L"\\tk_ornek.dll");
    yukleyici::tasinanKopyaForTesting(ornek.data(), ornek.size());
    auto s = yukleyici::GetInstalledVersion();
    EXPECT_NE(s.hata.find(" -- or from memory: no export named GetAvailableCoreWebView2BrowserVersionString"),
              std::string::npos)
        << s.hata;
    auto o = yukleyici::CreateCoreWebView2EnvironmentWithOptions(nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(o.hata.find(" -- or from memory: no export named CreateCoreWebView2EnvironmentWithOptions"),
              std::string::npos)
        << o.hata;
    EXPECT_EQ(yukleyici::bellekDenemeSayisiForTesting(), 1);
}

// ---- The stand-in loader the default build carries ------------------------------------------

#if TK_YEDEK_TASINIR
constexpr const wchar_t* istemci = L"Software\\Microsoft\\EdgeUpdate\\Clients\\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}";

// Writes (or with null removes) the per-user "pv" value, and removes what it created at the end.
class YedekKayit : public Yukleyici {
   protected:
    bool edgeUpdateVardi = false;
    void SetUp() override {
        Yukleyici::SetUp();
        HKEY a;
        edgeUpdateVardi =
            RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\EdgeUpdate", 0, KEY_READ, &a) == ERROR_SUCCESS;
        if (edgeUpdateVardi) RegCloseKey(a);
    }
    void TearDown() override {
        if (edgeUpdateVardi) {
            RegDeleteKeyValueW(HKEY_CURRENT_USER, istemci, L"pv");
        } else {
            RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Microsoft\\EdgeUpdate");
            RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Microsoft\\EdgeUpdate");
        }
        Yukleyici::TearDown();
    }
    static void pv(const wchar_t* deger, DWORD tur = REG_SZ) {
        if (!deger) {
            RegDeleteKeyValueW(HKEY_CURRENT_USER, istemci, L"pv");
            return;
        }
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, istemci, L"pv", tur, deger,
                                  static_cast<DWORD>((std::wcslen(deger) + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
    }
};

TEST_F(YedekKayit, TasinanYedekSurumuKayittanOkur) {
    const struct {
        const wchar_t* pv;
        const char* surum;
    } durumlar[] = {
        {L"120.0.2210.91", "120.0.2210.91"}, {nullptr, ""},           {L"0.0.0.0", ""}, {L"", ""},
        {L"99.0.1150.36", "99.0.1150.36"},   {L"0.0.0.1", "0.0.0.1"},
    };
    for (const auto& d : durumlar) {
        pv(d.pv);
        auto s = yukleyici::GetInstalledVersion();
        EXPECT_EQ(s.surum, d.surum);
        EXPECT_EQ(s.hata, "") << "not installed is an answer, not an error";
    }
    pv(L"120.0.2210.91");
    EXPECT_TRUE(yukleyici::calismaZamaniYeniMi());
    auto o = yukleyici::CreateCoreWebView2EnvironmentWithOptions(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(o.hresult, static_cast<long>(HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED)));
    EXPECT_EQ(o.hata, "");
    EXPECT_EQ(yukleyici::bellekDenemeSayisiForTesting(), 1);
}

// A value written without its closing NUL is read to its stored length only.
TEST_F(YedekKayit, SonlandirilmamisDegerOkunur) {
    const wchar_t metin[] = {L'1', L'3', L'0', L'.', L'1'};
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, istemci, L"pv", REG_SZ, metin, sizeof metin), ERROR_SUCCESS);
    EXPECT_EQ(yukleyici::GetInstalledVersion().surum, "130.1");
}

// Per-machine installs are recorded in the 32-bit registry view (WOW6432Node on 64-bit
// Windows); a per-machine "0.0.0.0" does not hide a per-user install.
TEST_F(YedekKayit, MakineKaydiWow6432NodeAltindaOkunur) {
    const std::wstring makine =
        L"SOFTWARE\\WOW6432Node\\Microsoft\\EdgeUpdate\\Clients\\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}";
    HKEY a;
    const bool vardi = RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\WOW6432Node\\Microsoft\\EdgeUpdate", 0, KEY_READ,
                                     &a) == ERROR_SUCCESS;
    if (vardi) {
        RegCloseKey(a);
        GTEST_SKIP() << "this machine has per-machine EdgeUpdate data; not touched";
    }
    const auto yaz = [&](const wchar_t* d) {
        return RegSetKeyValueW(HKEY_LOCAL_MACHINE, makine.c_str(), L"pv", REG_SZ, d,
                               static_cast<DWORD>((std::wcslen(d) + 1) * sizeof(wchar_t)));
    };
    ASSERT_EQ(yaz(L"121.0.2277.83"), ERROR_SUCCESS);
    pv(nullptr);
    EXPECT_EQ(yukleyici::GetInstalledVersion().surum, "121.0.2277.83");
    ASSERT_EQ(yaz(L"0.0.0.0"), ERROR_SUCCESS);
    pv(L"119.0.2151.97");
    EXPECT_EQ(yukleyici::GetInstalledVersion().surum, "119.0.2151.97");
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\WOW6432Node\\Microsoft\\EdgeUpdate");
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\WOW6432Node\\Microsoft\\EdgeUpdate");
    pv(nullptr);
    EXPECT_EQ(yukleyici::GetInstalledVersion().surum, "");
}

TEST(YedekYukleyici, SurumKarsilastirirVeOrtamKurmaz) {
    auto y = bellek::yukle(yukleyici::tasinanKopya, yukleyici::tasinanKopyaBoyu);
    ASSERT_TRUE(y.yuklenen) << y.hata;
    auto karsilastir = yordam<HRESULT(STDAPICALLTYPE*)(PCWSTR, PCWSTR, int*)>(*y.yuklenen, "CompareBrowserVersions");
    const struct {
        const wchar_t* a;
        const wchar_t* b;
        HRESULT hr;
        int sonuc;
    } durumlar[] = {
        {L"120.0.1.0", L"120.0.2.0", S_OK, -1}, {L"100.0", L"99.9.9.9", S_OK, 1},
        {L"1.2.3.4", L"1.2.3.4", S_OK, 0},      {L"120.0.2210.91 beta", L"120.0.2210.91", S_OK, 0},
        {L"1.2", L"1.2.0.0", S_OK, 0},          {L"x", L"1", E_INVALIDARG, 7},
        {L"1..2", L"1", E_INVALIDARG, 7},       {L"1.2.3.4.5", L"1", E_INVALIDARG, 7},
        {nullptr, L"1", E_INVALIDARG, 7},
    };
    for (const auto& d : durumlar) {
        int r = 7;
        EXPECT_EQ(karsilastir(d.a, d.b, &r), d.hr) << (d.a ? "" : "null");
        EXPECT_EQ(r, d.sonuc);
    }
    // Environment creation is refused at once and the handler is never touched.
    unsigned char isleyici[64];
    std::memset(isleyici, 0xA5, sizeof isleyici);
    auto ortam = yordam<HRESULT(STDAPICALLTYPE*)(void*)>(*y.yuklenen, "CreateCoreWebView2Environment");
    EXPECT_EQ(ortam(isleyici), HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED));
    auto ortam2 = yordam<HRESULT(STDAPICALLTYPE*)(PCWSTR, PCWSTR, void*, void*)>(
        *y.yuklenen, "CreateCoreWebView2EnvironmentWithOptions");
    EXPECT_EQ(ortam2(nullptr, nullptr, nullptr, isleyici), HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED));
    for (unsigned char c : isleyici) ASSERT_EQ(c, 0xA5);

    auto surum =
        yordam<HRESULT(STDAPICALLTYPE*)(PCWSTR, LPWSTR*)>(*y.yuklenen, "GetAvailableCoreWebView2BrowserVersionString");
    EXPECT_EQ(surum(nullptr, nullptr), E_POINTER);
    LPWSTR t = reinterpret_cast<LPWSTR>(1);
    EXPECT_EQ(surum(L"C:\\sabit", &t), HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED));
    EXPECT_EQ(t, nullptr);
}
#endif

}  // namespace
