// The DLL the in-memory mapper is tried on. Everything it answers depends on a step of the
// mapping having been done right: pointers in data (relocations), imports by name and by ordinal,
// the TLS callback, DllMain, unwind data (a C++ exception), a forwarded export (ornek.def).
#include <windows.h>

#include <stdexcept>
#include <string>

extern "C" __declspec(dllimport) int sirali_carp(int, int);  // imported by ordinal

namespace {
int sayac = 0;
int tlsSirasi = 0;
int girisSirasi = 0;
HINSTANCE kendi = nullptr;

int deger = 4242;
// volatile: read at run time, so the pointers the relocations fixed are really used.
int* volatile gosterici = &deger;
const char* volatile metinler[] = {"sıfır", "bir", "iki"};
int topla(int a, int b) { return a + b; }
int carp(int a, int b) { return a * b; }
int (*volatile islemler[])(int, int) = {topla, carp};

void NTAPI tlsGeri(PVOID, DWORD neden, PVOID) {
    if (neden == DLL_PROCESS_ATTACH) tlsSirasi = ++sayac;
}
}  // namespace

extern "C" __attribute__((section(".CRT$XLB"), used)) const PIMAGE_TLS_CALLBACK tk_ornek_tls = tlsGeri;

extern "C" BOOL WINAPI DllMain(HINSTANCE h, DWORD neden, LPVOID) {
    if (neden == DLL_PROCESS_ATTACH) {
        char b[4];
        if (GetEnvironmentVariableA("TK_ORNEK_REDDET", b, sizeof b) > 0) return FALSE;
        kendi = h;
        girisSirasi = ++sayac;
    }
    return TRUE;
}

extern "C" {
__declspec(dllexport) int ornek_deger() { return *gosterici; }
__declspec(dllexport) void ornek_artir() { ++*gosterici; }
__declspec(dllexport) const char* ornek_metin(int i) { return metinler[i]; }
__declspec(dllexport) int ornek_islem(int i, int a, int b) { return islemler[i](a, b); }
__declspec(dllexport) int ornek_tls_sirasi() { return tlsSirasi; }
__declspec(dllexport) int ornek_giris_sirasi() { return girisSirasi; }
__declspec(dllexport) void* ornek_kendi() { return kendi; }
__declspec(dllexport) int ornek_sirali(int a, int b) { return sirali_carp(a, b); }
__declspec(dllexport) DWORD ornek_surec() { return GetCurrentProcessId(); }
__declspec(dllexport) int ornek_istisna(int n) {
    try {
        if (n > 0) throw std::runtime_error(std::to_string(n));
        return -1;
    } catch (const std::exception& e) {
        return std::stoi(e.what()) * 2;
    }
}
}
