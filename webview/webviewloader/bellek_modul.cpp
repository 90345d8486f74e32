// In-memory PE mapper. Every offset read from the image is checked against the bytes given (while
// parsing the file) or against SizeOfImage (once mapped) before it is used, so a damaged image
// ends in an error text, never in a read outside the buffer.
#include "webview/webviewloader/bellek_modul.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace tk::webview::bellek {

#if defined(_M_X64) || defined(__x86_64__)
constexpr WORD beklenenMakine = IMAGE_FILE_MACHINE_AMD64;
constexpr WORD beklenenSihir = IMAGE_NT_OPTIONAL_HDR64_MAGIC;
#elif defined(_M_IX86) || defined(__i386__)
constexpr WORD beklenenMakine = IMAGE_FILE_MACHINE_I386;
constexpr WORD beklenenSihir = IMAGE_NT_OPTIONAL_HDR32_MAGIC;
#else
#error "the in-memory mapper knows x64 and x86 images only"
#endif

using girisYordami = BOOL(WINAPI*)(HINSTANCE, DWORD, LPVOID);

namespace {

std::string onaltilik(unsigned long long v) {
    char b[32];
    std::snprintf(b, sizeof b, "0x%llX", v);
    return b;
}

// Where the validated headers of a mapped image are; only used after yukle checked them.
const IMAGE_NT_HEADERS* ntBasligi(const unsigned char* taban) {
    LONG konum;
    std::memcpy(&konum, taban + offsetof(IMAGE_DOS_HEADER, e_lfanew), sizeof konum);
    return reinterpret_cast<const IMAGE_NT_HEADERS*>(taban + konum);
}

struct dizinBilgisi {
    DWORD rva = 0;
    DWORD boy = 0;
};

dizinBilgisi dizin(const unsigned char* taban, int sira) {
    const IMAGE_NT_HEADERS* nt = ntBasligi(taban);
    if (static_cast<DWORD>(sira) >= nt->OptionalHeader.NumberOfRvaAndSizes) return {};
    const IMAGE_DATA_DIRECTORY& d = nt->OptionalHeader.DataDirectory[sira];
    return {d.VirtualAddress, d.Size};
}

bool icinde(std::size_t boy, std::size_t konum, std::size_t uzunluk) { return konum <= boy && uzunluk <= boy - konum; }

// A NUL-terminated text at rva inside the mapped image, or null when it runs past the end.
const char* metin(const unsigned char* taban, std::size_t boy, std::size_t rva) {
    if (rva >= boy) return nullptr;
    if (!std::memchr(taban + rva, 0, boy - rva)) return nullptr;
    return reinterpret_cast<const char*>(taban + rva);
}

DWORD koruma(DWORD ozellik) {
    const bool calis = ozellik & IMAGE_SCN_MEM_EXECUTE;
    const bool oku = ozellik & IMAGE_SCN_MEM_READ;
    const bool yaz = ozellik & IMAGE_SCN_MEM_WRITE;
    DWORD p;
    // There are no write-only pages: a writable section is also readable.
    if (calis)
        p = yaz ? PAGE_EXECUTE_READWRITE : oku ? PAGE_EXECUTE_READ : PAGE_EXECUTE;
    else
        p = yaz ? PAGE_READWRITE : oku ? PAGE_READONLY : PAGE_NOACCESS;
    if (ozellik & IMAGE_SCN_MEM_NOT_CACHED) p |= PAGE_NOCACHE;
    return p;
}

// The TLS callbacks of a mapped image, in table order. The table and every callback must lie
// inside the image; anything else is an error (null result with hata filled in).
bool tlsGeriCagirmalari(const unsigned char* taban, std::size_t boy, std::vector<PIMAGE_TLS_CALLBACK>& cikti,
                        std::string& hata) {
    dizinBilgisi d = dizin(taban, IMAGE_DIRECTORY_ENTRY_TLS);
    if (d.boy == 0) return true;
    if (!icinde(boy, d.rva, sizeof(IMAGE_TLS_DIRECTORY))) {
        hata = "bad image: TLS directory lies outside the image";
        return false;
    }
    IMAGE_TLS_DIRECTORY tls;
    std::memcpy(&tls, taban + d.rva, sizeof tls);
    const auto bas = reinterpret_cast<std::uintptr_t>(taban);
    std::uintptr_t va = static_cast<std::uintptr_t>(tls.AddressOfCallBacks);
    if (va == 0) return true;
    for (;; va += sizeof(std::uintptr_t)) {
        if (va < bas || !icinde(boy, va - bas, sizeof(std::uintptr_t))) {
            hata = "bad image: TLS callback table lies outside the image";
            return false;
        }
        std::uintptr_t geri;
        std::memcpy(&geri, taban + (va - bas), sizeof geri);
        if (geri == 0) return true;
        if (geri < bas || geri - bas >= boy) {
            hata = "bad image: TLS callback " + onaltilik(geri) + " lies outside the image";
            return false;
        }
        cikti.push_back(reinterpret_cast<PIMAGE_TLS_CALLBACK>(geri));
    }
}

// Adds the load distance to one address of width T in the image; false when it lies outside.
template <class T>
bool kaydir(unsigned char* taban, std::size_t boy, std::size_t hedef, std::uintptr_t fark) {
    if (!icinde(boy, hedef, sizeof(T))) return false;
    T v;
    std::memcpy(&v, taban + hedef, sizeof v);
    v += static_cast<T>(fark);
    std::memcpy(taban + hedef, &v, sizeof v);
    return true;
}

}  // namespace

// Does the mapping; a friend of modul so that a half-built module cleans up after itself.
struct yukleyiciIc {
    static std::unique_ptr<modul> yeni() { return std::unique_ptr<modul>(new modul()); }
    static std::string yukle(modul& m, const unsigned char* veri, std::size_t boy);
    static std::string sistemGerekcesi(modul& m);
    static bool sistemGerekir(const modul& m) { return m.sistemGerekir_; }
    static std::string yerlestir(modul& m, const unsigned char* veri, std::size_t boy, const IMAGE_NT_HEADERS& nt,
                                 const IMAGE_SECTION_HEADER* bolumler);
    static std::string tasi(modul& m, std::uintptr_t fark);
    static std::string ithalEt(modul& m);
    static void koru(modul& m);
};

std::string yukleyiciIc::yukle(modul& m, const unsigned char* veri, std::size_t boy) {
    if (veri == nullptr || boy < sizeof(IMAGE_DOS_HEADER))
        return "truncated image: " + std::to_string(boy) + " bytes cannot hold a DOS header";
    IMAGE_DOS_HEADER dos;
    std::memcpy(&dos, veri, sizeof dos);
    if (dos.e_magic != IMAGE_DOS_SIGNATURE) return "bad DOS signature: not an MZ image";
    if (dos.e_lfanew < 0 ||
        !icinde(boy, static_cast<std::size_t>(dos.e_lfanew), sizeof(DWORD) + sizeof(IMAGE_FILE_HEADER)))
        return "truncated image: the NT headers lie past the end of the bytes";
    const std::size_t ntKonum = static_cast<std::size_t>(dos.e_lfanew);
    DWORD imza;
    std::memcpy(&imza, veri + ntKonum, sizeof imza);
    if (imza != IMAGE_NT_SIGNATURE) return "bad NT signature: not a PE image";
    IMAGE_FILE_HEADER dosyaBasligi;
    std::memcpy(&dosyaBasligi, veri + ntKonum + sizeof(DWORD), sizeof dosyaBasligi);
    if (dosyaBasligi.Machine != beklenenMakine)
        return "wrong machine: the image is for " + onaltilik(dosyaBasligi.Machine) + ", this process needs " +
               onaltilik(beklenenMakine);
    if (dosyaBasligi.SizeOfOptionalHeader < offsetof(IMAGE_OPTIONAL_HEADER, DataDirectory))
        return "bad image: optional header too small";
    const std::size_t bolumKonum =
        ntKonum + sizeof(DWORD) + sizeof(IMAGE_FILE_HEADER) + dosyaBasligi.SizeOfOptionalHeader;
    if (!icinde(boy, ntKonum, sizeof(IMAGE_NT_HEADERS)) ||
        !icinde(boy, bolumKonum, std::size_t{dosyaBasligi.NumberOfSections} * sizeof(IMAGE_SECTION_HEADER)))
        return "truncated image: the headers run past the end of the bytes";
    IMAGE_NT_HEADERS nt;
    std::memcpy(&nt, veri + ntKonum, sizeof nt);
    if (nt.OptionalHeader.Magic != beklenenSihir)
        return "wrong machine: optional header magic " + onaltilik(nt.OptionalHeader.Magic) +
               " does not fit this process";
    if (!(dosyaBasligi.Characteristics & IMAGE_FILE_DLL)) return "bad image: not a DLL";
    if (dosyaBasligi.SizeOfOptionalHeader <
        offsetof(IMAGE_OPTIONAL_HEADER, DataDirectory) +
            std::size_t{nt.OptionalHeader.NumberOfRvaAndSizes} * sizeof(IMAGE_DATA_DIRECTORY))
        return "bad image: data directories run past the optional header";
    const auto& oh = nt.OptionalHeader;
    if (oh.SizeOfImage == 0 || oh.SectionAlignment == 0 || oh.SizeOfHeaders > oh.SizeOfImage ||
        bolumKonum + std::size_t{dosyaBasligi.NumberOfSections} * sizeof(IMAGE_SECTION_HEADER) > oh.SizeOfHeaders)
        return "bad image: inconsistent header sizes";
    if (oh.SizeOfHeaders > boy) return "truncated image: the headers run past the end of the bytes";
    if (oh.AddressOfEntryPoint >= oh.SizeOfImage) return "bad image: entry point lies outside the image";
    for (int i = 0; i < static_cast<int>(oh.NumberOfRvaAndSizes) && i < IMAGE_NUMBEROF_DIRECTORY_ENTRIES; ++i) {
        const auto& d = oh.DataDirectory[i];
        if (i == IMAGE_DIRECTORY_ENTRY_SECURITY) continue;  // a file offset, not mapped
        if (d.Size != 0 && !icinde(oh.SizeOfImage, d.VirtualAddress, d.Size))
            return "bad image: data directory " + std::to_string(i) + " lies outside the image";
    }

    const auto* bolumler = reinterpret_cast<const IMAGE_SECTION_HEADER*>(veri + bolumKonum);
    for (WORD i = 0; i < dosyaBasligi.NumberOfSections; ++i) {
        IMAGE_SECTION_HEADER b;
        std::memcpy(&b, bolumler + i, sizeof b);
        char ad[IMAGE_SIZEOF_SHORT_NAME + 1] = {};
        std::memcpy(ad, b.Name, IMAGE_SIZEOF_SHORT_NAME);
        if (b.SizeOfRawData != 0 && !icinde(boy, b.PointerToRawData, b.SizeOfRawData))
            return std::string("truncated image: section ") + ad + " runs past the end of the bytes";
        const std::size_t kapsam = b.Misc.VirtualSize ? b.Misc.VirtualSize : b.SizeOfRawData;
        if (!icinde(oh.SizeOfImage, b.VirtualAddress, kapsam))
            return std::string("bad image: section ") + ad + " lies outside SizeOfImage";
    }
    return yerlestir(m, veri, boy, nt, bolumler);
}

std::string yukleyiciIc::yerlestir(modul& m, const unsigned char* veri, std::size_t, const IMAGE_NT_HEADERS& nt,
                                   const IMAGE_SECTION_HEADER* bolumler) {
    const auto& oh = nt.OptionalHeader;
    const auto tercih = static_cast<std::uintptr_t>(oh.ImageBase);
    void* yer = VirtualAlloc(reinterpret_cast<void*>(tercih), oh.SizeOfImage, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!yer) {
        const DWORD rb = oh.NumberOfRvaAndSizes > IMAGE_DIRECTORY_ENTRY_BASERELOC
                             ? oh.DataDirectory[IMAGE_DIRECTORY_ENTRY_BASERELOC].Size
                             : 0;
        if ((nt.FileHeader.Characteristics & IMAGE_FILE_RELOCS_STRIPPED) || rb == 0)
            return "the preferred base " + onaltilik(tercih) + " is taken and the image has no relocations";
        yer = VirtualAlloc(nullptr, oh.SizeOfImage, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    }
    if (!yer) return "out of memory: " + std::to_string(oh.SizeOfImage) + " bytes could not be reserved";
    m.taban_ = static_cast<unsigned char*>(yer);
    m.boy_ = oh.SizeOfImage;

    std::memcpy(m.taban_, veri, oh.SizeOfHeaders);
    for (WORD i = 0; i < nt.FileHeader.NumberOfSections; ++i) {
        IMAGE_SECTION_HEADER b;
        std::memcpy(&b, bolumler + i, sizeof b);
        // The raw size is rounded up to the file alignment; never copy more than the section's
        // place in the image holds.
        std::size_t kopya = b.SizeOfRawData;
        if (b.Misc.VirtualSize != 0 && kopya > b.Misc.VirtualSize) kopya = b.Misc.VirtualSize;
        if (kopya > m.boy_ - b.VirtualAddress) kopya = m.boy_ - b.VirtualAddress;
        if (kopya) std::memcpy(m.taban_ + b.VirtualAddress, veri + b.PointerToRawData, kopya);
    }
    // Code that reads its own headers sees where it really is.
    auto* yeniNt = const_cast<IMAGE_NT_HEADERS*>(ntBasligi(m.taban_));
    yeniNt->OptionalHeader.ImageBase = reinterpret_cast<std::uintptr_t>(m.taban_);

    // Refused before anything of the image runs or is bound.
    if (std::string h = sistemGerekcesi(m); !h.empty()) {
        m.sistemGerekir_ = true;
        return h;
    }
    if (std::string h = tasi(m, reinterpret_cast<std::uintptr_t>(m.taban_) - tercih); !h.empty()) return h;
    if (std::string h = ithalEt(m); !h.empty()) return h;
    koru(m);

#if defined(_WIN64)
    // Without its unwind data registered, an exception thrown inside the module (C++ or SEH)
    // finds no handler and ends the process.
    dizinBilgisi ist = dizin(m.taban_, IMAGE_DIRECTORY_ENTRY_EXCEPTION);
    if (ist.boy >= sizeof(RUNTIME_FUNCTION)) {
        auto* tablo = reinterpret_cast<PRUNTIME_FUNCTION>(m.taban_ + ist.rva);
        if (!RtlAddFunctionTable(tablo, static_cast<DWORD>(ist.boy / sizeof(RUNTIME_FUNCTION)),
                                 reinterpret_cast<DWORD64>(m.taban_)))
            return "the module's unwind data could not be registered";
        m.islevTablosu_ = tablo;
    }
#endif

    std::vector<PIMAGE_TLS_CALLBACK> geriler;
    std::string hata;
    if (!tlsGeriCagirmalari(m.taban_, m.boy_, geriler, hata)) return hata;
    m.tlsCagrildi_ = true;
    for (PIMAGE_TLS_CALLBACK g : geriler) g(m.taban_, DLL_PROCESS_ATTACH, nullptr);

    if (oh.AddressOfEntryPoint != 0) {
        auto giris = reinterpret_cast<girisYordami>(m.taban_ + oh.AddressOfEntryPoint);
        // Like the system loader: once the entry point has seen ATTACH it also sees DETACH, even
        // when it refused to load (the destructor sends it).
        m.girisCagrildi_ = true;
        if (!giris(reinterpret_cast<HINSTANCE>(m.taban_), DLL_PROCESS_ATTACH, nullptr)) return "DllMain returned FALSE";
    }
    return {};
}

// Why this image must be loaded by the system instead, or "" when a mapping serves it fully.
//
// Static thread-local data: code reaches it through the thread's TLS array at the index the
// system loader wrote into the image, and that array is the loader's own. Handing out an index
// and a block for every thread (those that exist already included) is only possible through the
// loader's undocumented bookkeeping; an index of our choosing could be given to the next DLL that
// is loaded, and an image left at index 0 writes into the executable's thread data.
//
// RtlPcToFileHeader: it answers from the loader's module list, which a mapped image is never in,
// so the image would get null for its own addresses. C++ exceptions of the Microsoft runtime find
// their throw information exactly this way; thrown inside a mapped image they would end the
// process instead of reaching their catch.
std::string yukleyiciIc::sistemGerekcesi(modul& m) {
    dizinBilgisi t = dizin(m.taban_, IMAGE_DIRECTORY_ENTRY_TLS);
    if (t.boy != 0) {
        if (!icinde(m.boy_, t.rva, sizeof(IMAGE_TLS_DIRECTORY)))
            return "bad image: TLS directory lies outside the image";
        IMAGE_TLS_DIRECTORY tls;
        std::memcpy(&tls, m.taban_ + t.rva, sizeof tls);
        if (tls.EndAddressOfRawData < tls.StartAddressOfRawData) return "bad image: TLS template ends before it starts";
        const unsigned long long sablon = tls.EndAddressOfRawData - tls.StartAddressOfRawData + tls.SizeOfZeroFill;
        if (sablon != 0)
            return "the image has static thread-local data (" + std::to_string(sablon) +
                   " bytes per thread), which only the system loader can give a slot of its own";
    }
    dizinBilgisi d = dizin(m.taban_, IMAGE_DIRECTORY_ENTRY_IMPORT);
    if (d.boy == 0) return {};
    for (std::size_t konum = d.rva; icinde(m.boy_, konum, sizeof(IMAGE_IMPORT_DESCRIPTOR));
         konum += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        IMAGE_IMPORT_DESCRIPTOR a;
        std::memcpy(&a, m.taban_ + konum, sizeof a);
        if (a.Name == 0) break;
        const DWORD arama = a.OriginalFirstThunk ? a.OriginalFirstThunk : a.FirstThunk;
        for (std::size_t k = arama; icinde(m.boy_, k, sizeof(IMAGE_THUNK_DATA)); k += sizeof(IMAGE_THUNK_DATA)) {
            IMAGE_THUNK_DATA g;
            std::memcpy(&g, m.taban_ + k, sizeof g);
            if (g.u1.AddressOfData == 0) break;
            if (IMAGE_SNAP_BY_ORDINAL(g.u1.Ordinal)) continue;
            const char* ad = metin(m.taban_, m.boy_, static_cast<std::size_t>(g.u1.AddressOfData) + sizeof(WORD));
            if (ad && std::strcmp(ad, "RtlPcToFileHeader") == 0)
                return "the image imports RtlPcToFileHeader, which knows only modules the system loader loaded";
        }
    }
    return {};
}

std::string yukleyiciIc::tasi(modul& m, std::uintptr_t fark) {
    if (fark == 0) return {};
    dizinBilgisi d = dizin(m.taban_, IMAGE_DIRECTORY_ENTRY_BASERELOC);
    std::size_t konum = 0;
    while (konum + sizeof(IMAGE_BASE_RELOCATION) <= d.boy) {
        IMAGE_BASE_RELOCATION blok;
        std::memcpy(&blok, m.taban_ + d.rva + konum, sizeof blok);
        if (blok.VirtualAddress == 0 && blok.SizeOfBlock == 0) break;
        if (blok.SizeOfBlock < sizeof blok || blok.SizeOfBlock > d.boy - konum)
            return "bad image: relocation block of " + std::to_string(blok.SizeOfBlock) + " bytes";
        const std::size_t n = (blok.SizeOfBlock - sizeof blok) / sizeof(WORD);
        const unsigned char* girdiler = m.taban_ + d.rva + konum + sizeof blok;
        for (std::size_t i = 0; i < n; ++i) {
            WORD g;
            std::memcpy(&g, girdiler + i * sizeof g, sizeof g);
            const int tur = g >> 12;
            const std::size_t hedef = std::size_t{blok.VirtualAddress} + (g & 0xFFF);
            switch (tur) {
                case IMAGE_REL_BASED_ABSOLUTE: break;
                case IMAGE_REL_BASED_HIGHLOW:
                    if (!kaydir<DWORD>(m.taban_, m.boy_, hedef, fark)) return "bad image: relocation outside the image";
                    break;
                case IMAGE_REL_BASED_DIR64:
                    if (!kaydir<ULONGLONG>(m.taban_, m.boy_, hedef, fark))
                        return "bad image: relocation outside the image";
                    break;
                default: return "bad image: unsupported relocation type " + std::to_string(tur);
            }
        }
        konum += blok.SizeOfBlock;
    }
    return {};
}

std::string yukleyiciIc::ithalEt(modul& m) {
    dizinBilgisi d = dizin(m.taban_, IMAGE_DIRECTORY_ENTRY_IMPORT);
    if (d.boy == 0) return {};
    for (std::size_t konum = d.rva;; konum += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        if (!icinde(m.boy_, konum, sizeof(IMAGE_IMPORT_DESCRIPTOR)))
            return "bad image: import table runs past the image";
        IMAGE_IMPORT_DESCRIPTOR t;
        std::memcpy(&t, m.taban_ + konum, sizeof t);
        if (t.Name == 0) break;
        const char* kutuphane = metin(m.taban_, m.boy_, t.Name);
        if (!kutuphane) return "bad image: import library name lies outside the image";
        HMODULE h = LoadLibraryA(kutuphane);
        if (!h)
            return std::string("missing import: library ") + kutuphane + " could not be loaded (error " +
                   std::to_string(GetLastError()) + ")";
        m.kutuphaneler_.push_back(h);
        const DWORD arama = t.OriginalFirstThunk ? t.OriginalFirstThunk : t.FirstThunk;
        for (std::size_t i = 0;; ++i) {
            const std::size_t aKonum = arama + i * sizeof(IMAGE_THUNK_DATA);
            const std::size_t yKonum = t.FirstThunk + i * sizeof(IMAGE_THUNK_DATA);
            if (!icinde(m.boy_, aKonum, sizeof(IMAGE_THUNK_DATA)) || !icinde(m.boy_, yKonum, sizeof(IMAGE_THUNK_DATA)))
                return std::string("bad image: import thunks of ") + kutuphane + " run past the image";
            IMAGE_THUNK_DATA a;
            std::memcpy(&a, m.taban_ + aKonum, sizeof a);
            if (a.u1.AddressOfData == 0) break;
            FARPROC f;
            if (IMAGE_SNAP_BY_ORDINAL(a.u1.Ordinal)) {
                const WORD sira = static_cast<WORD>(IMAGE_ORDINAL(a.u1.Ordinal));
                f = GetProcAddress(h, MAKEINTRESOURCEA(sira));
                if (!f) return std::string("missing import: ") + kutuphane + "!#" + std::to_string(sira);
            } else {
                const char* ad = metin(m.taban_, m.boy_, static_cast<std::size_t>(a.u1.AddressOfData) + sizeof(WORD));
                if (!ad) return std::string("bad image: an import name of ") + kutuphane + " lies outside the image";
                f = GetProcAddress(h, ad);
                if (!f) return std::string("missing import: ") + kutuphane + "!" + ad;
            }
            const auto deger = reinterpret_cast<std::uintptr_t>(f);
            std::memcpy(m.taban_ + yKonum, &deger, sizeof deger);
        }
    }
    return {};
}

void yukleyiciIc::koru(modul& m) {
    const IMAGE_NT_HEADERS* nt = ntBasligi(m.taban_);
    SYSTEM_INFO si;
    GetSystemInfo(&si);
    const std::size_t sayfa = si.dwPageSize;
    DWORD eski;
    if (nt->OptionalHeader.SectionAlignment < sayfa) {
        // Sections share pages, so no protection fits them all: the whole image stays open.
        VirtualProtect(m.taban_, m.boy_, PAGE_EXECUTE_READWRITE, &eski);
        FlushInstructionCache(GetCurrentProcess(), m.taban_, m.boy_);
        return;
    }
    const auto yukari = [](std::size_t v, std::size_t h) { return (v + h - 1) / h * h; };
    VirtualProtect(m.taban_, yukari(nt->OptionalHeader.SizeOfHeaders, sayfa), PAGE_READONLY, &eski);
    const auto* bolumler = IMAGE_FIRST_SECTION(nt);
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
        const IMAGE_SECTION_HEADER& b = bolumler[i];
        std::size_t kapsam = b.Misc.VirtualSize ? b.Misc.VirtualSize : b.SizeOfRawData;
        kapsam = yukari(kapsam, sayfa);
        if (kapsam > m.boy_ - b.VirtualAddress) kapsam = m.boy_ - b.VirtualAddress;
        if (kapsam == 0) continue;
        VirtualProtect(m.taban_ + b.VirtualAddress, kapsam, koruma(b.Characteristics), &eski);
    }
    FlushInstructionCache(GetCurrentProcess(), m.taban_, m.boy_);
}

yuklemeYaniti yukle(const void* veri, std::size_t boy) {
    std::unique_ptr<modul> m = yukleyiciIc::yeni();
    std::string hata = yukleyiciIc::yukle(*m, static_cast<const unsigned char*>(veri), boy);
    if (!hata.empty()) return {nullptr, hata, yukleyiciIc::sistemGerekir(*m)};
    return {std::move(m), {}, false};
}

modul::~modul() {
    if (!taban_) return;
    if (girisCagrildi_) {
        const IMAGE_NT_HEADERS* nt = ntBasligi(taban_);
        auto giris = reinterpret_cast<girisYordami>(taban_ + nt->OptionalHeader.AddressOfEntryPoint);
        giris(reinterpret_cast<HINSTANCE>(taban_), DLL_PROCESS_DETACH, nullptr);
    }
    if (tlsCagrildi_) {
        std::vector<PIMAGE_TLS_CALLBACK> geriler;
        std::string hata;
        if (tlsGeriCagirmalari(taban_, boy_, geriler, hata))
            for (PIMAGE_TLS_CALLBACK g : geriler) g(taban_, DLL_PROCESS_DETACH, nullptr);
    }
#if defined(_WIN64)
    if (islevTablosu_) RtlDeleteFunctionTable(static_cast<PRUNTIME_FUNCTION>(islevTablosu_));
#endif
    for (auto it = yonlenen_.rbegin(); it != yonlenen_.rend(); ++it) FreeLibrary(static_cast<HMODULE>(*it));
    for (auto it = kutuphaneler_.rbegin(); it != kutuphaneler_.rend(); ++it) FreeLibrary(static_cast<HMODULE>(*it));
    VirtualFree(taban_, 0, MEM_RELEASE);
}

void* modul::yordam(const std::string& ad, std::string* hata) const {
    const auto hatali = [&](std::string metni) -> void* {
        if (hata) *hata = std::move(metni);
        return nullptr;
    };
    dizinBilgisi d = dizin(taban_, IMAGE_DIRECTORY_ENTRY_EXPORT);
    if (d.boy < sizeof(IMAGE_EXPORT_DIRECTORY)) return hatali("the module has no export table");
    IMAGE_EXPORT_DIRECTORY ed;
    std::memcpy(&ed, taban_ + d.rva, sizeof ed);
    if (!icinde(boy_, ed.AddressOfNames, std::size_t{ed.NumberOfNames} * sizeof(DWORD)) ||
        !icinde(boy_, ed.AddressOfNameOrdinals, std::size_t{ed.NumberOfNames} * sizeof(WORD)) ||
        !icinde(boy_, ed.AddressOfFunctions, std::size_t{ed.NumberOfFunctions} * sizeof(DWORD)))
        return hatali("bad image: export table lies outside the image");
    for (DWORD i = 0; i < ed.NumberOfNames; ++i) {
        DWORD adRva;
        std::memcpy(&adRva, taban_ + ed.AddressOfNames + i * sizeof(DWORD), sizeof adRva);
        const char* bu = metin(taban_, boy_, adRva);
        if (!bu || ad != bu) continue;
        WORD sira;
        std::memcpy(&sira, taban_ + ed.AddressOfNameOrdinals + i * sizeof(WORD), sizeof sira);
        if (sira >= ed.NumberOfFunctions) return hatali("bad image: export " + ad + " has no address");
        DWORD rva;
        std::memcpy(&rva, taban_ + ed.AddressOfFunctions + std::size_t{sira} * sizeof(DWORD), sizeof rva);
        if (rva == 0 || rva >= boy_) return hatali("bad image: export " + ad + " has no address");
        if (rva < d.rva || rva >= d.rva + d.boy) return taban_ + rva;

        // A forwarder "LIBRARY.Name" or "LIBRARY.#ordinal": the export lives in another library.
        const char* yon = metin(taban_, boy_, rva);
        std::string ileti = yon ? yon : "";
        const auto nokta = ileti.rfind('.');
        if (nokta == std::string::npos || nokta == 0 || nokta + 1 == ileti.size())
            return hatali("bad image: export " + ad + " forwards to \"" + ileti + "\"");
        const std::string kutuphane = ileti.substr(0, nokta);
        const std::string hedef = ileti.substr(nokta + 1);
        HMODULE h = LoadLibraryA(kutuphane.c_str());
        if (!h) return hatali("export " + ad + " forwards to " + ileti + ", whose library could not be loaded");
        {
            std::lock_guard<std::mutex> k(yonlenenKilit_);
            yonlenen_.push_back(h);
        }
        FARPROC f;
        if (hedef[0] == '#') {
            unsigned long n = std::strtoul(hedef.c_str() + 1, nullptr, 10);
            f = n > 0 && n <= 0xFFFF ? GetProcAddress(h, MAKEINTRESOURCEA(static_cast<WORD>(n))) : nullptr;
        } else {
            f = GetProcAddress(h, hedef.c_str());
        }
        if (!f) return hatali("export " + ad + " forwards to " + ileti + ", which does not exist");
        return reinterpret_cast<void*>(f);
    }
    return hatali("no export named " + ad);
}

}  // namespace tk::webview::bellek
