// The DLL the in-memory mapper is tried on. Everything it answers depends on a step of the
// mapping having been done right: pointers in data (relocations), imports by name and by ordinal,
// the TLS callback, DllMain, unwind data (an exception thrown through its frame), a forwarded
// export (ornek.def).
//
// Built without the C runtime's start-up code (see CMakeLists.txt), which would give it static
// thread-local data that only the system loader can serve. Its TLS directory is its own: a
// callback and no per-thread data.
#include <windows.h>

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

extern "C" {
ULONG tk_ornek_tls_sirasi = 0;
PIMAGE_TLS_CALLBACK tk_ornek_tls_geri[] = {tlsGeri, nullptr};
// The linker points the image's TLS directory at the symbol of this name.
extern const IMAGE_TLS_DIRECTORY _tls_used;
__attribute__((used)) const IMAGE_TLS_DIRECTORY _tls_used = {
    0, 0, reinterpret_cast<ULONG_PTR>(&tk_ornek_tls_sirasi), reinterpret_cast<ULONG_PTR>(tk_ornek_tls_geri), 0, 0};
}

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
// Calls back into the caller; an exception the callback throws unwinds through this frame, which
// needs the module's unwind data.
__declspec(dllexport) __attribute__((noinline)) int ornek_gecir(int (*geri)(int), int n) {
    volatile int yerel[8] = {n};
    return geri(yerel[0]) + yerel[7] + 1;
}
}
