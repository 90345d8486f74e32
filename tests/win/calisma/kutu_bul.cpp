// Test helper: waits for a message box (dialog class "#32770") with the given caption, writes the
// texts of its static controls to a file (UTF-8, one per line) and presses a button the way a
// user would: the one with the given control id (IDYES 6, IDNO 7, …), else the first one (OK).
// Exit code 0 when a box was found and answered, 1 on time-out.
//   kutu-bul.exe <caption> <output file> <seconds> [button id]
#include <windows.h>
#include <shellapi.h>

#include <string>

namespace {

std::string dar(const std::wstring& w) {
    if (w.empty()) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

std::wstring sinif(HWND h) {
    wchar_t t[64] = {};
    GetClassNameW(h, t, 64);
    return t;
}

std::wstring metin(HWND h) {
    wchar_t t[4096] = {};
    GetWindowTextW(h, t, 4096);
    return t;
}

struct arama {
    const wchar_t* baslik;
    HWND bulunan = nullptr;
};

BOOL CALLBACK ustPencere(HWND h, LPARAM l) {
    auto* a = reinterpret_cast<arama*>(l);
    if (IsWindowVisible(h) && sinif(h) == L"#32770" && metin(h) == a->baslik) {
        a->bulunan = h;
        return FALSE;
    }
    return TRUE;
}

struct icerik {
    std::string yazilar;
    int istenen = 0;  // control id of the button to press; 0: the first button
    HWND dugme = nullptr;
};

BOOL CALLBACK cocuk(HWND h, LPARAM l) {
    auto* i = reinterpret_cast<icerik*>(l);
    std::wstring s = sinif(h);
    if (s == L"Static" && !metin(h).empty()) i->yazilar += dar(metin(h)) + "\n";
    if (s == L"Button" && !i->dugme && (i->istenen == 0 || GetDlgCtrlID(h) == i->istenen)) i->dugme = h;
    return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) return 2;
    arama a{argv[1]};
    DWORD sure = static_cast<DWORD>(_wtoi(argv[3])) * 1000;
    DWORD bas = GetTickCount();
    while (!a.bulunan && GetTickCount() - bas < sure) {
        EnumWindows(ustPencere, reinterpret_cast<LPARAM>(&a));
        if (!a.bulunan) Sleep(50);
    }
    if (!a.bulunan) return 1;
    // The box has its text before it becomes visible; read it at once, since a box whose loop
    // ends early (a stray quit message) is gone a moment later.
    icerik i;
    for (int deneme = 0; deneme < 20 && i.yazilar.empty() && IsWindow(a.bulunan); ++deneme) {
        if (deneme) Sleep(50);
        i = icerik{};
        i.istenen = argc > 4 ? _wtoi(argv[4]) : 0;
        EnumChildWindows(a.bulunan, cocuk, reinterpret_cast<LPARAM>(&i));
    }
    HANDLE f = CreateFileW(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f != INVALID_HANDLE_VALUE) {
        DWORD n = 0;
        WriteFile(f, i.yazilar.data(), static_cast<DWORD>(i.yazilar.size()), &n, nullptr);
        CloseHandle(f);
    }
    if (!i.dugme && i.istenen) return 3;  // no such button: do not answer in the user's place
    int id = i.dugme ? GetDlgCtrlID(i.dugme) : IDOK;
    PostMessageW(a.bulunan, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(i.dugme));
    return 0;
}
