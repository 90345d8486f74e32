#include <windows.h>
#include <sddl.h>
#include <algorithm>

#include "install/dosya.h"
#include "core/metin_win32.h"

namespace tk::install {

int surecNo() { return static_cast<int>(GetCurrentProcessId()); }

bool surecYasiyor(long long no) {
    if (no <= 0 || no > 0xFFFFFFFFLL) return true;  // no single process: never taken as gone
    HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(no));
    if (!h) return GetLastError() != ERROR_INVALID_PARAMETER;  // denied: it exists
    bool yasiyor = WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
    CloseHandle(h);
    return yasiyor;
}

namespace {

std::string sistemHatasi(const char* ne, DWORD kod) {
    return std::string(ne) + ": Windows hata kodu " + std::to_string(kod);
}

// True when the backup holds the current version afterwards.
bool yedekle(const std::wstring& yol) {
    std::wstring bak = yol + L".bak";
    std::wstring ara = bak + L".tmp." + core::genis(benzersizEk());
    if (CreateHardLinkW(ara.c_str(), yol.c_str(), nullptr) || CopyFileW(yol.c_str(), ara.c_str(), FALSE)) {
        // A move onto a name that already is the same file may succeed without taking the
        // source name away; whatever happened, the temporary name must not stay.
        const bool tamam =
            MoveFileExW(ara.c_str(), bak.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
        DeleteFileW(ara.c_str());
        return tamam;
    }
    return false;
}

}  // namespace

std::optional<std::string> dosyaOku(std::string_view yol) {
    std::wstring g = core::genis(yol);
    // FILE_SHARE_DELETE lets a writer rename a new version over the file while we read it.
    // A link (or any reparse point) where a file should be is opened as itself and refused: it
    // reads as a damaged file and is never followed.
    HANDLE h = CreateFileW(g.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::nullopt;
    if (BY_HANDLE_FILE_INFORMATION bilgi{};
        !GetFileInformationByHandle(h, &bilgi) || (bilgi.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        CloseHandle(h);
        return std::nullopt;
    }
    LARGE_INTEGER boy{};
    if (!GetFileSizeEx(h, &boy) || boy.QuadPart < 0 || boy.QuadPart > (1LL << 31)) {
        CloseHandle(h);
        return std::nullopt;
    }
    // Read straight into a buffer of the size the file has now. The end is confirmed with a
    // small extra read, so a file of exactly that size (the usual case) never makes the whole
    // buffer grow and be copied just to learn that nothing follows.
    std::string r(static_cast<std::size_t>(boy.QuadPart), '\0');
    std::size_t okunan = 0;
    auto oku = [h](char* hedef, std::size_t istenen, DWORD& n) {
        n = 0;
        return ReadFile(h, hedef, static_cast<DWORD>(std::min<std::size_t>(istenen, 1u << 30)), &n, nullptr) != 0;
    };
    while (okunan < r.size()) {
        DWORD n = 0;
        if (!oku(r.data() + okunan, r.size() - okunan, n)) {
            CloseHandle(h);
            return std::nullopt;
        }
        if (n == 0) break;
        okunan += n;
    }
    if (okunan < r.size()) {
        r.resize(okunan);  // the file shrank meanwhile
    } else {
        // It may have grown meanwhile: take the rest too.
        char ek[16384];
        for (;;) {
            DWORD n = 0;
            if (!oku(ek, sizeof ek, n)) {
                CloseHandle(h);
                return std::nullopt;
            }
            if (n == 0) break;
            r.append(ek, n);
        }
    }
    CloseHandle(h);
    return r;
}

std::string guvenliYaz(std::string_view yolU, std::string_view veri, Yedek yedek, Izin) {
    std::wstring yol = core::genis(yolU);
    std::wstring gecici = yol + L".tmp." + core::genis(benzersizEk());
    HANDLE h = CreateFileW(gecici.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return sistemHatasi("geçici dosya açılamadı", GetLastError());
    const char* p = veri.data();
    std::size_t kalan = veri.size();
    while (kalan) {
        DWORD n = 0;
        DWORD iste = static_cast<DWORD>(std::min<std::size_t>(kalan, 1u << 30));
        if (!WriteFile(h, p, iste, &n, nullptr) || n == 0) {
            DWORD k = GetLastError();
            CloseHandle(h);
            DeleteFileW(gecici.c_str());
            return sistemHatasi("yazılamadı", k);
        }
        p += n;
        kalan -= n;
    }
    if (!FlushFileBuffers(h)) {
        DWORD k = GetLastError();
        CloseHandle(h);
        DeleteFileW(gecici.c_str());
        return sistemHatasi("diske aktarılamadı", k);
    }
    CloseHandle(h);
    DWORD oz = GetFileAttributesW(yol.c_str());
    if (yedek == Yedek::Bak && oz != INVALID_FILE_ATTRIBUTES && !(oz & FILE_ATTRIBUTE_DIRECTORY)) yedekle(yol);
    // Another process may hold the target for a moment (a reader without delete sharing, a
    // virus scanner, a writer finishing its own rename): try again for a while. The limit is
    // time, not a number of tries: on a busy machine a hundred short sleeps ran out while a
    // second program was saving the same document.
    DWORD kod = 0;
    const ULONGLONG son = GetTickCount64() + 5000;
    for (DWORD bekle = 1;; bekle = std::min<DWORD>(bekle * 2, 20)) {
        if (MoveFileExW(gecici.c_str(), yol.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return "";
        kod = GetLastError();
        if (kod != ERROR_ACCESS_DENIED && kod != ERROR_SHARING_VIOLATION && kod != ERROR_LOCK_VIOLATION) break;
        if (GetTickCount64() >= son) break;
        Sleep(bekle);
    }
    DeleteFileW(gecici.c_str());
    return sistemHatasi("yerine konamadı", kod);
}

std::string yedekleyipKaldir(std::string_view yolU, Izin) {
    const std::wstring yol = core::genis(yolU);
    const DWORD oz = GetFileAttributesW(yol.c_str());
    if (oz == INVALID_FILE_ATTRIBUTES) {
        const DWORD k = GetLastError();
        return k == ERROR_FILE_NOT_FOUND || k == ERROR_PATH_NOT_FOUND ? "" : sistemHatasi("okunamadı", k);
    }
    if (oz & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) return "dosya değil";
    if (!yedekle(yol)) return "yedeklenemedi";
    if (!DeleteFileW(yol.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND)
        return sistemHatasi("kaldırılamadı", GetLastError());
    return "";
}

bool baglantiMi(std::string_view yol) {
    const DWORD oz = GetFileAttributesW(core::genis(yol).c_str());
    return oz != INVALID_FILE_ATTRIBUTES && (oz & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool ozelKlasorOlustur(std::string_view yol) {
    const std::wstring g = core::genis(yol);
    const DWORD oz = GetFileAttributesW(g.c_str());
    if (oz != INVALID_FILE_ATTRIBUTES) return (oz & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (const auto k = yol.find_last_of("\\/"); k != std::string_view::npos && k > 0)
        (void)klasorOlustur(yol.substr(0, k));
    // The user's own account, the system and administrators; nothing inherited from above.
    std::wstring sid;
    HANDLE belirtec = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &belirtec)) {
        DWORD boy = 0;
        (void)GetTokenInformation(belirtec, TokenUser, nullptr, 0, &boy);
        std::string tampon(boy, '\0');
        wchar_t* metin = nullptr;
        if (boy && GetTokenInformation(belirtec, TokenUser, tampon.data(), boy, &boy) &&
            ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(tampon.data())->User.Sid, &metin)) {
            sid = metin;
            LocalFree(metin);
        }
        CloseHandle(belirtec);
    }
    PSECURITY_DESCRIPTOR sd = nullptr;
    if (!sid.empty()) {
        const std::wstring sddl = L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;FA;;;" + sid + L")";
        if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &sd, nullptr))
            sd = nullptr;
    }
    SECURITY_ATTRIBUTES sa{sizeof sa, sd, FALSE};
    const bool tamam = CreateDirectoryW(g.c_str(), sd ? &sa : nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
    if (sd) LocalFree(sd);
    return tamam;
}

bool baglantiKur(std::string_view kaynak, std::string_view hedef) {
    return CreateHardLinkW(core::genis(hedef).c_str(), core::genis(kaynak).c_str(), nullptr) != 0;
}

bool dosyaSil(std::string_view yol) {
    std::wstring g = core::genis(yol);
    return DeleteFileW(g.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND;
}

std::string dosyaKimligi(std::string_view yol) {
    // Attributes only, shared every way, so the kiosk's look never stands in a writer's way.
    HANDLE h = CreateFileW(core::genis(yol).c_str(), FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) return "";
    BY_HANDLE_FILE_INFORMATION b{};
    const bool tamam = GetFileInformationByHandle(h, &b) != 0;
    CloseHandle(h);
    if (!tamam) return "";
    const unsigned long long indeks = (static_cast<unsigned long long>(b.nFileIndexHigh) << 32) | b.nFileIndexLow;
    return std::to_string(b.dwVolumeSerialNumber) + "." + std::to_string(indeks);
}

}  // namespace tk::install
