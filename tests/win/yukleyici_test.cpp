// The in-memory PE mapper and the WebView2 loader layer (disk first, carried copy second).
#include <windows.h>
#include <objbase.h>
#if defined(_MSC_VER)
#include <intrin.h>
#endif
#include <sddl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "webview/webviewloader/bellek_modul.h"
#include "webview/webviewloader/tasinan.h"
#include "webview/webviewloader/yukleyici.h"
#include "webview/webviewloader/yukleyici_deneme.h"

using namespace tk::webview;

namespace {

// Cuts the executable's own path at its last separator, either slash or backslash, so the result
// has no trailing separator and callers add "\\" themselves. The test DLLs are looked up here,
// independent of the current folder, which one test changes.
std::wstring exeKlasoru() {
    wchar_t b[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, b, MAX_PATH);
    // GetModuleFileNameW returns the number of characters written without the closing NUL, so the
    // string is built from that count rather than by searching for the end.
    std::wstring s(b, n);
    return s.substr(0, s.find_last_of(L"\\/"));
}

// A file that cannot be opened gives an empty vector, not an error. The fixtures therefore check a
// minimum size before using the bytes, so that a missing DLL fails with a clear message instead of
// as a strange mapper result.
std::vector<unsigned char> oku(const std::wstring& yol) {
    // Binary mode matters: in text mode Windows would turn CR LF into LF and stop at a 0x1A byte,
    // which would shorten a DLL image.
    std::ifstream f(yol.c_str(), std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// UTF-16 to UTF-8 in two calls: the first measures, the second fills a buffer of that size.
// Passing the length explicitly keeps a closing NUL out of the result.
std::string dar(const std::wstring& w) {
    // WideCharToMultiByte treats a length of 0 as an error, so the empty text is answered before
    // it is called.
    if (w.empty()) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

// Where the tests let the loader layer write the per-user copies.
std::wstring kopyaKoku() {
    wchar_t g[MAX_PATH];
    // GetTempPathW returns a path that already ends in a backslash, which is why the folder name
    // is appended without one.
    GetTempPathW(MAX_PATH, g);
    return std::wstring(g) + L"tk-yukleyici-kopya";
}

// Microsoft's loader library beside the repository, or "" when this checkout has none.
std::wstring ortakYukleyici() {
    std::wstring yol = exeKlasoru() + L"\\";
    // The macro's path is relative to the executable's folder and written with forward slashes.
    // Each one becomes a backslash and every other character is widened by itself, which is right
    // for ASCII paths only.
    for (const char* c = TK_ORTAK_YUKLEYICI; *c; ++c) yol += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
    return GetFileAttributesW(yol.c_str()) == INVALID_FILE_ATTRIBUTES ? std::wstring() : yol;
}
// A macro and not a function, because GTEST_SKIP returns from the function it stands in; in a
// helper it would leave the helper and let the test go on. The caller's semicolon ends the
// statement.
#define ORTAK_YOKSA_ATLA(yol)                                                             \
    if ((yol).empty())                                                                    \
    GTEST_SKIP() << "skipped: Microsoft's WebView2Loader.dll is not at ../shared/vendor/" \
                    "webview2-loader-1.0.3351.48/ beside the repository"

// Resolves an export through the mapper and casts it to the signature the caller names; nothing
// checks that signature. The check is EXPECT because ASSERT can only be used in functions
// returning void. A missing export is recorded together with the mapper's own message, and null
// goes back to the caller.
template <typename T>
T yordam(const bellek::modul& m, const char* ad) {
    std::string hata;
    void* p = m.yordam(ad, &hata);
    EXPECT_NE(p, nullptr) << ad << ": " << hata;
    return reinterpret_cast<T>(p);
}

// Header facts read from the file bytes, independently of the mapper.
struct pe {
    // Both pointers look into the vector given to the constructor, so that vector must outlive
    // this object and must not be resized while it is in use.
    const IMAGE_NT_HEADERS* nt;
    const IMAGE_SECTION_HEADER* bolumler;
    explicit pe(const std::vector<unsigned char>& v) {
        LONG k;
        // The header offset is copied out with memcpy and then added to the start of the bytes. No
        // bounds are checked here, so the constructor is for images already known to be whole.
        std::memcpy(&k, v.data() + offsetof(IMAGE_DOS_HEADER, e_lfanew), sizeof k);
        nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(v.data() + k);
        bolumler = IMAGE_FIRST_SECTION(nt);
    }
    // The file offset just past the last byte any section needs. It starts from the header size
    // and takes the largest offset plus size: headers of 0x400 and one section of 0x200 bytes at
    // 0x400 give 0x600. Sections need not be in file order for this to hold.
    std::size_t hamSonu() const {
        std::size_t son = nt->OptionalHeader.SizeOfHeaders;
        for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i)
            son = std::max<std::size_t>(son, bolumler[i].PointerToRawData + bolumler[i].SizeOfRawData);
        return son;
    }
};

// Overwrites the first occurrence of a text in the image. The lengths must be equal because PE
// structures refer to each other by offset, and a longer or shorter text would shift all that
// follows: "tk_sirali.dll" and "tk_yokyok.dll" are both 13 bytes. An ASSERT here leaves this
// helper only; the calling test is marked failed but continues.
void metniDegistir(std::vector<unsigned char>& v, const std::string& eski, const std::string& yeni) {
    ASSERT_EQ(eski.size(), yeni.size());
    auto it = std::search(v.begin(), v.end(), eski.begin(), eski.end());
    ASSERT_NE(it, v.end()) << eski;
    std::copy(yeni.begin(), yeni.end(), it);
}

class BellekModul : public ::testing::Test {
   protected:
    // GoogleTest builds a new fixture object for each test, so the file is read again every time
    // and a test cannot hand changed bytes to the next one.
    std::vector<unsigned char> ornek = oku(exeKlasoru() + L"\\tk_ornek.dll");
    void SetUp() override { ASSERT_GT(ornek.size(), 1024u) << "tk_ornek.dll next to the tests"; }
};

// Every export answers through something the mapper had to get right.
void ornegiSina(const bellek::modul& m) {
    // Expects untouched module data, so this helper has to run before ornek_artir is called on the
    // same mapping; afterwards the value would be 4243.
    EXPECT_EQ(yordam<int (*)()>(m, "ornek_deger")(), 4242);
    EXPECT_STREQ(yordam<const char* (*)(int)>(m, "ornek_metin")(1), "bir");
    EXPECT_STREQ(yordam<const char* (*)(int)>(m, "ornek_metin")(0), "sıfır");
    auto islem = yordam<int (*)(int, int, int)>(m, "ornek_islem");
    // Selector 0 adds and selector 1 multiplies the same pair: 20 + 3 = 23 and 20 * 3 = 60. Two
    // different results show that the choice inside the module reaches the right code.
    EXPECT_EQ(islem(0, 20, 3), 23);
    EXPECT_EQ(islem(1, 20, 3), 60);
    // The module's own idea of its base must be the address the mapper reports.
    EXPECT_EQ(yordam<void* (*)()>(m, "ornek_kendi")(), m.taban());
    // TLS callbacks run before the entry point, each once.
    EXPECT_EQ(yordam<int (*)()>(m, "ornek_tls_sirasi")(), 1);
    EXPECT_EQ(yordam<int (*)()>(m, "ornek_giris_sirasi")(), 2);
    EXPECT_EQ(yordam<int (*)(int, int)>(m, "ornek_sirali")(6, 7), 42);
    EXPECT_EQ(yordam<DWORD (*)()>(m, "ornek_surec")(), GetCurrentProcessId());
    // An exception thrown by a callback unwinds through the module's frame to the catch here.
    auto gecir = yordam<int (*)(int (*)(int), int)>(m, "ornek_gecir");
    // The callback doubles 20 to 40 and the module adds one, so 41 shows that control came back
    // into the module's frame after the callback and did not merely pass through.
    EXPECT_EQ(gecir([](int n) { return n * 2; }, 20), 41);
    int yakalanan = 0;
    try {
        // The thrown text "21" is turned back into a number in the catch. yakalanan starts at 0,
        // so a call that returned without throwing is noticed. Were no unwind data registered for
        // the module's frame, the exception could not cross it and the process would end here.
        gecir([](int n) -> int { throw std::runtime_error(std::to_string(n)); }, 21);
    } catch (const std::runtime_error& e) {
        yakalanan = std::stoi(e.what());
    }
    EXPECT_EQ(yakalanan, 21);
    EXPECT_EQ(yordam<DWORD (*)()>(m, "ornek_yonlu")(), GetCurrentThreadId());
}

// Covers the relocation path and the independence of two mappings of the same bytes. Both loads
// happen while the preferred range is reserved, and both modules are then exercised side by side.
TEST_F(BellekModul, TercihEdilenTabanDoluykenTasinirVeIkiKopyaAyriYasar) {
    pe p(ornek);
    // The preferred base is read from the file bytes, so the comparison below does not depend on
    // what the mapper says about itself.
    const auto tercih = static_cast<std::uintptr_t>(p.nt->OptionalHeader.ImageBase);
    // Hold the preferred base so that every mapping must apply the relocations.
    void* tutucu =
        VirtualAlloc(reinterpret_cast<void*>(tercih), p.nt->OptionalHeader.SizeOfImage, MEM_RESERVE, PAGE_NOACCESS);
    // Reserving commits no memory but keeps other allocations out of the range. If something else
    // already sits there, the test stops, since it could no longer tell why the base was refused.
    ASSERT_NE(tutucu, nullptr) << "preferred base already taken by something else";

    auto a = bellek::yukle(ornek.data(), ornek.size());
    ASSERT_TRUE(a.yuklenen) << a.hata;
    auto b = bellek::yukle(ornek.data(), ornek.size());
    ASSERT_TRUE(b.yuklenen) << b.hata;
    // Released only after both loads. Released earlier, the second mapping could land on its
    // preferred base and need no relocation at all.
    VirtualFree(tutucu, 0, MEM_RELEASE);
    EXPECT_NE(reinterpret_cast<std::uintptr_t>(a.yuklenen->taban()), tercih);
    EXPECT_NE(reinterpret_cast<std::uintptr_t>(b.yuklenen->taban()), tercih);
    EXPECT_NE(a.yuklenen->taban(), b.yuklenen->taban());
    ornegiSina(*a.yuklenen);
    ornegiSina(*b.yuklenen);

    // Each mapping has data of its own.
    yordam<void (*)()>(*a.yuklenen, "ornek_artir")();
    // Only the first mapping was incremented: it goes from 4242 to 4243 while the second keeps
    // 4242. Shared writable pages would show 4243 in both.
    EXPECT_EQ(yordam<int (*)()>(*a.yuklenen, "ornek_deger")(), 4243);
    EXPECT_EQ(yordam<int (*)()>(*b.yuklenen, "ornek_deger")(), 4242);

    std::string hata;
    EXPECT_EQ(a.yuklenen->yordam("ornek_yok", &hata), nullptr);
    EXPECT_EQ(hata, "no export named ornek_yok");
    EXPECT_EQ(a.yuklenen->yordam("sirali_carp", &hata), nullptr);  // imported, not exported
}

// Nothing is reserved here, so the mapper is free to take the preferred base. The test does not
// insist that it gets it, because the address may be in use; the module has to work either way.
TEST_F(BellekModul, TercihEdilenTabandaDaCalisir) {
    auto a = bellek::yukle(ornek.data(), ornek.size());
    ASSERT_TRUE(a.yuklenen) << a.hata;
    ornegiSina(*a.yuklenen);
}

// Compares the page protection Windows reports with the one worked out from each section's flags
// in the file. This catches a mapper that leaves pages writable after filling them in.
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
        // A section without a virtual size takes up no pages, so a query at its address would
        // describe whatever lies there instead.
        if (b.Misc.VirtualSize == 0) continue;
        const DWORD c = b.Characteristics;
        // Two flags decide the result: execute without write gives PAGE_EXECUTE_READ, write
        // without execute gives PAGE_READWRITE, neither gives PAGE_READONLY, and both give
        // PAGE_EXECUTE_READWRITE.
        DWORD beklenen = (c & IMAGE_SCN_MEM_EXECUTE)
                             ? ((c & IMAGE_SCN_MEM_WRITE) ? PAGE_EXECUTE_READWRITE : PAGE_EXECUTE_READ)
                             : ((c & IMAGE_SCN_MEM_WRITE) ? PAGE_READWRITE : PAGE_READONLY);
        ASSERT_NE(VirtualQuery(taban + b.VirtualAddress, &bilgi, sizeof bilgi), 0u);
        // A section name fills up to 8 bytes and has no closing NUL when it uses all of them, so
        // the length is given explicitly.
        EXPECT_EQ(bilgi.Protect, beklenen) << std::string(reinterpret_cast<const char*>(b.Name), 8);
        // Each comparison adds 0 or 1. The counts are checked after the loop so that the test
        // cannot pass on an image that lacks code, constant or writable sections.
        kod += beklenen == PAGE_EXECUTE_READ;
        salt += beklenen == PAGE_READONLY;
        yazilir += beklenen == PAGE_READWRITE;
    }
    EXPECT_GT(kod, 0);
    EXPECT_GT(salt, 0);
    EXPECT_GT(yazilir, 0);
}

// Each row damages a fresh copy of the good image in one way and names the text the error must
// contain. The rows go from the outermost structure inwards, so the fields before the damaged one
// are still good and the intended check is the one that answers.
TEST_F(BellekModul, BozukGoruntulerHataVerir) {
    pe p(ornek);
    // Read once from the good image. The lambdas below capture it by reference and use it to find
    // fields in their own copies, which have the same layout until they are damaged.
    const auto lfanew = reinterpret_cast<const IMAGE_DOS_HEADER*>(ornek.data())->e_lfanew;
    struct durum {
        const char* ad;
        std::function<void(std::vector<unsigned char>&)> boz;
        std::string beklenen;
    };
    // Cutting exactly here leaves complete headers but no section bytes, so the refusal has to
    // come from the section check and not from the header check.
    const std::size_t basliklar = p.nt->OptionalHeader.SizeOfHeaders;
    // The offset to the NT headers is stored at 0x3C. Filling it with 0x7F gives a huge positive
    // offset and filling it with 0xFF gives -1. The two rows cover a plain bounds check and the
    // signed case, where a negative offset must not point before the buffer.
    const std::vector<durum> durumlar = {
        {"empty", [](auto& v) { v.clear(); }, "truncated image"},
        {"two bytes", [](auto& v) { v.resize(2); }, "truncated image"},
        {"bad MZ", [](auto& v) { v[0] = 'Z'; }, "bad DOS signature"},
        {"e_lfanew past the end", [](auto& v) { std::memset(&v[0x3C], 0x7F, 4); }, "truncated image"},
        {"negative e_lfanew", [](auto& v) { std::memset(&v[0x3C], 0xFF, 4); }, "truncated image"},
        {"bad PE signature", [&](auto& v) { v[lfanew] = 'X'; }, "bad NT signature"},
        {"x86 machine",
         [&](auto& v) {
             // The machine field is the first one after the 4-byte PE signature, hence the offset
             // of 4. The error prints both machine values, 0x14C for x86 and 0x8664 for x64.
             WORD m = IMAGE_FILE_MACHINE_I386;
             std::memcpy(&v[lfanew + 4], &m, 2);
         },
         "wrong machine: the image is for 0x14C, this process needs 0x8664"},
        {"not a DLL",
         [&](auto& v) {
             WORD o;
             // Read, change and write back: only the DLL bit is cleared and the other
             // characteristics stay, so nothing else can be the reason for the refusal.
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
        // EXPECT rather than ASSERT, so one failing row does not hide the others; the row's name
        // goes into the message to tell them apart.
        EXPECT_FALSE(y.yuklenen) << d.ad;
        EXPECT_NE(y.hata.find(d.beklenen), std::string::npos) << d.ad << ": " << y.hata;
    }
    // A null pointer with a nonzero size must be refused before any byte is read. A find result of
    // 0 means the message begins with the text.
    EXPECT_EQ(bellek::yukle(nullptr, 100).hata.find("truncated image"), 0u);
}

// Cut anywhere before the end of the last section's bytes, the image is refused, never mapped
// half and never run.
TEST_F(BellekModul, HerUzunluktaKesikGoruntuReddedilir) {
    // The sections' raw data ends here. Bytes behind it, if the file has any, are not counted, and
    // the last load below shows that they are not needed.
    const std::size_t son = pe(ornek).hamSonu();
    ASSERT_LE(son, ornek.size());
    int denenen = 0;
    // Small steps through the first 4096 bytes, where the dense header structures lie, and larger
    // ones after that: 0, 61, up to 4087, then 4148, 5145 and so on. Both steps are odd, so the
    // cuts fall at many different alignments and not just on field or section borders.
    for (std::size_t n = 0; n < son; n += (n < 4096 ? 61 : 997)) {
        // The prefix gets a vector of its own and is not passed as a shorter length over the full
        // image. A read past n then leaves the data instead of quietly finding the right bytes.
        std::vector<unsigned char> v(ornek.begin(), ornek.begin() + static_cast<std::ptrdiff_t>(n));
        auto y = bellek::yukle(v.data(), v.size());
        EXPECT_FALSE(y.yuklenen) << n;
        EXPECT_FALSE(y.hata.empty()) << n;
        ++denenen;
    }
    // Guards against a loop that tried next to nothing because the computed end was too small.
    EXPECT_GT(denenen, 20);
    // The other side of the limit: exactly the needed number of bytes must load.
    std::vector<unsigned char> v(ornek.begin(), ornek.begin() + static_cast<std::ptrdiff_t>(son));
    EXPECT_TRUE(bellek::yukle(v.data(), v.size()).yuklenen) << "everything after the sections is not needed";
}

// What a mapping gives and what it cannot: unwinding finds the module's functions, the system's
// module lookups do not know it.
TEST_F(BellekModul, SistemEslenenModuluBilmezAmaGeriSarmaBulur) {
    auto a = bellek::yukle(ornek.data(), ornek.size());
    ASSERT_TRUE(a.yuklenen) << a.hata;
    // Any code address inside the mapping would do for the lookups below; this export is also the
    // one exceptions are sent through elsewhere.
    void* p = a.yuklenen->yordam("ornek_gecir");
    ASSERT_NE(p, nullptr);
    DWORD64 taban = 0;
    // The unwinder uses this lookup to walk x64 frames. It also reports the image base it found,
    // which must be the mapping's own base and not that of another module.
    EXPECT_NE(RtlLookupFunctionEntry(reinterpret_cast<DWORD64>(p), &taban, nullptr), nullptr);
    EXPECT_EQ(taban, reinterpret_cast<DWORD64>(a.yuklenen->taban()));
    // Starts as a value that is not null, so the variable holds no accidental match; the check
    // itself is on the null return value.
    PVOID baslik = reinterpret_cast<PVOID>(1);
    EXPECT_EQ(RtlPcToFileHeader(p, &baslik), nullptr);
    HMODULE h = nullptr;
    // The first flag makes the call treat the pointer as an address inside a module and not as a
    // name. The second keeps the reference count as it is, so a lookup that did succeed would
    // leave nothing to release.
    EXPECT_FALSE(
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<LPCWSTR>(p), &h));
    wchar_t ad[MAX_PATH];
    EXPECT_EQ(GetModuleFileNameW(static_cast<HMODULE>(a.yuklenen->taban()), ad, MAX_PATH), 0u);
}

TEST_F(BellekModul, GirisFalseDonerseYuklenmez) {
    // The sample library's entry point reads this variable and returns FALSE when it is set, which
    // stands for a DLL that refuses to start.
    SetEnvironmentVariableW(L"TK_ORNEK_REDDET", L"1");
    auto y = bellek::yukle(ornek.data(), ornek.size());
    // Removed right after the load and before any check, because the environment belongs to the
    // whole process and later loads of the same image would be refused too.
    SetEnvironmentVariableW(L"TK_ORNEK_REDDET", nullptr);
    EXPECT_FALSE(y.yuklenen);
    EXPECT_EQ(y.hata, "DllMain returned FALSE");
    // A refused load must leave nothing behind that stops the next one from succeeding with the
    // same bytes.
    auto z = bellek::yukle(ornek.data(), ornek.size());
    EXPECT_TRUE(z.yuklenen) << z.hata;
}

// ---- The loader layer -------------------------------------------------------------------------

// Every test starts with no loader library to be found on disk (a name nothing answers to) and
// the carried copy of the build, and leaves it that way.
class Yukleyici : public ::testing::Test {
   protected:
    // Must be declared before sahte: members are initialised in the order of declaration, and
    // sahte is read from this path.
    std::wstring sahteYol = exeKlasoru() + L"\\tk_sahte_yukleyici.dll";
    std::vector<unsigned char> sahte = oku(sahteYol);

    void SetUp() override {
        ASSERT_GT(sahte.size(), 1024u) << "tk_sahte_yukleyici.dll next to the tests";
        sifirla();
    }
    // The loader layer keeps its state for the whole process, not per test. It is therefore reset
    // on both sides of each test, and a test that stops early at an ASSERT still leaves a known
    // state for the next.
    void TearDown() override { sifirla(); }
    // Puts back the disk name, the carried bytes, the folder for copies and the two variables that
    // steer the fake library. A new process-wide setting used by these tests needs its reset here
    // as well.
    static void sifirla() {
        yukleyici::diskAdiForTesting(L"tk-olmayan-yukleyici");
        yukleyici::tasinanKopyaForTesting(nullptr, 0);
        // The folder is handed over as UTF-8, hence the conversion from the wide path.
        yukleyici::kopyaKlasoru(dar(kopyaKoku()));
        SetEnvironmentVariableW(L"TK_SAHTE_HRESULT", nullptr);
        SetEnvironmentVariableW(L"TK_SAHTE_SURUM", nullptr);
    }
};

struct kayit {
    // Tests pass the address of this struct where a completion handler is expected, and the fake
    // library writes the arguments it received into it. The order and types of the three fields
    // are therefore an agreement with that library and cannot be changed on this side alone.
    PCWSTR tarayici = nullptr;
    PCWSTR veri = nullptr;
    void* secenekler = nullptr;
};

TEST_F(Yukleyici, DiskteVarsaTasinanKopyaHicEslenmez) {
    // A loader beside the executable is taken first. Another WebView2Loader.dll
    // of the tests may already live there; then ours goes to a folder of its own, by full path.
    const std::wstring yanindaki = exeKlasoru() + L"\\WebView2Loader.dll";
    std::wstring yol = yanindaki;
    const bool yanindaVar = GetFileAttributesW(yanindaki.c_str()) != INVALID_FILE_ATTRIBUTES;
    // A file already beside the executable is not ours to overwrite or delete, so the fake then
    // goes to a folder under the temporary path and is named in full.
    if (yanindaVar) {
        wchar_t g[MAX_PATH];
        GetTempPathW(MAX_PATH, g);
        // The result is not checked, because the folder may remain from an earlier run; the copy
        // below fails if there is really no folder.
        CreateDirectoryW((std::wstring(g) + L"tk-yukleyici-disk").c_str(), nullptr);
        yol = std::wstring(g) + L"tk-yukleyici-disk\\WebView2Loader.dll";
    }
    // The last argument FALSE allows a leftover from an interrupted run to be overwritten.
    ASSERT_TRUE(CopyFileW(sahteYol.c_str(), yol.c_str(), FALSE));
    // Null stands for the ordinary name, which is looked up beside the program. The full path is
    // needed only when the fake had to go elsewhere.
    yukleyici::diskAdiForTesting(yanindaVar ? yol.c_str() : nullptr);
    // The carried copy is made deliberately unusable. Should the layer turn to memory although the
    // disk has a library, the attempt would fail and be counted, and both are checked below.
    static const unsigned char bozuk[] = {'M', 'Z', 0};
    yukleyici::tasinanKopyaForTesting(bozuk, sizeof bozuk);
    SetEnvironmentVariableW(L"TK_SAHTE_SURUM", L"123.4.5.6");

    auto s = yukleyici::GetInstalledVersion();
    EXPECT_EQ(s.surum, "123.4.5.6");
    EXPECT_EQ(s.hata, "");
    EXPECT_TRUE(yukleyici::calismaZamaniYeniMi());
    kayit k;
    // Its address serves as an options pointer. The value behind it plays no part; the layer only
    // has to hand the address on.
    int secenek = 0;
    auto o = yukleyici::CreateCoreWebView2EnvironmentWithOptions(nullptr, L"C:\\veri", &secenek, &k);
    // The fake library's own result must reach the caller unchanged, with an empty error text
    // beside it.
    EXPECT_EQ(o.hresult, 0x0007ABCD);
    EXPECT_EQ(o.hata, "");
    EXPECT_STREQ(k.veri, L"C:\\veri");
    EXPECT_EQ(yukleyici::bellekDenemeSayisiForTesting(), 0);
    EXPECT_NE(GetModuleHandleW(yol.c_str()), nullptr) << "loaded from disk";

    yukleyici::diskAdiForTesting(L"tk-olmayan-yukleyici");  // lets go of the file
    // Windows refuses to delete a DLL file that is still mapped, so a successful delete also shows
    // that the library was released.
    EXPECT_TRUE(DeleteFileW(yol.c_str()));
}

struct surumDurumu {
    // Hexadecimal digits without a 0x prefix, passed to the fake library through the environment
    // as the result it should return.
    const wchar_t* hresult;
    const wchar_t* surum;  // null: the library hands out a null text
    const char* beklenenSurum;
    const char* beklenenHata;
};

// Two outcomes leave the error text empty without giving a version: success without text, and the
// codes 80070002 and 800F0002, which count as "no runtime installed". Anything else nonzero is an
// error with the code in the message. That includes 1, which is formally a success code, so the
// test is for exactly 0 and not for a nonnegative value.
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

// Asks the version question once per row through whichever source the caller has set up. It relies
// on the answer being fetched anew at each call even though the library stays loaded. The
// variables of the last row remain set afterwards, which matters to callers that go on asking.
void surumTablosu(const char* yol) {
    for (const auto& d : surumDurumlari) {
        SetEnvironmentVariableW(L"TK_SAHTE_HRESULT", d.hresult);
        // A null value removes the variable, and the fake library then hands out a null text. That
        // is a different case from the row with an empty string.
        SetEnvironmentVariableW(L"TK_SAHTE_SURUM", d.surum);
        auto s = yukleyici::GetInstalledVersion();
        EXPECT_EQ(s.surum, d.beklenenSurum) << yol << " " << d.beklenenSurum;
        EXPECT_EQ(s.hata, d.beklenenHata) << yol;
    }
}

// Runs the same table over both sources, so a difference in how the two paths treat a code or a
// text shows up as a failing row.
TEST_F(Yukleyici, SurumSorusununYanitlariDisktenVeBellektenAyni) {
    yukleyici::diskAdiForTesting(sahteYol.c_str());
    surumTablosu("disk");
    EXPECT_EQ(yukleyici::bellekDenemeSayisiForTesting(), 0);

    // The disk is tried first, so the name must become one that is not found before the carried
    // copy can be reached at all.
    yukleyici::diskAdiForTesting(L"tk-olmayan-yukleyici");
    yukleyici::tasinanKopyaForTesting(sahte.data(), sahte.size());
    surumTablosu("memory");
    // Eleven questions went through memory but the image was mapped once, so the mapping is kept
    // between calls.
    EXPECT_EQ(yukleyici::bellekDenemeSayisiForTesting(), 1);
}

TEST_F(Yukleyici, OrtamCagrisiDegismedenGecer) {
    yukleyici::tasinanKopyaForTesting(sahte.data(), sahte.size());
    kayit k;
    // Starts as a non-null text. Finding null afterwards proves that the library wrote the null
    // argument here, rather than the field having been left alone.
    k.tarayici = L"dolu";
    int secenek = 0;
    auto o = yukleyici::CreateCoreWebView2EnvironmentWithOptions(nullptr, L"C:\\Kullanıcı\\wv2", &secenek, &k);
    EXPECT_EQ(o.hresult, 0x0007ABCD);
    EXPECT_EQ(o.hata, "");
    EXPECT_EQ(k.tarayici, nullptr);
    // The letter outside ASCII shows that the path is passed on as wide text, without a detour
    // through a narrow code page.
    EXPECT_STREQ(k.veri, L"C:\\Kullanıcı\\wv2");
    EXPECT_EQ(k.secenekler, &secenek);
}

// The limit lies between major versions 99 and 100. These two rows also separate a numeric
// comparison from a textual one, in which "99" would sort after "100". The last two rows pair a
// good version text with a failing result: the text must not count then.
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

// The leading digits are read up to the first other character: "12a3" gives 12 and "0100.1" gives
// 100. Text that does not start with a digit gives 0, which ranks below every real version. A
// number too large for the type stays at its maximum instead of wrapping round to a small value.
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

// Follows the error text when both sources fail. The first half names the disk step that failed in
// this very call, while the second half repeats the remembered outcome of the single mapping
// attempt.
TEST_F(Yukleyici, TasinanKopyaEslenemezseHerCagriKendiDiskHatasiylaBildirir) {
    unsigned char bozuk[256] = {'P', 'K', 3, 4};  // long enough for the header checks to read it
    yukleyici::tasinanKopyaForTesting(bozuk, sizeof bozuk);
    // The ending is the same for each call below, because the mapping is not tried again and its
    // error is kept.
    const std::string bellekte = " -- or from memory: bad DOS signature: not an MZ image";
    const std::string onEk = "Unable to load WebView2Loader.dll from disk: ";

    yukleyici::diskAdiForTesting(L"tk-yok-bir");
    auto s1 = yukleyici::GetInstalledVersion();
    EXPECT_EQ(s1.surum, "");
    // A bare name is looked for in the program's own folder only, and the error says where.
    const std::string burada = dar(exeKlasoru()) + "\\";
    // rfind with start position 0 can match at the beginning only, so a result of 0 is a prefix
    // test. The wording of the system's message after the colon is left unchecked because it
    // depends on the language.
    EXPECT_EQ(s1.hata.rfind(onEk + "LoadLibraryExW(" + burada + "tk-yok-bir): ", 0), 0u) << s1.hata;
    EXPECT_EQ(s1.hata.substr(s1.hata.size() - bellekte.size()), bellekte) << s1.hata;

    // Changing the name between calls shows that the disk half of the error belongs to the current
    // call and is not stored from the first one.
    yukleyici::diskAdiForTesting(L"tk-yok-iki");
    auto o1 = yukleyici::CreateCoreWebView2EnvironmentWithOptions(nullptr, nullptr, nullptr, nullptr);
    // The result is 0 although the call never reached a library. Callers therefore have to look at
    // the error text before they trust the result code.
    EXPECT_EQ(o1.hresult, 0);
    EXPECT_EQ(o1.hata.rfind(onEk + "LoadLibraryExW(" + burada + "tk-yok-iki): ", 0), 0u) << o1.hata;
    // 126 is the Windows code for a module that was not found.
    EXPECT_NE(o1.hata.find("(error 126)" + bellekte), std::string::npos) << o1.hata;

    // A library that loads but lacks the export: the disk error names the export.
    wchar_t sistem[MAX_PATH];
    GetSystemDirectoryW(sistem, MAX_PATH);
    const std::wstring kernel32 = std::wstring(sistem) + L"\\kernel32.dll";
    // A real system library given by its full path: it loads without trouble, so the failure moves
    // on from loading to looking up the export.
    yukleyici::diskAdiForTesting(kernel32.c_str());
    auto s2 = yukleyici::GetInstalledVersion();
    EXPECT_EQ(s2.hata.rfind(onEk + "GetProcAddress(GetAvailableCoreWebView2BrowserVersionString): ", 0), 0u) << s2.hata;
    EXPECT_EQ(s2.hata.substr(s2.hata.size() - bellekte.size()), bellekte);
    auto o2 = yukleyici::CreateCoreWebView2EnvironmentWithOptions(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(o2.hresult, 0);
    EXPECT_EQ(o2.hata.rfind(onEk + "GetProcAddress(CreateCoreWebView2EnvironmentWithOptions): ", 0), 0u) << o2.hata;
    // When no version can be obtained, the runtime counts as not new enough and the question does
    // not raise an error of its own.
    EXPECT_FALSE(yukleyici::calismaZamaniYeniMi());

    EXPECT_EQ(yukleyici::bellekDenemeSayisiForTesting(), 1) << "the mapping is tried once per process";
}

// Threads that all need the carried copy at once share one mapping attempt and one outcome.
// The first use from eight threads let go at the same moment; their answers.
std::vector<yukleyici::surumYaniti> sekizIpliktenSor() {
    // The vector gets its full size before any thread starts and is not resized later, since each
    // thread holds a reference to one element. Every thread writes its own element, so no lock is
    // needed.
    std::vector<yukleyici::surumYaniti> yanitlar(8);
    std::vector<std::thread> iplikler;
    // A starting gate: the threads spin on it until it opens. Without it, the first thread could
    // finish its call before the last one had been created, and nothing would overlap.
    std::atomic<bool> basla{false};
    for (auto& y : yanitlar)
        iplikler.emplace_back([&y, &basla] {
            while (!basla) std::this_thread::yield();
            y = yukleyici::GetInstalledVersion();
        });
    basla = true;
    // Joining completes every write to the answers before they are handed back to the caller.
    for (auto& i : iplikler) i.join();
    return yanitlar;
}

TEST_F(Yukleyici, AyniAndaSoranIpliklerTekEslemePaylasir) {
    // Covers both outcomes of the shared attempt: with damaged bytes all threads must report the
    // same failure, with good ones all must get the version. A thread that saw a half-finished
    // state would give a third kind of answer.
    for (bool bozukMu : {true, false}) {
        unsigned char bozuk[256] = {'P', 'K'};
        if (bozukMu)
            yukleyici::tasinanKopyaForTesting(bozuk, sizeof bozuk);
        else
            yukleyici::tasinanKopyaForTesting(sahte.data(), sahte.size());
        SetEnvironmentVariableW(L"TK_SAHTE_SURUM", L"120.1.2.3");
        const std::vector<yukleyici::surumYaniti> yanitlar = sekizIpliktenSor();
        // Setting new carried bytes starts this count again, which is why 1 is expected in both
        // rounds and not 2 in the second.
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
    // This image maps and runs, as the mapper tests show, but has neither of the WebView2 entry
    // points. The failure therefore arises at the export lookup and not during mapping.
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
    // Two different exports were missed in one mapping. A missing export does not cause another
    // attempt.
    EXPECT_EQ(yukleyici::bellekDenemeSayisiForTesting(), 1);
}

// ---- Images only the system loader can serve -------------------------------------------------

// The TLS directory of a module the system loaded (its addresses are already relocated).
IMAGE_TLS_DIRECTORY tlsDizini(const void* taban) {
    // Works on a module as it lies in memory, where a relative address can simply be added to the
    // base. In raw file bytes the same addition would point to the wrong place, because sections
    // have other offsets there.
    auto* b = static_cast<const unsigned char*>(taban);
    LONG k;
    std::memcpy(&k, b + offsetof(IMAGE_DOS_HEADER, e_lfanew), sizeof k);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(b + k);
    const auto& d = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_TLS];
    IMAGE_TLS_DIRECTORY t{};
    // An image without a TLS directory gives back a structure of zeros; callers recognise this by
    // a null AddressOfIndex.
    if (d.Size) std::memcpy(&t, b + d.VirtualAddress, sizeof t);
    return t;
}

// This thread's block of static thread-local data at a TLS index. The thread's TLS array is what
// the compilers' own access code reads at gs:[0x58]; only the tests look at it.
unsigned char* tlsBlogu(ULONG indeks) {
#if defined(_MSC_VER)
    auto** dizi = reinterpret_cast<unsigned char**>(__readgsqword(0x58));
#else
    unsigned char** dizi;
    asm("movq %%gs:0x58, %0" : "=r"(dizi));
#endif
    // Null when the thread has no TLS array. The index has to come from the TLS directory of a
    // loaded module, and the block belongs to the calling thread, so each thread must ask for
    // itself.
    return dizi ? dizi[indeks] : nullptr;
}

TEST(SistemGerekir, YalnizSisteminVerebilecegiGoruntulerEslenmez) {
    std::vector<unsigned char> ornek = oku(exeKlasoru() + L"\\tk_ornek.dll");
    std::vector<unsigned char> adresSoran = ornek;
    // RtlPcToFileHeader has 17 characters and the name it replaces has 19, so two NULs fill the
    // gap. The length is given explicitly because the constructor would otherwise stop at the
    // first NUL and the sizes would differ.
    metniDegistir(adresSoran, "GetCurrentProcessId", std::string("RtlPcToFileHeader\0\0", 19));
    // The last field does two jobs: it is the exact error text, and whether it is empty says if
    // the image is expected to map.
    const struct {
        const char* ad;
        std::vector<unsigned char> v;
        const char* beklenen;  // "": mapped
    } durumlar[] = {
        {"C runtime start-up code", oku(exeKlasoru() + L"\\tk_sahte_tlsli.dll"),
         "the image has static thread-local data (8 bytes per thread), which only the system loader can give a "
         "slot of its own"},
        {"imports RtlPcToFileHeader", adresSoran,
         "the image imports RtlPcToFileHeader, which knows only modules the system loader loaded"},
        {"TLS callback only", ornek, ""},
        {"no start-up code", oku(exeKlasoru() + L"\\tk_sahte_yukleyici.dll"), ""},
    };
    for (const auto& d : durumlar) {
        ASSERT_GT(d.v.size(), 1024u) << d.ad;
        auto y = bellek::yukle(d.v.data(), d.v.size());
        EXPECT_EQ(y.hata, d.beklenen) << d.ad;
        // The flag must be set exactly for the images that were refused here. The loader layer has
        // another way of loading for those, so a plainly damaged image must not be confused with
        // them.
        EXPECT_EQ(y.sistemGerekir, *d.beklenen != '\0') << d.ad;
        EXPECT_EQ(y.yuklenen == nullptr, *d.beklenen != '\0') << d.ad;
    }
}

// Shows that the real library belongs to the images the mapper turns down. It is the reason why
// the per-user copy exists as a second way of loading.
TEST(SistemGerekir, MicrosoftunYukleyicisiBellektenEslenmez) {
    const std::wstring yol = ortakYukleyici();
    ORTAK_YOKSA_ATLA(yol);
    std::vector<unsigned char> v = oku(yol);
    auto y = bellek::yukle(v.data(), v.size());
    EXPECT_FALSE(y.yuklenen);
    EXPECT_TRUE(y.sistemGerekir);
    EXPECT_EQ(y.hata.find("the image has static thread-local data (8 bytes per thread)"), 0u) << y.hata;
}

FILETIME yazmaZamani(const std::wstring& yol) {
    // Zeroed first, so a file that cannot be queried gives a time of zero and not leftover stack
    // contents.
    WIN32_FILE_ATTRIBUTE_DATA a{};
    GetFileAttributesExW(yol.c_str(), GetFileExInfoStandard, &a);
    return a.ftLastWriteTime;
}

bool ayniZaman(FILETIME a, FILETIME b) {
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

// <root>\<64 hex digits>\WebView2Loader.dll
bool kopyaYoluMu(const std::wstring& yol) {
    // The total length is compared first, which keeps the later comparisons and iterators inside
    // the string. The 64 characters in between must be digits or lower-case a to f; upper case is
    // refused, so the folder name has one spelling only.
    const std::wstring kok = kopyaKoku() + L"\\";
    const std::wstring son = L"\\WebView2Loader.dll";
    if (yol.size() != kok.size() + 64 + son.size() || yol.compare(0, kok.size(), kok) != 0 ||
        yol.compare(yol.size() - son.size(), son.size(), son) != 0)
        return false;
    return std::all_of(yol.begin() + static_cast<std::ptrdiff_t>(kok.size()),
                       yol.begin() + static_cast<std::ptrdiff_t>(kok.size() + 64),
                       [](wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f'); });
}

// A carried copy with static thread-local data is written once under the user's folder, in a
// folder of its own content, and loaded by the system from there; a copy changed on disk is put
// right before it is loaded.
TEST_F(Yukleyici, TlsliKopyaKullaniciKlasorundenSistemceYuklenir) {
    std::vector<unsigned char> tlsli = oku(exeKlasoru() + L"\\tk_sahte_tlsli.dll");
    ASSERT_GT(tlsli.size(), 1024u);
    yukleyici::tasinanKopyaForTesting(tlsli.data(), tlsli.size());
    surumTablosu("system-loaded copy");
    // The table leaves its last row's failing result in the environment. Without this line the
    // calls further down would report an error.
    SetEnvironmentVariableW(L"TK_SAHTE_HRESULT", nullptr);
    const std::wstring yol = yukleyici::tasinanKopyaYoluForTesting();
    EXPECT_TRUE(kopyaYoluMu(yol)) << dar(yol);
    // The file on disk must be byte for byte the carried library.
    EXPECT_EQ(oku(yol), tlsli);
    EXPECT_NE(GetModuleHandleW(yol.c_str()), nullptr) << "the system knows the module";
    EXPECT_EQ(yukleyici::bellekDenemeSayisiForTesting(), 1);

    // Only this user may touch the folder. Wine keeps no access list that a program sets (it
    // makes one up from the file's mode), so there the rule cannot be read back.
    if (GetProcAddress(GetModuleHandleW(L"ntdll"), "wine_get_version")) {
        std::printf("[   NOTE   ] access list of the copy's folder not checked: Wine does not keep it\n");
    } else {
        const std::wstring klasor = yol.substr(0, yol.find_last_of(L'\\'));
        DWORD n = 0;
        // The first call only asks for the needed size and is expected to fail, so its result is
        // not looked at; the real read follows with a buffer of that size.
        GetFileSecurityW(klasor.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &n);
        std::vector<unsigned char> sd(n ? n : 1);
        ASSERT_TRUE(GetFileSecurityW(klasor.c_str(), DACL_SECURITY_INFORMATION, sd.data(), n, &n));
        wchar_t* sddl = nullptr;
        ASSERT_TRUE(ConvertSecurityDescriptorToStringSecurityDescriptorW(sd.data(), SDDL_REVISION_1,
                                                                         DACL_SECURITY_INFORMATION, &sddl, nullptr));
        // The text is copied before the system's buffer is freed.
        const std::wstring metin = sddl;
        LocalFree(sddl);
        // D:P means an access list that takes nothing over from the parent folder. The entry
        // allows full access (FA) and is passed on to files and subfolders (OICI); the user's
        // identifier differs per machine, so only its beginning is compared.
        EXPECT_EQ(metin.rfind(L"D:P(A;OICI;FA;;;S-1-5-", 0), 0u) << dar(metin);
        // Each entry of the list opens one bracket, so a count of 1 shows that nobody else was
        // given access beside the one checked above.
        EXPECT_EQ(std::count(metin.begin(), metin.end(), L'('), 1) << dar(metin);
    }

    // The next load (as in the next process) finds the copy right and does not write it again.
    const FILETIME once = yazmaZamani(yol);
    // The pause makes sure that a rewrite would get a visibly later time. Without it, two writes
    // close together could carry the same stamp and the comparison would prove nothing.
    Sleep(20);
    // Setting the same bytes again drops the loaded module and the remembered outcome, which puts
    // the layer in the position of a newly started process.
    yukleyici::tasinanKopyaForTesting(tlsli.data(), tlsli.size());
    EXPECT_EQ(GetModuleHandleW(yol.c_str()), nullptr) << "reset lets go of the module";
    EXPECT_EQ(yukleyici::GetInstalledVersion().hata, "");
    EXPECT_EQ(yukleyici::tasinanKopyaYoluForTesting(), yol);
    EXPECT_TRUE(ayniZaman(yazmaZamani(yol), once));

    // Changed on disk: the carried bytes are written again before anything is loaded.
    yukleyici::tasinanKopyaForTesting(tlsli.data(), tlsli.size());
    // The replacement is itself a valid library and not garbage. The system would load it
    // willingly, so only comparing the content can reveal the change.
    std::vector<unsigned char> baska = oku(exeKlasoru() + L"\\tk_sahte_yukleyici.dll");
    {
        // The surrounding block closes the stream before the next step, so the bytes are on disk
        // and the file is no longer held open when it is read and replaced.
        std::ofstream f(yol.c_str(), std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(baska.data()), static_cast<std::streamsize>(baska.size()));
    }
    // Makes sure the file really was changed; otherwise the restored content below would show
    // nothing.
    ASSERT_EQ(oku(yol), baska);
    SetEnvironmentVariableW(L"TK_SAHTE_SURUM", L"120.1.2.3");
    auto s = yukleyici::GetInstalledVersion();
    EXPECT_EQ(s.surum, "120.1.2.3");
    EXPECT_EQ(s.hata, "");
    // The carried content is back, so the answer above came after the file had been put right.
    EXPECT_EQ(oku(yol), tlsli);

    // Other bytes (another build of the program) get a folder of their own.
    std::vector<unsigned char> ikinci = tlsli;
    // Changes the case of a single letter in the text of the DOS stub. The library works as before
    // but its content is different, and the content is what the folder name follows.
    metniDegistir(ikinci, "This program", "This Program");
    yukleyici::tasinanKopyaForTesting(ikinci.data(), ikinci.size());
    EXPECT_EQ(yukleyici::GetInstalledVersion().hata, "");
    const std::wstring ikinciYol = yukleyici::tasinanKopyaYoluForTesting();
    EXPECT_TRUE(kopyaYoluMu(ikinciYol)) << dar(ikinciYol);
    EXPECT_NE(ikinciYol, yol);
    EXPECT_EQ(oku(ikinciYol), ikinci);
    // Writing the second copy must leave the first alone, since a program of the other build may
    // be using it.
    EXPECT_EQ(oku(yol), tlsli);
}

TEST_F(Yukleyici, KlasorVerilmediyseSistemKopyasiHataylaBiter) {
    std::vector<unsigned char> tlsli = oku(exeKlasoru() + L"\\tk_sahte_tlsli.dll");
    yukleyici::kopyaKlasoru("");
    yukleyici::tasinanKopyaForTesting(tlsli.data(), tlsli.size());
    auto s = yukleyici::GetInstalledVersion();
    EXPECT_EQ(s.surum, "");
    // The message joins three reasons: the disk failure in front, then why the image could not be
    // mapped from memory, and last why loading it through the system failed. Each part must
    // survive when another is added.
    EXPECT_NE(s.hata.find(" -- or from memory: the image has static thread-local data (8 bytes per thread), "
                          "which only the system loader can give a slot of its own; loading it through the "
                          "system failed: no folder was given for its copy"),
              std::string::npos)
        << s.hata;
    EXPECT_FALSE(yukleyici::calismaZamaniYeniMi());
    // The path is empty as long as no copy has been loaded.
    EXPECT_EQ(yukleyici::tasinanKopyaYoluForTesting(), L"");
}

// ---- Where a loader library may come from ------------------------------------------------------

// A fresh empty folder under the temporary folder.
std::wstring bosKlasor(const wchar_t* ad) {
    wchar_t g[MAX_PATH];
    GetTempPathW(MAX_PATH, g);
    const std::wstring yol = std::wstring(g) + ad;
    // Clears what an interrupted earlier run may have left, so each test starts from a folder with
    // known contents. This form of remove_all throws when something cannot be deleted, for example
    // a library still in use.
    std::filesystem::remove_all(std::filesystem::path(yol));
    CreateDirectoryW(yol.c_str(), nullptr);
    return yol;
}

// The lines the planted library wrote into its record (its own path at each load).
std::vector<std::wstring> dikiliKaydi(const std::wstring& kayit) {
    // A missing record reads as empty and gives no lines, which is exactly the result for a
    // library that was not loaded.
    std::vector<unsigned char> b = oku(kayit);
    // The record holds raw UTF-16 units. The division turns bytes into characters and drops an odd
    // byte at the end.
    std::wstring metin(reinterpret_cast<const wchar_t*>(b.data()), b.size() / sizeof(wchar_t));
    std::vector<std::wstring> satirlar;
    // Each round takes the text up to the next line feed and continues behind it: "ab\ncd\n" gives
    // "ab" and "cd", and the final line feed adds no empty line. A last line without a line feed
    // is taken up to the end of the text.
    for (std::size_t i = 0, j; i < metin.size(); i = j + 1) {
        j = metin.find(L'\n', i);
        if (j == std::wstring::npos) j = metin.size();
        satirlar.push_back(metin.substr(i, j - i));
    }
    return satirlar;
}

// A library that records where it was loaded from lies as WebView2Loader.dll in the current
// folder and in a folder of PATH; the program's own folder has none. Neither is ever loaded: the
// carried copy answers.
TEST_F(Yukleyici, CalismaKlasoruVePathtekiYukleyiciAlinmaz) {
    const std::wstring program = bosKlasor(L"tk-dikili-program");
    const std::wstring calisma = bosKlasor(L"tk-dikili-calisma");
    const std::wstring yolda = bosKlasor(L"tk-dikili-path");
    const std::wstring dikili = exeKlasoru() + L"\\tk_dikili.dll";
    for (const std::wstring& k : {calisma, yolda})
        ASSERT_TRUE(CopyFileW(dikili.c_str(), (k + L"\\WebView2Loader.dll").c_str(), FALSE));
    // The record lies next to the program folder and not inside it, so the folder that is searched
    // stays empty.
    const std::wstring kayitYolu = program + L".kayit";
    DeleteFileW(kayitYolu.c_str());
    SetEnvironmentVariableW(L"TK_DIKILI_KAYIT", kayitYolu.c_str());
    wchar_t eskiCalisma[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, eskiCalisma);
    // 32768 characters hold the longest value a Windows environment variable can have, including
    // its closing NUL. The next line trims the buffer to the length actually returned.
    std::vector<wchar_t> eskiPath(32768);
    eskiPath.resize(GetEnvironmentVariableW(L"PATH", eskiPath.data(), 32768));
    const std::wstring eskiPathMetni(eskiPath.begin(), eskiPath.end());
    ASSERT_TRUE(SetCurrentDirectoryW(calisma.c_str()));
    // The planted folder goes in front of the old value, so a search along PATH would meet it
    // before anything else.
    SetEnvironmentVariableW(L"PATH", (yolda + L";" + eskiPathMetni).c_str());

    // The search is pointed at the empty folder. The real program folder might contain a loader
    // library and would then answer before the question of this test arises.
    yukleyici::programKlasoruForTesting(program.c_str());
    yukleyici::diskAdiForTesting(nullptr);  // the name the product looks for
    yukleyici::tasinanKopyaForTesting(sahte.data(), sahte.size());
    SetEnvironmentVariableW(L"TK_SAHTE_SURUM", L"131.0.1.2");
    auto s = yukleyici::GetInstalledVersion();
    kayit k;
    auto o = yukleyici::CreateCoreWebView2EnvironmentWithOptions(nullptr, nullptr, nullptr, &k);

    // The current folder, PATH and the loader settings belong to the process, so they are put back
    // before the checks. The answers were already stored in s and o above.
    SetCurrentDirectoryW(eskiCalisma);
    SetEnvironmentVariableW(L"PATH", eskiPathMetni.c_str());
    SetEnvironmentVariableW(L"TK_DIKILI_KAYIT", nullptr);
    yukleyici::programKlasoruForTesting(nullptr);
    yukleyici::diskAdiForTesting(L"tk-olmayan-yukleyici");

    EXPECT_EQ(s.surum, "131.0.1.2") << s.hata;
    EXPECT_EQ(o.hresult, 0x0007ABCD) << o.hata;
    EXPECT_EQ(yukleyici::bellekDenemeSayisiForTesting(), 1) << "the carried copy answered";
    // Neither planted file may still be loaded. The record below covers the remaining case, a
    // library that was loaded and released again.
    for (const std::wstring& k : {calisma, yolda})
        EXPECT_EQ(GetModuleHandleW((k + L"\\WebView2Loader.dll").c_str()), nullptr) << dar(k);
    // Each recorded line becomes a failure of its own that names the path, so the message shows
    // which of the two folders was used.
    for (const std::wstring& satir : dikiliKaydi(kayitYolu)) ADD_FAILURE() << "loaded: " << dar(satir);
}

// One beside the program is taken, by its full path, and the carried copy is never mapped.
TEST_F(Yukleyici, ProgramKlasorundekiYukleyiciAlinir) {
    const std::wstring program = bosKlasor(L"tk-yanindaki-program");
    const std::wstring yol = program + L"\\WebView2Loader.dll";
    // The fake is stored under the real library's name, because the search below uses the ordinary
    // name and not one set for the tests.
    ASSERT_TRUE(CopyFileW(sahteYol.c_str(), yol.c_str(), FALSE));
    yukleyici::programKlasoruForTesting(program.c_str());
    yukleyici::diskAdiForTesting(nullptr);
    SetEnvironmentVariableW(L"TK_SAHTE_SURUM", L"132.0.0.1");
    auto s = yukleyici::GetInstalledVersion();
    EXPECT_EQ(s.surum, "132.0.0.1") << s.hata;
    EXPECT_NE(GetModuleHandleW(yol.c_str()), nullptr);
    // The carried bytes are still those of the build here, so a count of 0 is what tells that the
    // disk was used.
    EXPECT_EQ(yukleyici::bellekDenemeSayisiForTesting(), 0);
    yukleyici::programKlasoruForTesting(nullptr);
    // Changing the name releases the library, which has to happen before its file can be deleted
    // in the next line.
    yukleyici::diskAdiForTesting(L"tk-olmayan-yukleyici");
    EXPECT_TRUE(DeleteFileW(yol.c_str()));
}

// Folder links of the tests. Wine has no Windows links but follows the system's own, which it
// reports as reparse points; those are made (and swapped, by one rename) by the system's ln and mv.
using unixCalistir = int (*)(char* const argv[], int bekle);
using unixAdi = char* (*)(const wchar_t*);

// Wine's ntdll exports this function and the one of Windows does not, so its presence tells the
// two apart.
bool wineMi() { return GetProcAddress(GetModuleHandleW(L"ntdll"), "wine_get_version") != nullptr; }

std::string unixYolu(const std::wstring& yol) {
    auto ad = reinterpret_cast<unixAdi>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
    // The returned text is allocated on the process heap and has to be freed by the caller, so it
    // is copied first. Where the function does not exist the result is an empty string.
    char* u = ad ? ad(yol.c_str()) : nullptr;
    std::string s = u ? u : "";
    if (u) HeapFree(GetProcessHeap(), 0, u);
    return s;
}

bool unixKomut(std::vector<std::string> argv) {
    // Runs a command of the host system and counts it as successful only when its exit status is
    // 0. The last argument of the call makes it wait, so the effect is in place on return. Without
    // this export the answer is false.
    auto calistir = reinterpret_cast<unixCalistir>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll"), "__wine_unix_spawnvp")));
    if (!calistir) return false;
    std::vector<char*> a;
    // The pointers look into the strings of argv, which is this function's own copy and must stay
    // unchanged until the call has returned. The list ends with a null pointer, as the exec family
    // of functions expects.
    for (auto& s : argv) a.push_back(s.data());
    a.push_back(nullptr);
    return calistir(a.data(), 1) == 0;
}

// The link bag, pointing to hedef, made anew.
bool klasorBagi(const std::wstring& bag, const std::wstring& hedef) {
    // With -f an existing link is replaced. With -n a link to a folder is treated as the link
    // itself; otherwise the new one would be created inside the folder it points to.
    if (wineMi()) return unixKomut({"ln", "-sfn", unixYolu(hedef), unixYolu(bag)});
    // Removing a folder link takes away the link and leaves its target alone. It fails when there
    // is none yet, which does not matter here.
    RemoveDirectoryW(bag.c_str());
    // Windows lets an ordinary user create links only under certain settings, so false is an
    // expected answer that the caller turns into a skipped test.
    return CreateSymbolicLinkW(bag.c_str(), hedef.c_str(),
                               SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) != 0;
}

// The link bag now points to hedef: under Wine one rename of a second link over it.
bool bagiCevir(const std::wstring& bag, const std::wstring& hedef) {
    if (!wineMi()) return klasorBagi(bag, hedef);
    const std::wstring yeni = bag + L".yeni";
    // With -T the link's name is the target of the rename itself; without it mv would move the new
    // link into the folder behind the old one. A rename replaces the link in one step, so there is
    // no moment without a link.
    return klasorBagi(yeni, hedef) && unixKomut({"mv", "-T", unixYolu(yeni), unixYolu(bag)});
}

// Held outside the test because the hook is a plain function pointer and cannot capture anything.
// They have to be set before the hook is installed.
std::wstring cevrilecekBag, cevrilecekHedef;
int cevirmeSayisi = 0;
// Counts successful flips only, so the test can tell a refused copy from a hook that did not run
// or could not change the link.
void yuklemedenOnceCevir(const std::wstring&) {
    if (bagiCevir(cevrilecekBag, cevrilecekHedef)) ++cevirmeSayisi;
}

// The per-user copy's folder is a link. Steady, it is loaded as any copy; flipped to a folder
// with another library between the check and the load, the library the system mapped is not the
// file that was checked: it is let go of at once and the copy is refused.
TEST_F(Yukleyici, KopyaKlasoruBagiCevrilinceBaskaDosyaYuklenmez) {
    std::vector<unsigned char> tlsli = oku(exeKlasoru() + L"\\tk_sahte_tlsli.dll");
    ASSERT_GT(tlsli.size(), 1024u);
    const std::wstring kok = bosKlasor(L"tk-yukleyici-bag");
    yukleyici::kopyaKlasoru(dar(kok));
    // The copy's own folder name, from a first load that writes it.
    yukleyici::tasinanKopyaForTesting(tlsli.data(), tlsli.size());
    ASSERT_EQ(yukleyici::GetInstalledVersion().hata, "");
    const std::wstring yol = yukleyici::tasinanKopyaYoluForTesting();
    // The folder is named after the content, so its name is learned from this first load and not
    // computed in the test.
    const std::wstring klasor = yol.substr(0, yol.find_last_of(L'\\'));
    // Releases the loaded library; its folder could not be renamed while the file is in use.
    yukleyici::tasinanKopyaForTesting(nullptr, 0);
    const std::wstring iyi = kok + L"\\iyi", kotu = kok + L"\\kotu";
    // The real folder moves to another name so that a link can take its place under the name the
    // layer will look for.
    ASSERT_TRUE(MoveFileW(klasor.c_str(), iyi.c_str()));
    CreateDirectoryW(kotu.c_str(), nullptr);
    ASSERT_TRUE(
        CopyFileW((exeKlasoru() + L"\\tk_dikili.dll").c_str(), (kotu + L"\\WebView2Loader.dll").c_str(), FALSE));
    // The steps so far need no link, so the skip comes only when creating one has failed.
    if (!klasorBagi(klasor, iyi)) GTEST_SKIP() << "skipped: this system lets this user make no folder link";
    ASSERT_NE(GetFileAttributesW(klasor.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT, 0u) << "a link";

    yukleyici::tasinanKopyaForTesting(tlsli.data(), tlsli.size());
    SetEnvironmentVariableW(L"TK_SAHTE_SURUM", L"133.0.0.1");
    auto s = yukleyici::GetInstalledVersion();
    // The steady case comes first. If it failed, the refusal further down might be due to the link
    // as such and not to the flip.
    EXPECT_EQ(s.surum, "133.0.0.1") << s.hata;
    // The path reported is the one through the link, not the folder behind it.
    EXPECT_EQ(yukleyici::tasinanKopyaYoluForTesting(), yol);

    cevrilecekBag = klasor;
    cevrilecekHedef = kotu;
    cevirmeSayisi = 0;
    // Drops the library loaded in the steady case. Otherwise the next question would be answered
    // from it and the hook would have no load to step into.
    yukleyici::tasinanKopyaForTesting(tlsli.data(), tlsli.size());
    // Called after the copy on disk has been checked and before the system loads it, the one
    // moment in which the flip matters.
    yukleyici::yuklemeOncesiForTesting(&yuklemedenOnceCevir);
    auto t = yukleyici::GetInstalledVersion();
    yukleyici::yuklemeOncesiForTesting(nullptr);
    EXPECT_EQ(cevirmeSayisi, 1);
    EXPECT_EQ(t.surum, "");
    EXPECT_NE(t.hata.find("loading it through the system failed: the library the system loaded from " + dar(yol) +
                          " is not the file that was checked"),
              std::string::npos)
        << t.hata;
    // A refused copy leaves no path, and the following checks show that it leaves no loaded module
    // and no export address either. A caller could otherwise go on to use the library that was
    // refused.
    EXPECT_EQ(yukleyici::tasinanKopyaYoluForTesting(), L"");
    EXPECT_EQ(GetModuleHandleW(yol.c_str()), nullptr) << "let go of";
    EXPECT_EQ(GetModuleHandleW((kotu + L"\\WebView2Loader.dll").c_str()), nullptr) << "let go of";
    EXPECT_EQ(yukleyici::tasinanYordamForTesting("GetAvailableCoreWebView2BrowserVersionString"), nullptr);

    // Lets go of the library and gives the folder setting back before the tree is deleted.
    yukleyici::tasinanKopyaForTesting(nullptr, 0);
    yukleyici::kopyaKlasoru(dar(kopyaKoku()));
    if (wineMi()) unixKomut({"rm", "-rf", unixYolu(kok)});
}

// An export of a module the system loaded, as the type the caller names.
template <typename T>
T disaAktarim(HMODULE m, const char* ad) {
    // The counterpart of yordam for modules loaded by the system. It records no failure, so the
    // callers check the pointers they get.
    return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(m, ad)));
}

using surumYordami = HRESULT(STDAPICALLTYPE*)(PCWSTR, LPWSTR*);
using karsilastirYordami = HRESULT(STDAPICALLTYPE*)(PCWSTR, PCWSTR, int*);
using ortamYordami = HRESULT(STDAPICALLTYPE*)(PCWSTR, PCWSTR, void*, void*);

// An environment-completed handler that counts its calls.
struct sayanIsleyici {
    // Laid out by hand as a COM object: a table of functions in the order QueryInterface, AddRef,
    // Release, Invoke. The order is fixed by the binary interface, so an entry must not be moved.
    struct tablo {
        HRESULT(STDMETHODCALLTYPE* qi)(sayanIsleyici*, REFIID, void**);
        ULONG(STDMETHODCALLTYPE* ekle)(sayanIsleyici*);
        ULONG(STDMETHODCALLTYPE* birak)(sayanIsleyici*);
        HRESULT(STDMETHODCALLTYPE* cagir)(sayanIsleyici*, HRESULT, void*);
    };
    // Accepts any interface identifier and gives back the object itself. There is just one
    // interface here, so nothing has to be told apart.
    static HRESULT STDMETHODCALLTYPE qi(sayanIsleyici* b, REFIID, void** c) {
        *c = b;
        return S_OK;
    }
    // Fixed numbers instead of a real count: the objects live on the stack of the test, so a
    // release must not delete them.
    static ULONG STDMETHODCALLTYPE ekle(sayanIsleyici*) { return 2; }
    static ULONG STDMETHODCALLTYPE birak(sayanIsleyici*) { return 1; }
    static HRESULT STDMETHODCALLTYPE cagir(sayanIsleyici* b, HRESULT hr, void*) {
        ++b->sayi;
        b->sonuc = hr;
        return S_OK;
    }
    static inline tablo t{qi, ekle, birak, cagir};
    // Has to stay the first data member, because a COM caller takes the first pointer of the
    // object as its function table. The table itself is static and takes no room in the object.
    tablo* vt = &t;
    int sayi = 0;
    HRESULT sonuc = 0;
};

// Microsoft's file, carried and loaded through the per-user copy, answers exactly what the same
// file answers when loaded directly.
TEST_F(Yukleyici, MicrosoftunYukleyicisiTasinincaDogrudanYuklenenleAyniYanitlar) {
    const std::wstring yol = ortakYukleyici();
    ORTAK_YOKSA_ATLA(yol);
    std::vector<unsigned char> v = oku(yol);
    yukleyici::tasinanKopyaForTesting(v.data(), v.size());

    // The first use comes from eight threads at once.
    const std::vector<yukleyici::surumYaniti> yanitlar = sekizIpliktenSor();
    // An empty version without an error is the expected answer here: the test is written for a
    // machine without an installed runtime.
    for (const auto& y : yanitlar) {
        EXPECT_EQ(y.surum, "");
        EXPECT_EQ(y.hata, "") << "no runtime installed is an answer";
    }
    EXPECT_EQ(yukleyici::bellekDenemeSayisiForTesting(), 1);
    EXPECT_TRUE(kopyaYoluMu(yukleyici::tasinanKopyaYoluForTesting()));

    // Same bytes but another path, so Windows loads it as a second module with its own data. The
    // two can then be asked the same questions independently.
    HMODULE dogrudan = LoadLibraryW(yol.c_str());
    ASSERT_NE(dogrudan, nullptr);
    HMODULE tasinan = GetModuleHandleW(yukleyici::tasinanKopyaYoluForTesting().c_str());
    ASSERT_NE(tasinan, nullptr);
    EXPECT_NE(tasinan, dogrudan);

    auto surumT = reinterpret_cast<surumYordami>(
        yukleyici::tasinanYordamForTesting("GetAvailableCoreWebView2BrowserVersionString"));
    auto surumD = disaAktarim<surumYordami>(dogrudan, "GetAvailableCoreWebView2BrowserVersionString");
    ASSERT_TRUE(surumT && surumD);
    LPWSTR a = nullptr, b = nullptr;
    // The result codes are compared with each other and not with a fixed value, so the test
    // follows whatever the library itself answers.
    EXPECT_EQ(surumT(nullptr, &a), surumD(nullptr, &b));
    EXPECT_EQ(a == nullptr, b == nullptr);
    // The text is allocated by the library for the caller, who frees it with CoTaskMemFree; a null
    // pointer is allowed there.
    CoTaskMemFree(a);
    CoTaskMemFree(b);

    auto karsT = reinterpret_cast<karsilastirYordami>(yukleyici::tasinanYordamForTesting("CompareBrowserVersions"));
    auto karsD = disaAktarim<karsilastirYordami>(dogrudan, "CompareBrowserVersions");
    ASSERT_TRUE(karsT && karsD);
    // Ordinary pairs stand beside malformed ones: missing or extra parts, a suffix, a sign, a
    // leading space, an empty text and a number too large for 32 bits. What counts is that both
    // copies agree, even on input they reject.
    const wchar_t* ciftler[][2] = {
        {L"120.0.2210.91", L"120.0.2210.91"},
        {L"120.0.2210.91", L"121.0.2277.83"},
        {L"100.0.1185.29", L"99.0.1150.36"},
        {L"1.2.3.4", L"1.2.3.5"},
        {L"1.2", L"1.2.0.0"},
        {L"120.0.2210.91 beta", L"120.0.2210.91"},
        {L"120.0.2210.91", L"120.0.2210.91 dev"},
        {L"x", L"1.0.0.0"},
        {L"", L"1.0.0.0"},
        {L"1..2.3", L"1.2.3.4"},
        {L"1.2.3.4.5", L"1.2.3.4"},
        {L"99999999999.0.0.0", L"1.0.0.0"},
        {L"-1.0.0.0", L"1.0.0.0"},
        {L"1.2.3.4", L"1.2.3"},
        {L" 1.2.3.4", L"1.2.3.4"},
    };
    int farkli = 0;
    for (const auto& c : ciftler) {
        // Both start with the same value, which is not a usual comparison result. If a call fails
        // without writing, the two still match.
        int rT = 7, rD = 7;
        const HRESULT hT = karsT(c[0], c[1], &rT);
        const HRESULT hD = karsD(c[0], c[1], &rD);
        EXPECT_EQ(hT, hD) << dar(c[0]) << " / " << dar(c[1]);
        EXPECT_EQ(rT, rD) << dar(c[0]) << " / " << dar(c[1]);
        // Counts the pairs that were compared successfully and found different. Without this
        // count, two libraries that rejected everything would look equal and pass.
        farkli += hD == S_OK && rD != 0;
    }
    EXPECT_GT(farkli, 0) << "the pairs must include real comparisons";

    // Creating an environment expects COM to be initialised on the calling thread; the matching
    // CoUninitialize comes after the last such call.
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    auto ortamT =
        reinterpret_cast<ortamYordami>(yukleyici::tasinanYordamForTesting("CreateCoreWebView2EnvironmentWithOptions"));
    auto ortamD = disaAktarim<ortamYordami>(dogrudan, "CreateCoreWebView2EnvironmentWithOptions");
    ASSERT_TRUE(ortamT && ortamD);
    // One handler for each library, so that the number of calls and the last result can be
    // compared separately.
    sayanIsleyici iT, iD;
    const HRESULT hT = ortamT(nullptr, L"C:\\tk-veri", nullptr, &iT);
    const HRESULT hD = ortamD(nullptr, L"C:\\tk-veri", nullptr, &iD);
    EXPECT_EQ(hT, hD);
    // Failure codes have the top bit set and are negative as signed numbers.
    EXPECT_LT(hT, 0) << "no runtime: environment creation fails";
    EXPECT_EQ(iT.sayi, iD.sayi);
    EXPECT_EQ(iT.sonuc, iD.sonuc);
    // The third call goes through the loader layer. Its handler can be used again, since its
    // counts have already been compared.
    auto o = yukleyici::CreateCoreWebView2EnvironmentWithOptions(nullptr, L"C:\\tk-veri", nullptr, &iT);
    EXPECT_EQ(o.hresult, hD);
    EXPECT_EQ(o.hata, "");
    CoUninitialize();
    FreeLibrary(dogrudan);
}

// Microsoft's file keeps its thread-local data in a slot of its own, in threads that existed before
// it was loaded as well as in later ones, and never touches the executable's.
TEST_F(Yukleyici, MicrosoftunYukleyicisiKendiTlsDilimindeCalisir) {
    const std::wstring yol = ortakYukleyici();
    ORTAK_YOKSA_ATLA(yol);
    std::vector<unsigned char> v = oku(yol);

    // The executable has static thread-local data too, and its slot is the one that a wrongly
    // placed module would write to.
    const IMAGE_TLS_DIRECTORY exeTls = tlsDizini(GetModuleHandleW(nullptr));
    ASSERT_NE(exeTls.AddressOfIndex, 0u);
    // The directory holds the address of a variable, and the system loader stores the assigned
    // index in that variable. It has to be read from there and cannot be taken from the file.
    const ULONG exeIndeks = *reinterpret_cast<const ULONG*>(exeTls.AddressOfIndex);
    const std::size_t exeBoy = exeTls.EndAddressOfRawData - exeTls.StartAddressOfRawData;
    // The seed below is 8 bytes long and must fit into the executable's block.
    ASSERT_GE(exeBoy, 8u);
    // Microsoft's block starts as 00000000 00000080 and its code changes it; in the executable's
    // slot these bytes would be changed the same way.
    const unsigned char tohum[8] = {0, 0, 0, 0, 0, 0, 0, 0x80};
    // Both helpers act on the block of the thread that calls them. A thread that wants to check
    // its own slot has to seed it itself first.
    const auto tohumla = [&] { std::memcpy(tlsBlogu(exeIndeks), tohum, sizeof tohum); };
    const auto dokunulmadi = [&] { return std::memcmp(tlsBlogu(exeIndeks), tohum, sizeof tohum) == 0; };

    struct ipGozu {
        unsigned char* blok = nullptr;
        // A copy of the module's block as this thread first saw it, kept because the module's own
        // code changes the block later.
        std::vector<unsigned char> ilk;
        yukleyici::surumYaniti yanit;
        bool exeTemiz = false;
    };
    // Atomic because the test thread writes it while the observing thread already exists. sablon
    // needs no such care: it is filled before the event is set and read only after the wait.
    std::atomic<ULONG> indeks{0};
    std::vector<unsigned char> sablon;
    // A manual-reset event: once set it stays set, so the early thread and the one started later
    // both get past it.
    HANDLE yuklendi = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // The order matters. The slot is seeded first, the wait lasts until the index and the template
    // are known, and the block is copied before GetInstalledVersion runs the module's code on it.
    // The executable's slot is compared last, when that code has had its chance to touch it.
    const auto gozle = [&](ipGozu& g) {
        tohumla();
        WaitForSingleObject(yuklendi, INFINITE);
        g.blok = tlsBlogu(indeks);
        if (g.blok) g.ilk.assign(g.blok, g.blok + sablon.size());
        g.yanit = yukleyici::GetInstalledVersion();
        g.exeTemiz = dokunulmadi();
    };

    ipGozu once, ana, sonra;
    // The early thread stays alive until the later one has looked: a block is freed with its
    // thread, and the next thread's block may then take the same address.
    HANDLE sonrakiBakti = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread onceki([&] {
        gozle(once);
        WaitForSingleObject(sonrakiBakti, INFINITE);
    });
    // Lets the early thread go and waits for it however the test ends.
    struct birak {
        HANDLE olay, bakti;
        std::thread& ip;
        // Every ASSERT below can leave the test early. Destroying a thread object that can still
        // be joined ends the process, so both events are set first, which frees the thread from
        // either wait, and then it is joined. On the normal path it has been joined already and
        // only the handles remain to be closed.
        ~birak() {
            SetEvent(olay);
            SetEvent(bakti);
            if (ip.joinable()) ip.join();
            CloseHandle(olay);
            CloseHandle(bakti);
        }
    } bekleyen{yuklendi, sonrakiBakti, onceki};
    yukleyici::tasinanKopyaForTesting(v.data(), v.size());
    tohumla();
    // The thread running the test does the loading, so its own slot is the first that could be
    // damaged; it was seeded just before.
    ASSERT_EQ(yukleyici::GetInstalledVersion().hata, "");
    EXPECT_TRUE(dokunulmadi()) << "the executable's slot of the loading thread";

    HMODULE m = nullptr;
    ASSERT_TRUE(
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<LPCWSTR>(yukleyici::tasinanYordamForTesting("CompareBrowserVersions")), &m))
        << "the system knows the module";
    wchar_t ad[MAX_PATH];
    // The path is written into the buffer while the arguments are evaluated, before the
    // constructor reads it, and the return value gives its length.
    EXPECT_EQ(std::wstring(ad, GetModuleFileNameW(m, ad, MAX_PATH)), yukleyici::tasinanKopyaYoluForTesting());
    const IMAGE_TLS_DIRECTORY tls = tlsDizini(m);
    ASSERT_NE(tls.AddressOfIndex, 0u);
    indeks = *reinterpret_cast<const ULONG*>(tls.AddressOfIndex);
    // The basic requirement: the module was given an index different from the executable's.
    EXPECT_NE(indeks.load(), exeIndeks);
    const auto* bas = reinterpret_cast<const unsigned char*>(tls.StartAddressOfRawData);
    // The initial contents of each thread's block, taken from the loaded module. Threads are
    // compared with this and not with bytes written down in the test.
    sablon.assign(bas, bas + (tls.EndAddressOfRawData - tls.StartAddressOfRawData));
    ASSERT_EQ(sablon.size(), 8u);
    ASSERT_TRUE(tlsBlogu(indeks) != nullptr);

    // Set only now, when the index and the template are ready for the waiting thread to read.
    SetEvent(yuklendi);
    std::thread sonraki([&] { gozle(sonra); });
    sonraki.join();
    SetEvent(sonrakiBakti);
    onceki.join();
    // The block of the test's own thread is not compared with the template, as the load above has
    // already run the module's code on it; only its address is used.
    ana.blok = tlsBlogu(indeks);

    for (const ipGozu* g : {&once, &sonra}) {
        const char* hangi = g == &once ? "thread started before the load" : "thread started after the load";
        ASSERT_NE(g->blok, nullptr) << hangi;
        EXPECT_EQ(g->ilk, sablon) << hangi << ": its block starts as the template";
        EXPECT_EQ(g->yanit.hata, "") << hangi;
        EXPECT_TRUE(g->exeTemiz) << hangi << ": the executable's slot";
    }
    // Three different addresses show that each thread has a block of its own, including the one
    // that existed before the library was loaded.
    EXPECT_NE(once.blok, sonra.blok);
    EXPECT_NE(once.blok, ana.blok);
    EXPECT_NE(sonra.blok, ana.blok);
}

// ---- The stand-in loader the default build carries ------------------------------------------

#if TK_YEDEK_TASINIR
constexpr const wchar_t* istemci = L"Software\\Microsoft\\EdgeUpdate\\Clients\\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}";

// Writes (or with null removes) the per-user "pv" value, and removes what it created at the end.
class YedekKayit : public Yukleyici {
   protected:
    // Remembers whether the key was there before the test, so that the clean-up does not delete
    // data the test did not create.
    bool edgeUpdateVardi = false;
    void SetUp() override {
        // The reset of the base fixture comes first here and last in TearDown, so the registry
        // handling lies inside it.
        Yukleyici::SetUp();
        HKEY a;
        edgeUpdateVardi =
            RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\EdgeUpdate", 0, KEY_READ, &a) == ERROR_SUCCESS;
        if (edgeUpdateVardi) RegCloseKey(a);
    }
    void TearDown() override {
        // If the key existed before, only the value goes and the rest of the tree stays; otherwise
        // the whole tree came from the test and is removed.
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
    EXPECT_EQ(yukleyici::tasinanKopyaYoluForTesting(), L"") << "the stand-in is mapped from memory";
    auto o = yukleyici::CreateCoreWebView2EnvironmentWithOptions(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(o.hresult, static_cast<long>(HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED)));
    EXPECT_EQ(o.hata, "");
    // The value changed for each row and the answers followed, all with a single mapping. The
    // registry is therefore read at each question.
    EXPECT_EQ(yukleyici::bellekDenemeSayisiForTesting(), 1);
}

// A value written without its closing NUL is read to its stored length only.
TEST_F(YedekKayit, SonlandirilmamisDegerOkunur) {
    // An array of five characters without a NUL. Written with its exact size of 10 bytes, it
    // leaves the stored value without an end mark, so a reader that relied on one could run past
    // it.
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
    // The test deletes this whole tree at its end, so it does not start on a machine where the
    // tree already holds something.
    if (vardi) {
        RegCloseKey(a);
        GTEST_SKIP() << "this machine has per-machine EdgeUpdate data; not touched";
    }
    const auto yaz = [&](const wchar_t* d) {
        return RegSetKeyValueW(HKEY_LOCAL_MACHINE, makine.c_str(), L"pv", REG_SZ, d,
                               static_cast<DWORD>((std::wcslen(d) + 1) * sizeof(wchar_t)));
    };
    ASSERT_EQ(yaz(L"121.0.2277.83"), ERROR_SUCCESS);
    // With no per-user value, the answer can come only from the per-machine one.
    pv(nullptr);
    EXPECT_EQ(yukleyici::GetInstalledVersion().surum, "121.0.2277.83");
    ASSERT_EQ(yaz(L"0.0.0.0"), ERROR_SUCCESS);
    // The per-machine record now says "not installed" while the user's record has a version, so
    // the search has to go on and not stop at the first value it finds.
    pv(L"119.0.2151.97");
    EXPECT_EQ(yukleyici::GetInstalledVersion().surum, "119.0.2151.97");
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\WOW6432Node\\Microsoft\\EdgeUpdate");
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\WOW6432Node\\Microsoft\\EdgeUpdate");
    pv(nullptr);
    // With both records gone, the version is empty again, so no earlier answer has been kept.
    EXPECT_EQ(yukleyici::GetInstalledVersion().surum, "");
}

// Maps the build's own carried bytes and calls the exports directly, without the loader layer in
// between. This reaches functions and arguments that the layer does not pass on.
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
        // The rows that fail expect this 7 to be still there: on bad input the result must not be
        // written.
        int r = 7;
        EXPECT_EQ(karsilastir(d.a, d.b, &r), d.hr) << (d.a ? "" : "null");
        EXPECT_EQ(r, d.sonuc);
    }
    // Environment creation is refused at once and the handler is never touched.
    unsigned char isleyici[64];
    // A recognisable pattern in place of a real handler. A call through it would crash and a write
    // would change the pattern, which is compared after both attempts.
    std::memset(isleyici, 0xA5, sizeof isleyici);
    auto ortam = yordam<HRESULT(STDAPICALLTYPE*)(void*)>(*y.yuklenen, "CreateCoreWebView2Environment");
    EXPECT_EQ(ortam(isleyici), HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED));
    auto ortam2 = yordam<HRESULT(STDAPICALLTYPE*)(PCWSTR, PCWSTR, void*, void*)>(
        *y.yuklenen, "CreateCoreWebView2EnvironmentWithOptions");
    EXPECT_EQ(ortam2(nullptr, nullptr, nullptr, isleyici), HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED));
    for (unsigned char c : isleyici) ASSERT_EQ(c, 0xA5);

    auto surum =
        yordam<HRESULT(STDAPICALLTYPE*)(PCWSTR, LPWSTR*)>(*y.yuklenen, "GetAvailableCoreWebView2BrowserVersionString");
    // A null place for the answer must be reported with a code and not written to.
    EXPECT_EQ(surum(nullptr, nullptr), E_POINTER);
    // Starts as a non-null value, so the null found afterwards was written by the call. A caller
    // that frees the text after a failure then frees nothing.
    LPWSTR t = reinterpret_cast<LPWSTR>(1);
    EXPECT_EQ(surum(L"C:\\sabit", &t), HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED));
    EXPECT_EQ(t, nullptr);
}
#endif

}  // namespace
