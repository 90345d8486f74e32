// Our own declarations of the WebView2 COM interfaces the browser embedding calls or implements.
//
// Written as C-style method tables (a struct of function pointers per interface, and an object
// whose first field points to it) so the layout is visible and checkable: every slot carries a
// static_assert on its index, so a misordered slot does not compile. Header-only and free of the
// rest of the host, so the test runtime DLL implements the same objects from the same tables.
//
// Only what we use is spelled out; interfaces we merely pass through (environment options, web
// resource request, …) are opaque. Pointers to a base table (ICoreWebView2Settings) must never be
// used past its last slot: the longer settings tables come from QueryInterface.
#pragma once
#include <windows.h>
#include <objbase.h>
#include <oaidl.h>

#include <cstddef>
#include <cstdint>

namespace tk::wv2 {

// ---- Values ---------------------------------------------------------------------------------

struct EventRegistrationToken {
    // Filled in through the last parameter of an add_ method and handed back by value to the
    // matching remove_ method. A handler that is to be unregistered later therefore needs its
    // token stored.
    std::int64_t value;
};
// The remove_ methods take the token by value, so its size is part of the calling convention. A
// larger struct would be passed differently and the callee would read the wrong bits.
static_assert(sizeof(EventRegistrationToken) == 8);

// The fixed 32-bit base matters because get_PermissionKind writes through a pointer to this type,
// so storage and callee must agree on four bytes. It also lets a variable hold a number that is
// not listed here, so a switch over the kind needs a default branch.
enum COREWEBVIEW2_PERMISSION_KIND : std::int32_t {
    COREWEBVIEW2_PERMISSION_KIND_UNKNOWN_PERMISSION = 0,
    COREWEBVIEW2_PERMISSION_KIND_MICROPHONE = 1,
    COREWEBVIEW2_PERMISSION_KIND_CAMERA = 2,
    COREWEBVIEW2_PERMISSION_KIND_GEOLOCATION = 3,
    COREWEBVIEW2_PERMISSION_KIND_NOTIFICATIONS = 4,
    COREWEBVIEW2_PERMISSION_KIND_OTHER_SENSORS = 5,
    COREWEBVIEW2_PERMISSION_KIND_CLIPBOARD_READ = 6,
    COREWEBVIEW2_PERMISSION_KIND_MULTIPLE_AUTOMATIC_DOWNLOADS = 7,
    COREWEBVIEW2_PERMISSION_KIND_FILE_READ_WRITE = 8,
    COREWEBVIEW2_PERMISSION_KIND_AUTOPLAY = 9,
    COREWEBVIEW2_PERMISSION_KIND_LOCAL_FONTS = 10,
    COREWEBVIEW2_PERMISSION_KIND_MIDI_SYSTEM_EXCLUSIVE_MESSAGES = 11,
    COREWEBVIEW2_PERMISSION_KIND_WINDOW_MANAGEMENT = 12,
};

// Read with get_State and answered with put_State. DEFAULT is not a refusal: it leaves the
// decision to the browser's own behaviour, so denying takes an explicit DENY.
enum COREWEBVIEW2_PERMISSION_STATE : std::int32_t {
    COREWEBVIEW2_PERMISSION_STATE_DEFAULT = 0,
    COREWEBVIEW2_PERMISSION_STATE_ALLOW = 1,
    COREWEBVIEW2_PERMISSION_STATE_DENY = 2,
};

// Passed by value to MoveFocus. NEXT and PREVIOUS tell the page from which end focus enters, as
// with Tab and Shift+Tab, while PROGRAMMATIC carries no direction.
enum COREWEBVIEW2_MOVE_FOCUS_REASON : std::int32_t {
    COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC = 0,
    COREWEBVIEW2_MOVE_FOCUS_REASON_NEXT = 1,
    COREWEBVIEW2_MOVE_FOCUS_REASON_PREVIOUS = 2,
};

// The SYSTEM kinds mirror WM_SYSKEYDOWN and WM_SYSKEYUP, which Windows sends for combinations with
// Alt. A test for "a key went down" must accept both 0 and 2; checking 0 alone misses a shortcut
// such as Alt+Left.
enum COREWEBVIEW2_KEY_EVENT_KIND : std::int32_t {
    COREWEBVIEW2_KEY_EVENT_KIND_KEY_DOWN = 0,
    COREWEBVIEW2_KEY_EVENT_KIND_KEY_UP = 1,
    COREWEBVIEW2_KEY_EVENT_KIND_SYSTEM_KEY_DOWN = 2,
    COREWEBVIEW2_KEY_EVENT_KIND_SYSTEM_KEY_UP = 3,
};

// Only passed through; the values we never name are not listed.
using COREWEBVIEW2_WEB_RESOURCE_CONTEXT = std::int32_t;
using COREWEBVIEW2_WEB_ERROR_STATUS = std::int32_t;
// The statuses the host tells apart; the others it takes together.
inline constexpr COREWEBVIEW2_WEB_ERROR_STATUS COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN = 0;
// Values 1 to 5 are the certificate failures and form one unbroken run, so a range test from this
// constant to CERTIFICATE_IS_INVALID covers exactly these five.
inline constexpr COREWEBVIEW2_WEB_ERROR_STATUS COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_COMMON_NAME_IS_INCORRECT = 1;
inline constexpr COREWEBVIEW2_WEB_ERROR_STATUS COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_EXPIRED = 2;
inline constexpr COREWEBVIEW2_WEB_ERROR_STATUS COREWEBVIEW2_WEB_ERROR_STATUS_CLIENT_CERTIFICATE_CONTAINS_ERRORS = 3;
inline constexpr COREWEBVIEW2_WEB_ERROR_STATUS COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_REVOKED = 4;
inline constexpr COREWEBVIEW2_WEB_ERROR_STATUS COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_IS_INVALID = 5;
// The numbering jumps from 5 to 11 here and skips 12 below. The type is a plain 32-bit integer, so
// unlisted statuses still arrive and must fall into a general case.
inline constexpr COREWEBVIEW2_WEB_ERROR_STATUS COREWEBVIEW2_WEB_ERROR_STATUS_DISCONNECTED = 11;
inline constexpr COREWEBVIEW2_WEB_ERROR_STATUS COREWEBVIEW2_WEB_ERROR_STATUS_HOST_NAME_NOT_RESOLVED = 13;
inline constexpr COREWEBVIEW2_WEB_ERROR_STATUS COREWEBVIEW2_WEB_ERROR_STATUS_OPERATION_CANCELED = 14;
using COREWEBVIEW2_CAPTURE_PREVIEW_IMAGE_FORMAT = std::int32_t;

// The caller supplies the storage and get_PhysicalKeyStatus fills it in. The flags are BOOL, four
// bytes each; changing one to bool would shift the fields after it.
struct COREWEBVIEW2_PHYSICAL_KEY_STATUS {
    UINT32 RepeatCount;
    UINT32 ScanCode;
    BOOL IsExtendedKey;
    BOOL IsMenuKeyDown;
    BOOL WasKeyDown;
    BOOL IsKeyReleased;
};
// Two UINT32 and four BOOL fields make 6 × 4 = 24 bytes without padding. If the struct were
// smaller than the callee expects, the callee would write past the caller's variable.
static_assert(sizeof(COREWEBVIEW2_PHYSICAL_KEY_STATUS) == 24);

// ---- Interface identifiers ------------------------------------------------------------------

// One identifier per line, as the platform documents list them.
// clang-format off
inline constexpr IID IID_ICoreWebView2Environment = {0xb96d755e, 0x0319, 0x4e92, {0xa2, 0x96, 0x23, 0x43, 0x6f, 0x46, 0xa1, 0xfc}};
// An identifier and its method table belong together: QueryInterface picks the table by IID and
// returns a void*, so the compiler cannot notice a pointer that is stored under the wrong
// interface type.
inline constexpr IID IID_ICoreWebView2Controller = {0x4d00c0d1, 0x9434, 0x4eb6, {0x80, 0x78, 0x86, 0x97, 0xa5, 0x60, 0x33, 0x4f}};
inline constexpr IID IID_ICoreWebView2 = {0x76eceacb, 0x0462, 0x4d94, {0xac, 0x83, 0x42, 0x3a, 0x67, 0x93, 0x77, 0x5e}};
// Of the settings family, the base, 3 and 6 have method tables below; 2, 4 and 5 have an
// identifier alone. An object implementing version 6 can answer the shorter identifiers with the
// same pointer, because the shorter tables are prefixes of the longer one.
inline constexpr IID IID_ICoreWebView2Settings = {0xe562e4f0, 0xd7fa, 0x43ac, {0x8d, 0x71, 0xc0, 0x51, 0x50, 0x49, 0x9f, 0x00}};
inline constexpr IID IID_ICoreWebView2Settings2 = {0xee9a0f68, 0xf46c, 0x4e32, {0xac, 0x23, 0xef, 0x8c, 0xac, 0x22, 0x4d, 0x2a}};
inline constexpr IID IID_ICoreWebView2Settings3 = {0xfdb5ab74, 0xaf33, 0x4854, {0x84, 0xf0, 0x0a, 0x63, 0x1d, 0xeb, 0x5e, 0xba}};
inline constexpr IID IID_ICoreWebView2Settings4 = {0xcb56846c, 0x4168, 0x4d53, {0xb0, 0x4f, 0x03, 0xb6, 0xd6, 0x79, 0x6f, 0xf2}};
inline constexpr IID IID_ICoreWebView2Settings5 = {0x183e7052, 0x1d03, 0x43a0, {0xab, 0x99, 0x98, 0xe0, 0x43, 0xb6, 0x6b, 0x39}};
inline constexpr IID IID_ICoreWebView2Settings6 = {0x11cb3acd, 0x9bc8, 0x43b8, {0x83, 0xbf, 0xf4, 0x07, 0x53, 0x71, 0x4f, 0x87}};
// The interface itself is only forward-declared below, so this identifier allows a query for it
// but not a call to its own methods.
inline constexpr IID IID_ICoreWebView2EnvironmentOptions = {0x2fde08a8, 0x1e9a, 0x4766, {0x8c, 0x05, 0x95, 0xa9, 0xce, 0xb9, 0xd1, 0xc5}};
inline constexpr IID IID_ICoreWebView2WebMessageReceivedEventArgs = {0x0f99a40c, 0xe962, 0x4207, {0x9e, 0x92, 0xe3, 0xd5, 0x42, 0xef, 0xf8, 0x49}};
inline constexpr IID IID_ICoreWebView2PermissionRequestedEventArgs = {0x973ae2ef, 0xff18, 0x4894, {0x8f, 0xb2, 0x3c, 0x75, 0x8f, 0x04, 0x68, 0x10}};
inline constexpr IID IID_ICoreWebView2WebResourceRequestedEventArgs = {0x453e667f, 0x12c7, 0x49d4, {0xbe, 0x6d, 0xdd, 0xbe, 0x79, 0x56, 0xf5, 0x7a}};
inline constexpr IID IID_ICoreWebView2AcceleratorKeyPressedEventArgs = {0x9f760f8a, 0xfb79, 0x42be, {0x99, 0x90, 0x7b, 0x56, 0x90, 0x0f, 0xa9, 0xc7}};
inline constexpr IID IID_ICoreWebView2NavigationCompletedEventArgs = {0x30d68b7d, 0x20d9, 0x4752, {0xa9, 0xca, 0xec, 0x84, 0x48, 0xfb, 0xb5, 0xc1}};
inline constexpr IID IID_ICoreWebView2Deferral = {0xc10e7f7b, 0xb585, 0x46f0, {0xa6, 0x23, 0x8b, 0xef, 0xbf, 0x3e, 0x4e, 0xe0}};
inline constexpr IID IID_ICoreWebView2WebResourceRequest = {0x97055cd4, 0x512c, 0x4264, {0x8b, 0x5f, 0xe3, 0xf4, 0x46, 0xce, 0xa6, 0xa5}};
inline constexpr IID IID_ICoreWebView2WebResourceResponse = {0xaafcc94f, 0xfa27, 0x48fd, {0x97, 0xdf, 0x83, 0x0e, 0xf7, 0x5a, 0xae, 0xc9}};
inline constexpr IID IID_ICoreWebView2NewWindowRequestedEventArgs = {0x34acb11c, 0xfc37, 0x4418, {0x91, 0x32, 0xf9, 0xc2, 0x1d, 0x1e, 0xaf, 0xb9}};
// The event delivers the base arguments type. Reading the window name needs a QueryInterface with
// this identifier first, and the pointer it yields needs its own Release.
inline constexpr IID IID_ICoreWebView2NewWindowRequestedEventArgs2 = {0xbbc7baed, 0x74c6, 0x4c92, {0xb6, 0x3a, 0x7f, 0x5a, 0xea, 0xe0, 0x3d, 0xe3}};
inline constexpr IID IID_ICoreWebView2WindowFeatures = {0x5eaf559f, 0xb46e, 0x4397, {0x88, 0x60, 0xe4, 0x22, 0xf2, 0x87, 0xff, 0x1e}};
// Versions 2 and 3 have no object type of their own here; their slots are part of the version 4
// table.
inline constexpr IID IID_ICoreWebView2_2 = {0x9e8f0cf8, 0xe670, 0x4b5e, {0xb2, 0xbc, 0x73, 0xe0, 0x61, 0xe3, 0x18, 0x4c}};
inline constexpr IID IID_ICoreWebView2_3 = {0xa0d6df20, 0x3b92, 0x416d, {0xaa, 0x0c, 0x43, 0x7a, 0x9c, 0x72, 0x78, 0x57}};
inline constexpr IID IID_ICoreWebView2_4 = {0x20d02d59, 0x6df2, 0x42dc, {0xbd, 0x06, 0xf9, 0x8a, 0x69, 0x4b, 0x13, 0x02}};
// From here to version 10 only identifiers are declared. Calling a method added by one of these
// versions needs a table that continues the version 4 table, with its own slot checks.
inline constexpr IID IID_ICoreWebView2_5 = {0xbedb11b8, 0xd63c, 0x11eb, {0xb8, 0xbc, 0x02, 0x42, 0xac, 0x13, 0x00, 0x03}};
inline constexpr IID IID_ICoreWebView2_6 = {0x499aadac, 0xd92c, 0x4589, {0x8a, 0x75, 0x11, 0x1b, 0xfc, 0x16, 0x77, 0x95}};
inline constexpr IID IID_ICoreWebView2_7 = {0x79c24d83, 0x09a3, 0x45ae, {0x94, 0x18, 0x48, 0x7f, 0x32, 0xa5, 0x87, 0x40}};
inline constexpr IID IID_ICoreWebView2_8 = {0xe9632730, 0x6e1e, 0x43ab, {0xb7, 0xb8, 0x7b, 0x2c, 0x9e, 0x62, 0xe0, 0x94}};
inline constexpr IID IID_ICoreWebView2_9 = {0x4d7b2eab, 0x9fdc, 0x468d, {0xb9, 0x98, 0xa9, 0x26, 0x0b, 0x5e, 0xd6, 0x51}};
inline constexpr IID IID_ICoreWebView2_10 = {0xb1690564, 0x6f5a, 0x4983, {0x8e, 0x48, 0x31, 0xd1, 0x14, 0x3f, 0xec, 0xdb}};
inline constexpr IID IID_ICoreWebView2DownloadStartingEventArgs = {0xe99bbe21, 0x43e9, 0x4544, {0xa7, 0x32, 0x28, 0x27, 0x64, 0xea, 0xfa, 0x60}};
inline constexpr IID IID_ICoreWebView2DownloadOperation = {0x3d6b6cf2, 0xafe1, 0x44c7, {0xa9, 0x95, 0xc6, 0x51, 0x17, 0x71, 0x43, 0x36}};
// The handlers we implement.
inline constexpr IID IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler = {0x4e8a3389, 0xc9d8, 0x4bd2, {0xb6, 0xb5, 0x12, 0x4f, 0xee, 0x6c, 0xc1, 0x4d}};
// A handler's QueryInterface has to recognise its own identifier and IID_IUnknown, add a reference
// for the pointer it hands out, and otherwise store null and return E_NOINTERFACE.
inline constexpr IID IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler = {0x6c4819f3, 0xc9b7, 0x4260, {0x81, 0x27, 0xc9, 0xf5, 0xbd, 0xe7, 0xf6, 0x8c}};
inline constexpr IID IID_ICoreWebView2WebMessageReceivedEventHandler = {0x57213f19, 0x00e6, 0x49fa, {0x8e, 0x07, 0x89, 0x8e, 0xa0, 0x1e, 0xcb, 0xd2}};
inline constexpr IID IID_ICoreWebView2PermissionRequestedEventHandler = {0x15e1c6a3, 0xc72a, 0x4df3, {0x91, 0xd7, 0xd0, 0x97, 0xfb, 0xec, 0x6b, 0xfd}};
inline constexpr IID IID_ICoreWebView2WebResourceRequestedEventHandler = {0xab00b74c, 0x15f1, 0x4646, {0x80, 0xe8, 0xe7, 0x63, 0x41, 0xd2, 0x5d, 0x71}};
inline constexpr IID IID_ICoreWebView2AcceleratorKeyPressedEventHandler = {0xb29c7e28, 0xfa79, 0x41a8, {0x8e, 0x44, 0x65, 0x81, 0x1c, 0x76, 0xdc, 0xb2}};
inline constexpr IID IID_ICoreWebView2NavigationCompletedEventHandler = {0xd33a35bf, 0x1c49, 0x4f98, {0x93, 0xab, 0x00, 0x6e, 0x05, 0x33, 0xfe, 0x1c}};
inline constexpr IID IID_ICoreWebView2ExecuteScriptCompletedHandler = {0x49511172, 0xcc67, 0x4bca, {0x99, 0x23, 0x13, 0x71, 0x12, 0xf4, 0xc4, 0xcc}};
inline constexpr IID IID_ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler = {0xb99369f3, 0x9b11, 0x47b5, {0xbc, 0x6f, 0x8e, 0x78, 0x95, 0xfc, 0xea, 0x17}};
inline constexpr IID IID_ICoreWebView2NewWindowRequestedEventHandler = {0xd4c185fe, 0xc81c, 0x4989, {0x97, 0xaf, 0x2d, 0x3f, 0xa7, 0xab, 0x56, 0x51}};
inline constexpr IID IID_ICoreWebView2WindowCloseRequestedEventHandler = {0x5c19e9e0, 0x092f, 0x486b, {0xaf, 0xfa, 0xca, 0x82, 0x31, 0x91, 0x30, 0x39}};
inline constexpr IID IID_ICoreWebView2ContainsFullScreenElementChangedEventHandler = {0xe45d98b1, 0xafef, 0x45be, {0x8b, 0xaf, 0x6c, 0x77, 0x28, 0x86, 0x7f, 0x73}};
inline constexpr IID IID_ICoreWebView2DownloadStartingEventHandler = {0xefedc989, 0xc396, 0x41ca, {0x83, 0xf7, 0x07, 0xf8, 0x45, 0xa5, 0x57, 0x24}};
// clang-format on

// ---- Objects --------------------------------------------------------------------------------

// Every object is one pointer to its method table; implementations put their own fields after it.
#define TK_WV2_NESNE(ad)        \
    struct ad##Vtbl;            \
    struct ad {                 \
        const ad##Vtbl* lpVtbl; \
    };
// Each line declares the table by name and defines the one-pointer object, so the signatures
// further down can mention interfaces in any order. The macro already ends in a semicolon, which
// is why these lines have none. A call passes the object twice: p->lpVtbl->Method(p, …).
TK_WV2_NESNE(ICoreWebView2Environment)
TK_WV2_NESNE(ICoreWebView2Controller)
TK_WV2_NESNE(ICoreWebView2)
TK_WV2_NESNE(ICoreWebView2Settings)
TK_WV2_NESNE(ICoreWebView2Settings3)
TK_WV2_NESNE(ICoreWebView2Settings6)
TK_WV2_NESNE(ICoreWebView2WebMessageReceivedEventArgs)
TK_WV2_NESNE(ICoreWebView2PermissionRequestedEventArgs)
TK_WV2_NESNE(ICoreWebView2WebResourceRequestedEventArgs)
TK_WV2_NESNE(ICoreWebView2AcceleratorKeyPressedEventArgs)
TK_WV2_NESNE(ICoreWebView2NavigationCompletedEventArgs)
TK_WV2_NESNE(ICoreWebView2Deferral)
TK_WV2_NESNE(ICoreWebView2NewWindowRequestedEventArgs)
TK_WV2_NESNE(ICoreWebView2NewWindowRequestedEventArgs2)
TK_WV2_NESNE(ICoreWebView2WindowFeatures)
TK_WV2_NESNE(ICoreWebView2_4)
TK_WV2_NESNE(ICoreWebView2DownloadStartingEventArgs)
TK_WV2_NESNE(ICoreWebView2DownloadOperation)
TK_WV2_NESNE(ICoreWebView2NewWindowRequestedEventHandler)
TK_WV2_NESNE(ICoreWebView2WindowCloseRequestedEventHandler)
TK_WV2_NESNE(ICoreWebView2ContainsFullScreenElementChangedEventHandler)
TK_WV2_NESNE(ICoreWebView2DownloadStartingEventHandler)
TK_WV2_NESNE(ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler)
TK_WV2_NESNE(ICoreWebView2CreateCoreWebView2ControllerCompletedHandler)
TK_WV2_NESNE(ICoreWebView2WebMessageReceivedEventHandler)
TK_WV2_NESNE(ICoreWebView2PermissionRequestedEventHandler)
TK_WV2_NESNE(ICoreWebView2WebResourceRequestedEventHandler)
TK_WV2_NESNE(ICoreWebView2AcceleratorKeyPressedEventHandler)
TK_WV2_NESNE(ICoreWebView2NavigationCompletedEventHandler)
TK_WV2_NESNE(ICoreWebView2ExecuteScriptCompletedHandler)
TK_WV2_NESNE(ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler)
#undef TK_WV2_NESNE

// Interfaces we only pass along or that sit in slots we never call.
struct ICoreWebView2EnvironmentOptions;
// These types stay incomplete: pointers to them can be stored and passed on, but nothing can be
// called through them, not even Release. A reference that is owned has to be released through a
// cast to IUnknown*, which works because a COM table starts with the IUnknown slots.
struct ICoreWebView2WebResourceRequest;
struct ICoreWebView2WebResourceResponse;
// The handler types from here on exist so that the add_ signatures have a distinct pointer type
// per event. Using one of those events means giving its handler a table like the ones at the end.
struct ICoreWebView2NewBrowserVersionAvailableEventHandler;
struct ICoreWebView2ZoomFactorChangedEventHandler;
struct ICoreWebView2MoveFocusRequestedEventHandler;
struct ICoreWebView2FocusChangedEventHandler;
struct ICoreWebView2NavigationStartingEventHandler;
struct ICoreWebView2ContentLoadingEventHandler;
struct ICoreWebView2SourceChangedEventHandler;
struct ICoreWebView2HistoryChangedEventHandler;
struct ICoreWebView2ScriptDialogOpeningEventHandler;
struct ICoreWebView2ProcessFailedEventHandler;
struct ICoreWebView2CapturePreviewCompletedHandler;
struct ICoreWebView2CallDevToolsProtocolMethodCompletedHandler;
struct ICoreWebView2DevToolsProtocolEventReceiver;
struct ICoreWebView2DocumentTitleChangedEventHandler;
struct ICoreWebView2WebResourceResponseReceivedEventHandler;
struct ICoreWebView2DOMContentLoadedEventHandler;
struct ICoreWebView2CookieManager;
struct ICoreWebView2TrySuspendCompletedHandler;
struct ICoreWebView2FrameCreatedEventHandler;
struct ICoreWebView2FrameInfo;
struct ICoreWebView2BytesReceivedChangedEventHandler;
struct ICoreWebView2EstimatedEndTimeChangedEventHandler;
struct ICoreWebView2StateChangedEventHandler;

// ---- Method tables --------------------------------------------------------------------------

// M: a method returning HRESULT; T is the interface, the implicit this pointer comes first.
#define TK_WV2_M(T, ad, ...) HRESULT(STDMETHODCALLTYPE* ad)(T*, __VA_ARGS__)
// A separate form for methods without parameters: the variadic one would leave a dangling comma,
// expanding to (T*, ), which does not compile.
#define TK_WV2_M0(T, ad) HRESULT(STDMETHODCALLTYPE* ad)(T*)
// These three fill slots 0 to 2 of a table, so an interface's own methods begin at slot 3. AddRef
// and Release are written out because they return a ULONG count, not an HRESULT. The last line has
// no semicolon; the place of use supplies it.
#define TK_WV2_IUNKNOWN(T)                       \
    TK_WV2_M(T, QueryInterface, REFIID, void**); \
    ULONG(STDMETHODCALLTYPE* AddRef)(T*);        \
    ULONG(STDMETHODCALLTYPE* Release)(T*)
// Asserts that a method sits in the given slot of its table.
#define TK_WV2_YUVA(Vtbl, ad, n) static_assert(offsetof(Vtbl, ad) == (n) * sizeof(void*), #Vtbl "::" #ad)
// The offset checks cannot see a slot added or dropped after the last checked one; the total size
// does. With 8-byte pointers, a table of 26 slots must measure 208 bytes.
#define TK_WV2_BOY(Vtbl, n) static_assert(sizeof(Vtbl) == (n) * sizeof(void*), #Vtbl " size")

// The alias T inside each table lets the slot macros name the interface briefly and gives each
// method the right type for its object pointer. A pointer to another interface is then a compile
// error instead of a call into a foreign table.
struct ICoreWebView2EnvironmentVtbl {
    using T = ICoreWebView2Environment;
    TK_WV2_IUNKNOWN(T);
    // Asynchronous: the returned HRESULT tells only whether the work was started. The controller,
    // or the failure, arrives later in the handler's Invoke, so both results need checking.
    TK_WV2_M(T, CreateCoreWebView2Controller, HWND, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler*);
    // Builds the response object that a resource handler passes to put_Response. The caller
    // receives a reference and releases it after handing the response over.
    TK_WV2_M(T, CreateWebResourceResponse, IStream*, int, LPCWSTR, LPCWSTR, ICoreWebView2WebResourceResponse**);
    // An LPWSTR* parameter here and in the later tables returns a string allocated by the callee.
    // The caller frees it with CoTaskMemFree, also when it leaves early after copying the text.
    TK_WV2_M(T, get_BrowserVersionString, LPWSTR*);
    TK_WV2_M(T, add_NewBrowserVersionAvailable, ICoreWebView2NewBrowserVersionAvailableEventHandler*,
             EventRegistrationToken*);
    TK_WV2_M(T, remove_NewBrowserVersionAvailable, EventRegistrationToken);
};
// The checks compare name and position, not parameters: a slot with a wrong signature still
// compiles and fails only when called. Where a slot has no check of its own, the declaration order
// alone fixes it, as for slot 4, held between 3 and 5.
TK_WV2_YUVA(ICoreWebView2EnvironmentVtbl, QueryInterface, 0);
TK_WV2_YUVA(ICoreWebView2EnvironmentVtbl, AddRef, 1);
TK_WV2_YUVA(ICoreWebView2EnvironmentVtbl, Release, 2);
TK_WV2_YUVA(ICoreWebView2EnvironmentVtbl, CreateCoreWebView2Controller, 3);
TK_WV2_YUVA(ICoreWebView2EnvironmentVtbl, get_BrowserVersionString, 5);
TK_WV2_YUVA(ICoreWebView2EnvironmentVtbl, remove_NewBrowserVersionAvailable, 7);
// Three IUnknown slots plus five own methods give 8.
TK_WV2_BOY(ICoreWebView2EnvironmentVtbl, 8);

// The controller ties the browser to a host window: placement, visibility, zoom, focus and
// shutdown go through it, while page content goes through the object returned by get_CoreWebView2.
// A new method must not be put in the middle of a table, since the runtime finds methods by
// position.
struct ICoreWebView2ControllerVtbl {
    using T = ICoreWebView2Controller;
    TK_WV2_IUNKNOWN(T);
    TK_WV2_M(T, get_IsVisible, BOOL*);
    TK_WV2_M(T, put_IsVisible, BOOL);
    TK_WV2_M(T, get_Bounds, RECT*);
    // The rectangle is passed by value, in contrast to the pointer in get_Bounds. Its coordinates
    // belong to the client area of the parent window, so a host calls this again when that window
    // is resized.
    TK_WV2_M(T, put_Bounds, RECT);
    TK_WV2_M(T, get_ZoomFactor, double*);
    TK_WV2_M(T, put_ZoomFactor, double);
    TK_WV2_M(T, add_ZoomFactorChanged, ICoreWebView2ZoomFactorChangedEventHandler*, EventRegistrationToken*);
    TK_WV2_M(T, remove_ZoomFactorChanged, EventRegistrationToken);
    // Changes both values in one call, which avoids an intermediate layout with the new size and
    // the old zoom.
    TK_WV2_M(T, SetBoundsAndZoomFactor, RECT, double);
    TK_WV2_M(T, MoveFocus, COREWEBVIEW2_MOVE_FOCUS_REASON);
    TK_WV2_M(T, add_MoveFocusRequested, ICoreWebView2MoveFocusRequestedEventHandler*, EventRegistrationToken*);
    TK_WV2_M(T, remove_MoveFocusRequested, EventRegistrationToken);
    TK_WV2_M(T, add_GotFocus, ICoreWebView2FocusChangedEventHandler*, EventRegistrationToken*);
    TK_WV2_M(T, remove_GotFocus, EventRegistrationToken);
    TK_WV2_M(T, add_LostFocus, ICoreWebView2FocusChangedEventHandler*, EventRegistrationToken*);
    TK_WV2_M(T, remove_LostFocus, EventRegistrationToken);
    // Accelerator keys are reported here on the controller, not on ICoreWebView2, so removing the
    // handler with its token has to go through the controller as well.
    TK_WV2_M(T, add_AcceleratorKeyPressed, ICoreWebView2AcceleratorKeyPressedEventHandler*, EventRegistrationToken*);
    TK_WV2_M(T, remove_AcceleratorKeyPressed, EventRegistrationToken);
    TK_WV2_M(T, get_ParentWindow, HWND*);
    TK_WV2_M(T, put_ParentWindow, HWND);
    // Moving the parent window does not by itself tell the browser its new screen position.
    // Without this call, pop-ups such as drop-down lists can open at the old place.
    TK_WV2_M0(T, NotifyParentWindowPositionChanged);
    // Shuts the browser down but does not give up references: the controller and core pointers
    // still need their Release afterwards.
    TK_WV2_M0(T, Close);
    // Returns a counted reference, so the caller owes one Release that is separate from the
    // controller's.
    TK_WV2_M(T, get_CoreWebView2, ICoreWebView2**);
};
TK_WV2_YUVA(ICoreWebView2ControllerVtbl, QueryInterface, 0);
TK_WV2_YUVA(ICoreWebView2ControllerVtbl, AddRef, 1);
TK_WV2_YUVA(ICoreWebView2ControllerVtbl, Release, 2);
TK_WV2_YUVA(ICoreWebView2ControllerVtbl, get_IsVisible, 3);
TK_WV2_YUVA(ICoreWebView2ControllerVtbl, put_IsVisible, 4);
TK_WV2_YUVA(ICoreWebView2ControllerVtbl, get_Bounds, 5);
TK_WV2_YUVA(ICoreWebView2ControllerVtbl, put_Bounds, 6);
TK_WV2_YUVA(ICoreWebView2ControllerVtbl, get_ZoomFactor, 7);
// After slot 7 come put_ZoomFactor at 8 and the add/remove pair at 9 and 10, which puts this
// method at 11.
TK_WV2_YUVA(ICoreWebView2ControllerVtbl, SetBoundsAndZoomFactor, 11);
TK_WV2_YUVA(ICoreWebView2ControllerVtbl, MoveFocus, 12);
// MoveFocus at 12 is followed by the MoveFocusRequested pair at 13 and 14. An event takes two
// slots, so forgetting a remove_ line shifts what follows by one and trips this check.
TK_WV2_YUVA(ICoreWebView2ControllerVtbl, add_GotFocus, 15);
// The GotFocus pair fills 15 and 16 and the LostFocus pair 17 and 18.
TK_WV2_YUVA(ICoreWebView2ControllerVtbl, add_AcceleratorKeyPressed, 19);
TK_WV2_YUVA(ICoreWebView2ControllerVtbl, remove_AcceleratorKeyPressed, 20);
TK_WV2_YUVA(ICoreWebView2ControllerVtbl, get_ParentWindow, 21);
TK_WV2_YUVA(ICoreWebView2ControllerVtbl, put_ParentWindow, 22);
TK_WV2_YUVA(ICoreWebView2ControllerVtbl, NotifyParentWindowPositionChanged, 23);
TK_WV2_YUVA(ICoreWebView2ControllerVtbl, Close, 24);
TK_WV2_YUVA(ICoreWebView2ControllerVtbl, get_CoreWebView2, 25);
// The last method is at 25; counting from zero, that makes 26 slots.
TK_WV2_BOY(ICoreWebView2ControllerVtbl, 26);

// The base browser interface. The version 4 table embeds this struct whole, so its length also
// fixes where the later methods start. E keeps the many event signatures short.
struct ICoreWebView2Vtbl {
    using T = ICoreWebView2;
    using E = EventRegistrationToken;
    TK_WV2_IUNKNOWN(T);
    // The result is typed as the base settings. Options beyond the base table, such as the browser
    // accelerator keys, first need QueryInterface for Settings3 or Settings6.
    TK_WV2_M(T, get_Settings, ICoreWebView2Settings**);
    TK_WV2_M(T, get_Source, LPWSTR*);
    // Success here means that the navigation was accepted, not that the page has loaded. The
    // outcome comes through the NavigationCompleted event.
    TK_WV2_M(T, Navigate, LPCWSTR);
    TK_WV2_M(T, NavigateToString, LPCWSTR);
    TK_WV2_M(T, add_NavigationStarting, ICoreWebView2NavigationStartingEventHandler*, E*);
    TK_WV2_M(T, remove_NavigationStarting, E);
    TK_WV2_M(T, add_ContentLoading, ICoreWebView2ContentLoadingEventHandler*, E*);
    TK_WV2_M(T, remove_ContentLoading, E);
    TK_WV2_M(T, add_SourceChanged, ICoreWebView2SourceChangedEventHandler*, E*);
    TK_WV2_M(T, remove_SourceChanged, E);
    TK_WV2_M(T, add_HistoryChanged, ICoreWebView2HistoryChangedEventHandler*, E*);
    TK_WV2_M(T, remove_HistoryChanged, E);
    TK_WV2_M(T, add_NavigationCompleted, ICoreWebView2NavigationCompletedEventHandler*, E*);
    TK_WV2_M(T, remove_NavigationCompleted, E);
    TK_WV2_M(T, add_FrameNavigationStarting, ICoreWebView2NavigationStartingEventHandler*, E*);
    TK_WV2_M(T, remove_FrameNavigationStarting, E);
    // Frame navigations use the same handler type as those of the main document. One object
    // registered for both events gets the same Invoke parameters for either and cannot tell from
    // their types which event fired.
    TK_WV2_M(T, add_FrameNavigationCompleted, ICoreWebView2NavigationCompletedEventHandler*, E*);
    TK_WV2_M(T, remove_FrameNavigationCompleted, E);
    TK_WV2_M(T, add_ScriptDialogOpening, ICoreWebView2ScriptDialogOpeningEventHandler*, E*);
    TK_WV2_M(T, remove_ScriptDialogOpening, E);
    TK_WV2_M(T, add_PermissionRequested, ICoreWebView2PermissionRequestedEventHandler*, E*);
    TK_WV2_M(T, remove_PermissionRequested, E);
    TK_WV2_M(T, add_ProcessFailed, ICoreWebView2ProcessFailedEventHandler*, E*);
    TK_WV2_M(T, remove_ProcessFailed, E);
    // The script runs in documents created after the registration has taken effect; the current
    // one is not touched. The completion handler receives the identifier of the script.
    TK_WV2_M(T, AddScriptToExecuteOnDocumentCreated, LPCWSTR,
             ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler*);
    // Takes the identifier that the completion handler received, not the script text. Whoever
    // wants to remove a script must have copied that string inside Invoke.
    TK_WV2_M(T, RemoveScriptToExecuteOnDocumentCreated, LPCWSTR);
    // The result reaches the handler as JSON. A script yielding the text ab arrives with its
    // quotation marks, as four characters, and has to be decoded before it is compared.
    TK_WV2_M(T, ExecuteScript, LPCWSTR, ICoreWebView2ExecuteScriptCompletedHandler*);
    TK_WV2_M(T, CapturePreview, COREWEBVIEW2_CAPTURE_PREVIEW_IMAGE_FORMAT, IStream*,
             ICoreWebView2CapturePreviewCompletedHandler*);
    TK_WV2_M0(T, Reload);
    // The argument must already be valid JSON, and the page receives the parsed value. Plain text
    // belongs in PostWebMessageAsString, which delivers it as a string without parsing.
    TK_WV2_M(T, PostWebMessageAsJson, LPCWSTR);
    TK_WV2_M(T, PostWebMessageAsString, LPCWSTR);
    TK_WV2_M(T, add_WebMessageReceived, ICoreWebView2WebMessageReceivedEventHandler*, E*);
    TK_WV2_M(T, remove_WebMessageReceived, E);
    TK_WV2_M(T, CallDevToolsProtocolMethod, LPCWSTR, LPCWSTR, ICoreWebView2CallDevToolsProtocolMethodCompletedHandler*);
    TK_WV2_M(T, get_BrowserProcessId, UINT32*);
    TK_WV2_M(T, get_CanGoBack, BOOL*);
    TK_WV2_M(T, get_CanGoForward, BOOL*);
    TK_WV2_M0(T, GoBack);
    TK_WV2_M0(T, GoForward);
    TK_WV2_M(T, GetDevToolsProtocolEventReceiver, LPCWSTR, ICoreWebView2DevToolsProtocolEventReceiver**);
    TK_WV2_M0(T, Stop);
    TK_WV2_M(T, add_NewWindowRequested, ICoreWebView2NewWindowRequestedEventHandler*, E*);
    TK_WV2_M(T, remove_NewWindowRequested, E);
    TK_WV2_M(T, add_DocumentTitleChanged, ICoreWebView2DocumentTitleChangedEventHandler*, E*);
    TK_WV2_M(T, remove_DocumentTitleChanged, E);
    TK_WV2_M(T, get_DocumentTitle, LPWSTR*);
    // VARIANT in this signature comes from the COM automation headers, hence the include of
    // oaidl.h.
    TK_WV2_M(T, AddHostObjectToScript, LPCWSTR, VARIANT*);
    TK_WV2_M(T, RemoveHostObjectFromScript, LPCWSTR);
    TK_WV2_M0(T, OpenDevToolsWindow);
    TK_WV2_M(T, add_ContainsFullScreenElementChanged, ICoreWebView2ContainsFullScreenElementChangedEventHandler*, E*);
    TK_WV2_M(T, remove_ContainsFullScreenElementChanged, E);
    // The full-screen event carries no arguments object, so its handler calls this on the sender
    // to learn whether full screen was entered or left.
    TK_WV2_M(T, get_ContainsFullScreenElement, BOOL*);
    // Registering the handler is half of the setup: the event is raised for requests that match a
    // filter added with AddWebResourceRequestedFilter. Without a filter, Invoke is not called.
    TK_WV2_M(T, add_WebResourceRequested, ICoreWebView2WebResourceRequestedEventHandler*, E*);
    TK_WV2_M(T, remove_WebResourceRequested, E);
    TK_WV2_M(T, AddWebResourceRequestedFilter, LPCWSTR, COREWEBVIEW2_WEB_RESOURCE_CONTEXT);
    // A filter has no token. It is removed by passing the same pattern and context with which it
    // was added.
    TK_WV2_M(T, RemoveWebResourceRequestedFilter, LPCWSTR, COREWEBVIEW2_WEB_RESOURCE_CONTEXT);
    TK_WV2_M(T, add_WindowCloseRequested, ICoreWebView2WindowCloseRequestedEventHandler*, E*);
    TK_WV2_M(T, remove_WindowCloseRequested, E);
};
TK_WV2_YUVA(ICoreWebView2Vtbl, QueryInterface, 0);
TK_WV2_YUVA(ICoreWebView2Vtbl, AddRef, 1);
TK_WV2_YUVA(ICoreWebView2Vtbl, Release, 2);
TK_WV2_YUVA(ICoreWebView2Vtbl, get_Settings, 3);
TK_WV2_YUVA(ICoreWebView2Vtbl, get_Source, 4);
TK_WV2_YUVA(ICoreWebView2Vtbl, Navigate, 5);
TK_WV2_YUVA(ICoreWebView2Vtbl, NavigateToString, 6);
TK_WV2_YUVA(ICoreWebView2Vtbl, add_NavigationStarting, 7);
// NavigationStarting and ContentLoading take two slots each: 7 + 4 = 11.
TK_WV2_YUVA(ICoreWebView2Vtbl, add_SourceChanged, 11);
TK_WV2_YUVA(ICoreWebView2Vtbl, add_NavigationCompleted, 15);
TK_WV2_YUVA(ICoreWebView2Vtbl, add_FrameNavigationCompleted, 19);
TK_WV2_YUVA(ICoreWebView2Vtbl, add_PermissionRequested, 23);
// From 23, the PermissionRequested and ProcessFailed pairs use four slots, which leads to 27.
// RemoveScriptToExecuteOnDocumentCreated then takes 28 and ExecuteScript 29.
TK_WV2_YUVA(ICoreWebView2Vtbl, AddScriptToExecuteOnDocumentCreated, 27);
TK_WV2_YUVA(ICoreWebView2Vtbl, ExecuteScript, 29);
TK_WV2_YUVA(ICoreWebView2Vtbl, CapturePreview, 30);
TK_WV2_YUVA(ICoreWebView2Vtbl, Reload, 31);
// The two post methods have identical signatures, so a swap would pass the type checks and send
// text where JSON is expected. Each therefore has its own position check.
TK_WV2_YUVA(ICoreWebView2Vtbl, PostWebMessageAsJson, 32);
TK_WV2_YUVA(ICoreWebView2Vtbl, PostWebMessageAsString, 33);
TK_WV2_YUVA(ICoreWebView2Vtbl, add_WebMessageReceived, 34);
TK_WV2_YUVA(ICoreWebView2Vtbl, get_BrowserProcessId, 37);
// Slots 38 to 42 hold the two history queries, GoBack, GoForward and
// GetDevToolsProtocolEventReceiver, so Stop lands on 43.
TK_WV2_YUVA(ICoreWebView2Vtbl, Stop, 43);
TK_WV2_YUVA(ICoreWebView2Vtbl, get_DocumentTitle, 48);
// From 48, three methods for host objects and developer tools take 49 to 51 and the three
// full-screen slots 52 to 54; this event follows at 55.
TK_WV2_YUVA(ICoreWebView2Vtbl, add_WebResourceRequested, 55);
TK_WV2_YUVA(ICoreWebView2Vtbl, AddWebResourceRequestedFilter, 57);
// This line and the next two step back in the numbering. The order of the checks has no effect;
// only the order of the struct members does.
TK_WV2_YUVA(ICoreWebView2Vtbl, add_NewWindowRequested, 44);
TK_WV2_YUVA(ICoreWebView2Vtbl, add_ContainsFullScreenElementChanged, 52);
TK_WV2_YUVA(ICoreWebView2Vtbl, get_ContainsFullScreenElement, 54);
TK_WV2_YUVA(ICoreWebView2Vtbl, add_WindowCloseRequested, 59);
TK_WV2_YUVA(ICoreWebView2Vtbl, remove_WindowCloseRequested, 60);
// The last method is at 60, so the table has 61 slots, and 61 is the first index that belongs to a
// later version.
TK_WV2_BOY(ICoreWebView2Vtbl, 61);

// ICoreWebView2_2 … _4: the base table, then the slots each version adds. The base slots keep
// their ICoreWebView2* parameter (the same object); only the download event is called here.
struct ICoreWebView2_4Vtbl {
    using T = ICoreWebView2_4;
    using E = EventRegistrationToken;
    // The whole base table is held by value, so its slots keep the indices 0 to 60. Base methods
    // are reached as lpVtbl->taban.Navigate and expect an ICoreWebView2*, so the object pointer
    // has to be cast for them. QueryInterface, AddRef and Release are reached the same way.
    ICoreWebView2Vtbl taban;
    // ICoreWebView2_2
    TK_WV2_M(T, add_WebResourceResponseReceived, ICoreWebView2WebResourceResponseReceivedEventHandler*, E*);
    TK_WV2_M(T, remove_WebResourceResponseReceived, E);
    TK_WV2_M(T, NavigateWithWebResourceRequest, ICoreWebView2WebResourceRequest*);
    TK_WV2_M(T, add_DOMContentLoaded, ICoreWebView2DOMContentLoadedEventHandler*, E*);
    TK_WV2_M(T, remove_DOMContentLoaded, E);
    TK_WV2_M(T, get_CookieManager, ICoreWebView2CookieManager**);
    // Gives a way back from a browser object to the environment that made it, as a new reference
    // to be released.
    TK_WV2_M(T, get_Environment, ICoreWebView2Environment**);
    // ICoreWebView2_3
    TK_WV2_M(T, TrySuspend, ICoreWebView2TrySuspendCompletedHandler*);
    TK_WV2_M0(T, Resume);
    TK_WV2_M(T, get_IsSuspended, BOOL*);
    // The last parameter is declared as a bare 32-bit integer. The width matches the ABI, but the
    // compiler does not check which value is passed.
    TK_WV2_M(T, SetVirtualHostNameToFolderMapping, LPCWSTR, LPCWSTR, std::int32_t);
    TK_WV2_M(T, ClearVirtualHostNameToFolderMapping, LPCWSTR);
    // ICoreWebView2_4
    TK_WV2_M(T, add_FrameCreated, ICoreWebView2FrameCreatedEventHandler*, E*);
    TK_WV2_M(T, remove_FrameCreated, E);
    // Registered through the version 4 object, yet its handler receives a base ICoreWebView2* as
    // sender. The runtime must first have answered a QueryInterface for version 4, since an older
    // one has no slot here.
    TK_WV2_M(T, add_DownloadStarting, ICoreWebView2DownloadStartingEventHandler*, E*);
    TK_WV2_M(T, remove_DownloadStarting, E);
};
// Directly after the 61 embedded slots. If the base table grew or shrank by a line, this check
// would fail along with the base size check.
TK_WV2_YUVA(ICoreWebView2_4Vtbl, add_WebResourceResponseReceived, 61);
// Version 2 adds seven slots, 61 to 67, and this is its last one.
TK_WV2_YUVA(ICoreWebView2_4Vtbl, get_Environment, 67);
TK_WV2_YUVA(ICoreWebView2_4Vtbl, TrySuspend, 68);
// Version 3 adds five slots, 68 to 72.
TK_WV2_YUVA(ICoreWebView2_4Vtbl, ClearVirtualHostNameToFolderMapping, 72);
TK_WV2_YUVA(ICoreWebView2_4Vtbl, add_FrameCreated, 73);
TK_WV2_YUVA(ICoreWebView2_4Vtbl, add_DownloadStarting, 75);
TK_WV2_YUVA(ICoreWebView2_4Vtbl, remove_DownloadStarting, 76);
// 61 base slots plus 7, 5 and 4 for versions 2, 3 and 4 give 77.
TK_WV2_BOY(ICoreWebView2_4Vtbl, 77);

// The settings chain: each table is the previous one plus its own slots.
#define TK_WV2_AYAR1(T)                                     \
    TK_WV2_M(T, get_IsScriptEnabled, BOOL*);                \
    TK_WV2_M(T, put_IsScriptEnabled, BOOL);                 \
    TK_WV2_M(T, get_IsWebMessageEnabled, BOOL*);            \
    TK_WV2_M(T, put_IsWebMessageEnabled, BOOL);             \
    TK_WV2_M(T, get_AreDefaultScriptDialogsEnabled, BOOL*); \
    TK_WV2_M(T, put_AreDefaultScriptDialogsEnabled, BOOL);  \
    TK_WV2_M(T, get_IsStatusBarEnabled, BOOL*);             \
    TK_WV2_M(T, put_IsStatusBarEnabled, BOOL);              \
    TK_WV2_M(T, get_AreDevToolsEnabled, BOOL*);             \
    TK_WV2_M(T, put_AreDevToolsEnabled, BOOL);              \
    TK_WV2_M(T, get_AreDefaultContextMenusEnabled, BOOL*);  \
    TK_WV2_M(T, put_AreDefaultContextMenusEnabled, BOOL);   \
    TK_WV2_M(T, get_AreHostObjectsAllowed, BOOL*);          \
    TK_WV2_M(T, put_AreHostObjectsAllowed, BOOL);           \
    TK_WV2_M(T, get_IsZoomControlEnabled, BOOL*);           \
    TK_WV2_M(T, put_IsZoomControlEnabled, BOOL);            \
    TK_WV2_M(T, get_IsBuiltInErrorPageEnabled, BOOL*);      \
    TK_WV2_M(T, put_IsBuiltInErrorPageEnabled, BOOL)
// Each of these macros holds only what one version adds, without a semicolon after the last slot.
// This one takes slots 21 and 22.
#define TK_WV2_AYAR2(T)                  \
    TK_WV2_M(T, get_UserAgent, LPWSTR*); \
    TK_WV2_M(T, put_UserAgent, LPCWSTR)
#define TK_WV2_AYAR3(T)                                       \
    TK_WV2_M(T, get_AreBrowserAcceleratorKeysEnabled, BOOL*); \
    TK_WV2_M(T, put_AreBrowserAcceleratorKeysEnabled, BOOL)
// Two properties with a getter and a setter each, so four slots, 25 to 28. There is no Settings4
// table; the slots are needed here because version 6 comes after them.
#define TK_WV2_AYAR4(T)                                \
    TK_WV2_M(T, get_IsPasswordAutosaveEnabled, BOOL*); \
    TK_WV2_M(T, put_IsPasswordAutosaveEnabled, BOOL);  \
    TK_WV2_M(T, get_IsGeneralAutofillEnabled, BOOL*);  \
    TK_WV2_M(T, put_IsGeneralAutofillEnabled, BOOL)
#define TK_WV2_AYAR5(T)                         \
    TK_WV2_M(T, get_IsPinchZoomEnabled, BOOL*); \
    TK_WV2_M(T, put_IsPinchZoomEnabled, BOOL)
#define TK_WV2_AYAR6(T)                               \
    TK_WV2_M(T, get_IsSwipeNavigationEnabled, BOOL*); \
    TK_WV2_M(T, put_IsSwipeNavigationEnabled, BOOL)

// Three IUnknown slots and nine properties with getter and setter: 3 + 18 = 21.
struct ICoreWebView2SettingsVtbl {
    using T = ICoreWebView2Settings;
    TK_WV2_IUNKNOWN(T);
    TK_WV2_AYAR1(T);
};
// The slots are expanded again instead of embedding the base struct as the version 4 browser table
// does. T then means Settings3 throughout, and base options can be set through this pointer
// without a cast.
struct ICoreWebView2Settings3Vtbl {
    using T = ICoreWebView2Settings3;
    TK_WV2_IUNKNOWN(T);
    TK_WV2_AYAR1(T);
    TK_WV2_AYAR2(T);
    TK_WV2_AYAR3(T);
};
// The groups must stand in version order, because an interface version appends its methods to
// those of the one before. Swapping two groups of equal size, such as 5 and 6, would leave the
// table's size unchanged; the single slot checks below catch it.
struct ICoreWebView2Settings6Vtbl {
    using T = ICoreWebView2Settings6;
    TK_WV2_IUNKNOWN(T);
    TK_WV2_AYAR1(T);
    TK_WV2_AYAR2(T);
    TK_WV2_AYAR3(T);
    TK_WV2_AYAR4(T);
    TK_WV2_AYAR5(T);
    TK_WV2_AYAR6(T);
};
#undef TK_WV2_AYAR1
#undef TK_WV2_AYAR2
#undef TK_WV2_AYAR3
#undef TK_WV2_AYAR4
#undef TK_WV2_AYAR5
#undef TK_WV2_AYAR6
// The base slots sit at the same index in all three tables.
#define TK_WV2_AYAR_YUVALARI(V)                            \
    TK_WV2_YUVA(V, QueryInterface, 0);                     \
    TK_WV2_YUVA(V, Release, 2);                            \
    TK_WV2_YUVA(V, get_IsScriptEnabled, 3);                \
    TK_WV2_YUVA(V, put_IsScriptEnabled, 4);                \
    TK_WV2_YUVA(V, put_IsWebMessageEnabled, 6);            \
    TK_WV2_YUVA(V, put_AreDefaultScriptDialogsEnabled, 8); \
    TK_WV2_YUVA(V, get_IsStatusBarEnabled, 9);             \
    TK_WV2_YUVA(V, put_IsStatusBarEnabled, 10);            \
    TK_WV2_YUVA(V, get_AreDevToolsEnabled, 11);            \
    TK_WV2_YUVA(V, put_AreDevToolsEnabled, 12);            \
    TK_WV2_YUVA(V, get_AreDefaultContextMenusEnabled, 13); \
    TK_WV2_YUVA(V, put_AreDefaultContextMenusEnabled, 14); \
    TK_WV2_YUVA(V, put_AreHostObjectsAllowed, 16);         \
    TK_WV2_YUVA(V, get_IsZoomControlEnabled, 17);          \
    TK_WV2_YUVA(V, put_IsZoomControlEnabled, 18);          \
    TK_WV2_YUVA(V, put_IsBuiltInErrorPageEnabled, 20)
// Running one list of checks over the three tables proves that a base option has the same index
// whichever settings pointer is used.
TK_WV2_AYAR_YUVALARI(ICoreWebView2SettingsVtbl);
TK_WV2_AYAR_YUVALARI(ICoreWebView2Settings3Vtbl);
TK_WV2_AYAR_YUVALARI(ICoreWebView2Settings6Vtbl);
#undef TK_WV2_AYAR_YUVALARI
// The base table ends at 21, while put_UserAgent sits at 22 in the longer ones. A base pointer
// merely cast to Settings3 would read beyond the table if the object has only the base version.
TK_WV2_BOY(ICoreWebView2SettingsVtbl, 21);
TK_WV2_YUVA(ICoreWebView2Settings3Vtbl, put_UserAgent, 22);
TK_WV2_YUVA(ICoreWebView2Settings3Vtbl, get_AreBrowserAcceleratorKeysEnabled, 23);
TK_WV2_YUVA(ICoreWebView2Settings3Vtbl, put_AreBrowserAcceleratorKeysEnabled, 24);
TK_WV2_BOY(ICoreWebView2Settings3Vtbl, 25);
// The same index as in Settings3, so the accelerator option works alike through either pointer.
TK_WV2_YUVA(ICoreWebView2Settings6Vtbl, put_AreBrowserAcceleratorKeysEnabled, 24);
TK_WV2_YUVA(ICoreWebView2Settings6Vtbl, put_IsGeneralAutofillEnabled, 28);
TK_WV2_YUVA(ICoreWebView2Settings6Vtbl, put_IsPinchZoomEnabled, 30);
TK_WV2_YUVA(ICoreWebView2Settings6Vtbl, get_IsSwipeNavigationEnabled, 31);
TK_WV2_YUVA(ICoreWebView2Settings6Vtbl, put_IsSwipeNavigationEnabled, 32);
// 25 slots up to version 3, then 4, 2 and 2 for versions 4, 5 and 6, make 33.
TK_WV2_BOY(ICoreWebView2Settings6Vtbl, 33);

// ---- Event arguments ------------------------------------------------------------------------

struct ICoreWebView2WebMessageReceivedEventArgsVtbl {
    using T = ICoreWebView2WebMessageReceivedEventArgs;
    TK_WV2_IUNKNOWN(T);
    // The address of the document that posted the message. A handler can compare it with the
    // expected origin before it acts on the content.
    TK_WV2_M(T, get_Source, LPWSTR*);
    // Works for whatever value the page posted. A posted string appears here as a JSON string,
    // with quotation marks and escapes.
    TK_WV2_M(T, get_WebMessageAsJson, LPWSTR*);
    // Succeeds when the page posted a string and returns it without JSON quoting. For an object or
    // a number it returns a failure, so check the HRESULT before using the pointer.
    TK_WV2_M(T, TryGetWebMessageAsString, LPWSTR*);
};
TK_WV2_YUVA(ICoreWebView2WebMessageReceivedEventArgsVtbl, get_Source, 3);
TK_WV2_YUVA(ICoreWebView2WebMessageReceivedEventArgsVtbl, get_WebMessageAsJson, 4);
TK_WV2_YUVA(ICoreWebView2WebMessageReceivedEventArgsVtbl, TryGetWebMessageAsString, 5);
TK_WV2_BOY(ICoreWebView2WebMessageReceivedEventArgsVtbl, 6);

struct ICoreWebView2PermissionRequestedEventArgsVtbl {
    using T = ICoreWebView2PermissionRequestedEventArgs;
    TK_WV2_IUNKNOWN(T);
    TK_WV2_M(T, get_Uri, LPWSTR*);
    TK_WV2_M(T, get_PermissionKind, COREWEBVIEW2_PERMISSION_KIND*);
    TK_WV2_M(T, get_IsUserInitiated, BOOL*);
    TK_WV2_M(T, get_State, COREWEBVIEW2_PERMISSION_STATE*);
    // The answer counts when Invoke returns, unless a deferral was taken. If the handler leaves
    // the state alone, it stays at DEFAULT.
    TK_WV2_M(T, put_State, COREWEBVIEW2_PERMISSION_STATE);
    // Take the deferral before Invoke returns if the decision comes later, for example after a
    // prompt. The request then waits until Complete is called on it.
    TK_WV2_M(T, GetDeferral, ICoreWebView2Deferral**);
};
TK_WV2_YUVA(ICoreWebView2PermissionRequestedEventArgsVtbl, get_Uri, 3);
TK_WV2_YUVA(ICoreWebView2PermissionRequestedEventArgsVtbl, get_PermissionKind, 4);
TK_WV2_YUVA(ICoreWebView2PermissionRequestedEventArgsVtbl, get_IsUserInitiated, 5);
TK_WV2_YUVA(ICoreWebView2PermissionRequestedEventArgsVtbl, get_State, 6);
TK_WV2_YUVA(ICoreWebView2PermissionRequestedEventArgsVtbl, put_State, 7);
TK_WV2_YUVA(ICoreWebView2PermissionRequestedEventArgsVtbl, GetDeferral, 8);
TK_WV2_BOY(ICoreWebView2PermissionRequestedEventArgsVtbl, 9);

struct ICoreWebView2WebResourceRequestedEventArgsVtbl {
    using T = ICoreWebView2WebResourceRequestedEventArgs;
    TK_WV2_IUNKNOWN(T);
    TK_WV2_M(T, get_Request, ICoreWebView2WebResourceRequest**);
    TK_WV2_M(T, get_Response, ICoreWebView2WebResourceResponse**);
    // Setting a response answers the request with it; leaving it unset lets the request go on as
    // usual.
    TK_WV2_M(T, put_Response, ICoreWebView2WebResourceResponse*);
    TK_WV2_M(T, GetDeferral, ICoreWebView2Deferral**);
    TK_WV2_M(T, get_ResourceContext, COREWEBVIEW2_WEB_RESOURCE_CONTEXT*);
};
TK_WV2_YUVA(ICoreWebView2WebResourceRequestedEventArgsVtbl, get_Request, 3);
// The last slot. The response accessors and GetDeferral fill 4 to 6 between the two checked
// methods.
TK_WV2_YUVA(ICoreWebView2WebResourceRequestedEventArgsVtbl, get_ResourceContext, 7);
TK_WV2_BOY(ICoreWebView2WebResourceRequestedEventArgsVtbl, 8);

struct ICoreWebView2AcceleratorKeyPressedEventArgsVtbl {
    using T = ICoreWebView2AcceleratorKeyPressedEventArgs;
    TK_WV2_IUNKNOWN(T);
    TK_WV2_M(T, get_KeyEventKind, COREWEBVIEW2_KEY_EVENT_KIND*);
    TK_WV2_M(T, get_VirtualKey, UINT*);
    TK_WV2_M(T, get_KeyEventLParam, INT*);
    TK_WV2_M(T, get_PhysicalKeyStatus, COREWEBVIEW2_PHYSICAL_KEY_STATUS*);
    TK_WV2_M(T, get_Handled, BOOL*);
    // Setting TRUE keeps the browser from acting on the key itself. A host that runs its own
    // shortcut sets this, or both would react to the same key press.
    TK_WV2_M(T, put_Handled, BOOL);
};
TK_WV2_YUVA(ICoreWebView2AcceleratorKeyPressedEventArgsVtbl, get_KeyEventKind, 3);
TK_WV2_YUVA(ICoreWebView2AcceleratorKeyPressedEventArgsVtbl, get_VirtualKey, 4);
TK_WV2_YUVA(ICoreWebView2AcceleratorKeyPressedEventArgsVtbl, get_Handled, 7);
TK_WV2_YUVA(ICoreWebView2AcceleratorKeyPressedEventArgsVtbl, put_Handled, 8);
TK_WV2_BOY(ICoreWebView2AcceleratorKeyPressedEventArgsVtbl, 9);

struct ICoreWebView2NavigationCompletedEventArgsVtbl {
    using T = ICoreWebView2NavigationCompletedEventArgs;
    TK_WV2_IUNKNOWN(T);
    // A failed navigation also raises the completed event, so the event alone does not mean that a
    // page was loaded. When this gives FALSE, get_WebErrorStatus tells why.
    TK_WV2_M(T, get_IsSuccess, BOOL*);
    TK_WV2_M(T, get_WebErrorStatus, COREWEBVIEW2_WEB_ERROR_STATUS*);
    // Identifies one navigation. With several under way, it tells which of them this completion
    // belongs to.
    TK_WV2_M(T, get_NavigationId, UINT64*);
};
TK_WV2_YUVA(ICoreWebView2NavigationCompletedEventArgsVtbl, get_IsSuccess, 3);
TK_WV2_YUVA(ICoreWebView2NavigationCompletedEventArgsVtbl, get_WebErrorStatus, 4);
TK_WV2_YUVA(ICoreWebView2NavigationCompletedEventArgsVtbl, get_NavigationId, 5);
TK_WV2_BOY(ICoreWebView2NavigationCompletedEventArgsVtbl, 6);

struct ICoreWebView2DeferralVtbl {
    using T = ICoreWebView2Deferral;
    TK_WV2_IUNKNOWN(T);
    // Ends the waiting that GetDeferral began. Each path must reach it, including the error paths,
    // since an event that is never completed stays pending; the deferral still needs its Release
    // afterwards.
    TK_WV2_M0(T, Complete);
};
TK_WV2_YUVA(ICoreWebView2DeferralVtbl, Complete, 3);
TK_WV2_BOY(ICoreWebView2DeferralVtbl, 4);

// A window.open, a link with a target, or a ctrl+click asks for a new window. The setters come
// before the getters in this table.
#define TK_WV2_YENI_PENCERE(T)                                      \
    TK_WV2_IUNKNOWN(T);                                             \
    TK_WV2_M(T, get_Uri, LPWSTR*);                                  \
    TK_WV2_M(T, put_NewWindow, ICoreWebView2*);                     \
    TK_WV2_M(T, get_NewWindow, ICoreWebView2**);                    \
    TK_WV2_M(T, put_Handled, BOOL);                                 \
    TK_WV2_M(T, get_Handled, BOOL*);                                \
    TK_WV2_M(T, get_IsUserInitiated, BOOL*);                        \
    TK_WV2_M(T, GetDeferral, ICoreWebView2Deferral**);              \
    TK_WV2_M(T, get_WindowFeatures, ICoreWebView2WindowFeatures**)
// The shared macro already contains the IUnknown slots, so the table needs nothing else: 3 + 8 =
// 11.
struct ICoreWebView2NewWindowRequestedEventArgsVtbl {
    using T = ICoreWebView2NewWindowRequestedEventArgs;
    TK_WV2_YENI_PENCERE(T);
};
struct ICoreWebView2NewWindowRequestedEventArgs2Vtbl {
    using T = ICoreWebView2NewWindowRequestedEventArgs2;
    TK_WV2_YENI_PENCERE(T);
    // The one addition of the second version. It follows the shared slots, so the base methods
    // keep their index in both tables.
    TK_WV2_M(T, get_Name, LPWSTR*);
};
#undef TK_WV2_YENI_PENCERE
#define TK_WV2_YENI_PENCERE_YUVALARI(V)       \
    TK_WV2_YUVA(V, get_Uri, 3);               \
    TK_WV2_YUVA(V, put_NewWindow, 4);         \
    TK_WV2_YUVA(V, get_NewWindow, 5);         \
    TK_WV2_YUVA(V, put_Handled, 6);           \
    TK_WV2_YUVA(V, get_Handled, 7);           \
    TK_WV2_YUVA(V, get_IsUserInitiated, 8);   \
    TK_WV2_YUVA(V, GetDeferral, 9);           \
    TK_WV2_YUVA(V, get_WindowFeatures, 10)
// The checks fix the setter-first order in both tables. If the Handled pair were swapped,
// put_Handled(TRUE) would land in the getter, which would take the value 1 for an address and
// write to it.
TK_WV2_YENI_PENCERE_YUVALARI(ICoreWebView2NewWindowRequestedEventArgsVtbl);
TK_WV2_YENI_PENCERE_YUVALARI(ICoreWebView2NewWindowRequestedEventArgs2Vtbl);
#undef TK_WV2_YENI_PENCERE_YUVALARI
TK_WV2_BOY(ICoreWebView2NewWindowRequestedEventArgsVtbl, 11);
TK_WV2_YUVA(ICoreWebView2NewWindowRequestedEventArgs2Vtbl, get_Name, 11);
TK_WV2_BOY(ICoreWebView2NewWindowRequestedEventArgs2Vtbl, 12);

// What window.open asked for. Left/Top mean nothing without HasPosition, Width/Height nothing
// without HasSize.
struct ICoreWebView2WindowFeaturesVtbl {
    using T = ICoreWebView2WindowFeatures;
    TK_WV2_IUNKNOWN(T);
    // Ask this and get_HasSize first: the four numbers below are requests from the page only when
    // the matching flag is set.
    TK_WV2_M(T, get_HasPosition, BOOL*);
    TK_WV2_M(T, get_HasSize, BOOL*);
    TK_WV2_M(T, get_Left, UINT32*);
    TK_WV2_M(T, get_Top, UINT32*);
    // Height comes before Width here, against the usual order. Both take a UINT32*, so a swap
    // would compile at the call site and turn a 300 by 200 request into 200 by 300.
    TK_WV2_M(T, get_Height, UINT32*);
    TK_WV2_M(T, get_Width, UINT32*);
    TK_WV2_M(T, get_ShouldDisplayMenuBar, BOOL*);
    TK_WV2_M(T, get_ShouldDisplayStatus, BOOL*);
    TK_WV2_M(T, get_ShouldDisplayToolbar, BOOL*);
    TK_WV2_M(T, get_ShouldDisplayScrollBars, BOOL*);
};
TK_WV2_YUVA(ICoreWebView2WindowFeaturesVtbl, get_HasPosition, 3);
TK_WV2_YUVA(ICoreWebView2WindowFeaturesVtbl, get_HasSize, 4);
TK_WV2_YUVA(ICoreWebView2WindowFeaturesVtbl, get_Left, 5);
TK_WV2_YUVA(ICoreWebView2WindowFeaturesVtbl, get_Top, 6);
TK_WV2_YUVA(ICoreWebView2WindowFeaturesVtbl, get_Height, 7);
TK_WV2_YUVA(ICoreWebView2WindowFeaturesVtbl, get_Width, 8);
// The menu bar, status and toolbar flags take 9 to 11, which leaves 12 for the last one.
TK_WV2_YUVA(ICoreWebView2WindowFeaturesVtbl, get_ShouldDisplayScrollBars, 12);
TK_WV2_BOY(ICoreWebView2WindowFeaturesVtbl, 13);

struct ICoreWebView2DownloadStartingEventArgsVtbl {
    using T = ICoreWebView2DownloadStartingEventArgs;
    TK_WV2_IUNKNOWN(T);
    TK_WV2_M(T, get_DownloadOperation, ICoreWebView2DownloadOperation**);
    TK_WV2_M(T, get_Cancel, BOOL*);
    // In this table the getter stands before the setter, the reverse of the new-window arguments.
    // The order cannot be carried over from one table to the other.
    TK_WV2_M(T, put_Cancel, BOOL);
    TK_WV2_M(T, get_ResultFilePath, LPWSTR*);
    // Replaces the destination proposed by the browser. It has to be set before Invoke returns, or
    // before Complete if a deferral was taken.
    TK_WV2_M(T, put_ResultFilePath, LPCWSTR);
    TK_WV2_M(T, get_Handled, BOOL*);
    // Setting TRUE hides the browser's own download display; it does not stop the download, which
    // is what put_Cancel is for.
    TK_WV2_M(T, put_Handled, BOOL);
    TK_WV2_M(T, GetDeferral, ICoreWebView2Deferral**);
};
TK_WV2_YUVA(ICoreWebView2DownloadStartingEventArgsVtbl, get_DownloadOperation, 3);
TK_WV2_YUVA(ICoreWebView2DownloadStartingEventArgsVtbl, put_Cancel, 5);
TK_WV2_YUVA(ICoreWebView2DownloadStartingEventArgsVtbl, get_ResultFilePath, 6);
TK_WV2_YUVA(ICoreWebView2DownloadStartingEventArgsVtbl, put_ResultFilePath, 7);
TK_WV2_YUVA(ICoreWebView2DownloadStartingEventArgsVtbl, get_Handled, 8);
TK_WV2_YUVA(ICoreWebView2DownloadStartingEventArgsVtbl, put_Handled, 9);
TK_WV2_YUVA(ICoreWebView2DownloadStartingEventArgsVtbl, GetDeferral, 10);
TK_WV2_BOY(ICoreWebView2DownloadStartingEventArgsVtbl, 11);

struct ICoreWebView2DownloadOperationVtbl {
    using T = ICoreWebView2DownloadOperation;
    using E = EventRegistrationToken;
    TK_WV2_IUNKNOWN(T);
    TK_WV2_M(T, add_BytesReceivedChanged, ICoreWebView2BytesReceivedChangedEventHandler*, E*);
    TK_WV2_M(T, remove_BytesReceivedChanged, E);
    TK_WV2_M(T, add_EstimatedEndTimeChanged, ICoreWebView2EstimatedEndTimeChangedEventHandler*, E*);
    TK_WV2_M(T, remove_EstimatedEndTimeChanged, E);
    // The event to watch for the end of a download. Its handler type is only forward-declared
    // above, so using it first requires a table and an Invoke signature.
    TK_WV2_M(T, add_StateChanged, ICoreWebView2StateChangedEventHandler*, E*);
    TK_WV2_M(T, remove_StateChanged, E);
    TK_WV2_M(T, get_Uri, LPWSTR*);
    TK_WV2_M(T, get_ContentDisposition, LPWSTR*);
    TK_WV2_M(T, get_MimeType, LPWSTR*);
    TK_WV2_M(T, get_TotalBytesToReceive, INT64*);
    TK_WV2_M(T, get_BytesReceived, INT64*);
    TK_WV2_M(T, get_EstimatedEndTime, LPWSTR*);
    TK_WV2_M(T, get_ResultFilePath, LPWSTR*);
    // State and interrupt reason are written as 32-bit integers without names in this header. Both
    // need a four-byte variable, since the callee writes through the pointer.
    TK_WV2_M(T, get_State, std::int32_t*);
    TK_WV2_M(T, get_InterruptReason, std::int32_t*);
    TK_WV2_M0(T, Cancel);
    TK_WV2_M0(T, Pause);
    TK_WV2_M0(T, Resume);
    TK_WV2_M(T, get_CanResume, BOOL*);
};
// The two event pairs before it fill 3 to 6.
TK_WV2_YUVA(ICoreWebView2DownloadOperationVtbl, add_StateChanged, 7);
TK_WV2_YUVA(ICoreWebView2DownloadOperationVtbl, get_Uri, 9);
// Six getters, from get_Uri at 9 to get_EstimatedEndTime at 14, precede it.
TK_WV2_YUVA(ICoreWebView2DownloadOperationVtbl, get_ResultFilePath, 15);
TK_WV2_YUVA(ICoreWebView2DownloadOperationVtbl, get_State, 16);
TK_WV2_YUVA(ICoreWebView2DownloadOperationVtbl, Cancel, 18);
// After Cancel at 18 come Pause, Resume and get_CanResume at 19 to 21, so the table has 22 slots.
TK_WV2_BOY(ICoreWebView2DownloadOperationVtbl, 22);

// ---- Handlers: IUnknown plus one Invoke in slot 3 -------------------------------------------

#define TK_WV2_ISLEYICI(ad, ...)              \
    struct ad##Vtbl {                         \
        TK_WV2_IUNKNOWN(ad);                  \
        TK_WV2_M(ad, Invoke, __VA_ARGS__);    \
    };                                        \
    TK_WV2_YUVA(ad##Vtbl, QueryInterface, 0); \
    TK_WV2_YUVA(ad##Vtbl, AddRef, 1);         \
    TK_WV2_YUVA(ad##Vtbl, Release, 2);        \
    TK_WV2_YUVA(ad##Vtbl, Invoke, 3);         \
    TK_WV2_BOY(ad##Vtbl, 4)

// A completion handler gets the result code first. Test it before using the pointer, which carries
// no object on failure. The pointer is borrowed for the length of the call, so keeping it needs an
// AddRef.
TK_WV2_ISLEYICI(ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler, HRESULT, ICoreWebView2Environment*);
TK_WV2_ISLEYICI(ICoreWebView2CreateCoreWebView2ControllerCompletedHandler, HRESULT, ICoreWebView2Controller*);
// Event handlers get the sender first and the arguments second. Both are borrowed as well:
// arguments needed after Invoke, for instance with a deferral, must be given a reference of their
// own.
TK_WV2_ISLEYICI(ICoreWebView2WebMessageReceivedEventHandler, ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs*);
TK_WV2_ISLEYICI(ICoreWebView2PermissionRequestedEventHandler, ICoreWebView2*,
                ICoreWebView2PermissionRequestedEventArgs*);
TK_WV2_ISLEYICI(ICoreWebView2WebResourceRequestedEventHandler, ICoreWebView2*,
                ICoreWebView2WebResourceRequestedEventArgs*);
// The sender of this one is the controller, where it is registered.
TK_WV2_ISLEYICI(ICoreWebView2AcceleratorKeyPressedEventHandler, ICoreWebView2Controller*,
                ICoreWebView2AcceleratorKeyPressedEventArgs*);
// Also the handler type for the frame version of this event.
TK_WV2_ISLEYICI(ICoreWebView2NavigationCompletedEventHandler, ICoreWebView2*,
                ICoreWebView2NavigationCompletedEventArgs*);
// The JSON text belongs to the caller and is valid during Invoke, so it must be copied, not freed.
TK_WV2_ISLEYICI(ICoreWebView2ExecuteScriptCompletedHandler, HRESULT, LPCWSTR);
TK_WV2_ISLEYICI(ICoreWebView2NewWindowRequestedEventHandler, ICoreWebView2*,
                ICoreWebView2NewWindowRequestedEventArgs*);
// These two have no arguments object; the state is read from the sender. args may be null.
TK_WV2_ISLEYICI(ICoreWebView2WindowCloseRequestedEventHandler, ICoreWebView2*, IUnknown*);
TK_WV2_ISLEYICI(ICoreWebView2ContainsFullScreenElementChangedEventHandler, ICoreWebView2*, IUnknown*);
// The arguments object leads to the download operation. To follow the download after Invoke has
// returned, the handler keeps the reference it got from get_DownloadOperation.
TK_WV2_ISLEYICI(ICoreWebView2DownloadStartingEventHandler, ICoreWebView2*, ICoreWebView2DownloadStartingEventArgs*);
// Has the same parameters as the ExecuteScript handler, but the string is a script identifier, not
// a JSON result. The two remain separate types, so passing one where the other belongs does not
// compile.
TK_WV2_ISLEYICI(ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler, HRESULT, LPCWSTR);
#undef TK_WV2_ISLEYICI

#undef TK_WV2_YUVA
#undef TK_WV2_BOY
#undef TK_WV2_IUNKNOWN
#undef TK_WV2_M0
#undef TK_WV2_M

// The loader's entry point (exported undecorated by name).
using CreateCoreWebView2EnvironmentWithOptionsFn = HRESULT(STDAPICALLTYPE*)(
    PCWSTR browserExecutableFolder, PCWSTR userDataFolder, ICoreWebView2EnvironmentOptions* environmentOptions,
    ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* environmentCreatedHandler);

}  // namespace tk::wv2
