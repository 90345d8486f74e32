// A library the loader tests put where no loader library may be taken from (the current folder,
// a PATH folder, a folder a link is flipped to). Loading it is what must not happen: its entry
// appends its own full path, one line each time, to the file named by TK_DIKILI_KAYIT. It has
// no exports, so no call can reach it by mistake either.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE kendi, DWORD neden, LPVOID) {
    if (neden != DLL_PROCESS_ATTACH) return TRUE;
    wchar_t kayit[MAX_PATH];
    if (GetEnvironmentVariableW(L"TK_DIKILI_KAYIT", kayit, MAX_PATH) == 0) return TRUE;
    wchar_t yol[MAX_PATH + 2];
    DWORD n = GetModuleFileNameW(kendi, yol, MAX_PATH);
    yol[n++] = L'\n';
    HANDLE h = CreateFileW(kayit, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        DWORD yazilan = 0;
        WriteFile(h, yol, n * sizeof(wchar_t), &yazilan, nullptr);
        CloseHandle(h);
    }
    return TRUE;
}
