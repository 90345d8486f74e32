// Page-to-native calls. A bound name becomes a global function in every page of a window; a
// call posts {"id":N,"method":name,"params":[…]}; the host runs the native function on the
// window thread and answers with a script that settles the page's promise.
//
// This file is portable: the platform hosts own a baglamaTablosu, hand every web message to
// mesajIsle() and run the reply script it returns through their dispatch queue.
#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/json.h"

namespace tk::webview {

// An error value; empty text means "no error".
struct hata {
    std::string metin;
    [[nodiscard]] bool var() const { return !metin.empty(); }
    [[nodiscard]] static hata yok() { return {}; }
};

// Marks the last parameter of a bound function as a variadic tail: any number of further
// arguments, each decoded as T.
template <class T>
struct kuyruk {
    std::vector<T> ogeler;
};

// Who may call a binding. Shell bindings serve every page of the window; the bindings a window
// adds for the page it loaded itself answer only that document.
enum class Erisim { Herkes, KendiBelgesi };

// A decoded call message.
// Raw call arguments keep the order of their members as the page wrote them.
using hamJson = nlohmann::ordered_json;

struct rpcMesaj {
    std::int64_t ID = 0;
    std::string Method;
    std::vector<hamJson> Params;  // undecoded until the bound function's parameter types are known
};

// Decodes a call message; on failure the error text says why (and nothing else happens).
[[nodiscard]] std::optional<rpcMesaj> rpcCoz(std::string_view metin, std::string& hataMetni);

// Outcome of one call: a JSON value, or an error text.
struct cagriSonucu {
    std::optional<json> deger;  // null JSON when the function gives no value
    std::optional<std::string> hataMetni;
};

// The script added to every document for a bound name.
[[nodiscard]] std::string baglamaBetigi(std::string_view ad);
// Reply scripts.
[[nodiscard]] std::string basariYaniti(std::int64_t id, std::string_view sonucJson);
[[nodiscard]] std::string hataYaniti(std::int64_t id, std::string_view hataMetni);
// The body of a function of one parameter m that settles call id with m (the text-result road).
[[nodiscard]] std::string metinYanitiGovdesi(std::int64_t id);
// Whether a text can go by the text-result road: valid UTF-8 and no NUL.
[[nodiscard]] bool metinAyriGidebilir(std::string_view metin);

inline constexpr std::string_view yalnizKendiBelgesiHatasi =
    "bu işlev yalnızca pencerenin kendi sayfasından çağrılabilir";

namespace ic {

// The two roads of rpcCoz, for tests that hold them against each other: the quick reader (a
// value only where it is certain to equal the library's; nothing otherwise) and the library's
// parser alone. The quick reader lives in webview/hizli_okuyucu.cpp.
[[nodiscard]] std::optional<hamJson> hizliAyristir(std::string_view metin);
[[nodiscard]] std::optional<rpcMesaj> rpcCozGenel(std::string_view metin, std::string& hataMetni);

template <class T>
struct kuyrukMu : std::false_type {};
template <class T>
struct kuyrukMu<kuyruk<T>> : std::true_type {};

// Whether the last parameter of a parameter tuple is a variadic tail (false for no parameters).
template <class Tuple>
struct sonuKuyrukMu : std::false_type {};
template <class... A>
requires(sizeof...(A) > 0) struct sonuKuyrukMu<std::tuple<A...>>
    : kuyrukMu<std::tuple_element_t<sizeof...(A) - 1, std::tuple<A...>>> {
};

template <class T>
struct ciftMi : std::false_type {};
template <class A, class B>
struct ciftMi<std::pair<A, B>> : std::true_type {};
template <class A, class B>
struct ciftMi<std::tuple<A, B>> : std::true_type {};

template <class T>
struct tupleMi : std::false_type {};
template <class... T>
struct tupleMi<std::tuple<T...>> : std::true_type {};

template <class T>
struct imza : imza<decltype(&T::operator())> {};
template <class R, class... A>
struct imza<R (*)(A...)> {
    using sonuc = R;
    using argumanlar = std::tuple<std::decay_t<A>...>;
};
template <class R, class... A>
struct imza<R(A...)> : imza<R (*)(A...)> {};
template <class C, class R, class... A>
struct imza<R (C::*)(A...) const> : imza<R (*)(A...)> {};
template <class C, class R, class... A>
struct imza<R (C::*)(A...)> : imza<R (*)(A...)> {};
template <class C, class R, class... A>
struct imza<R (C::*)(A...) noexcept> : imza<R (*)(A...)> {};
template <class C, class R, class... A>
struct imza<R (C::*)(A...) const noexcept> : imza<R (*)(A...)> {};

// A plain function (pointer) or a callable object with exactly one call operator.
template <class F>
concept imzasiBelli = std::is_function_v<std::remove_pointer_t<std::decay_t<F>>> || requires {
    &std::decay_t<F>::operator();
};

template <class R>
constexpr bool sonucUygun() {
    if constexpr (tupleMi<R>::value)
        return std::tuple_size_v<R> <= 2;
    else
        return true;
}

// Decoding of one argument into its declared type. JSON null leaves the empty value.
std::optional<std::string> coz(hamJson& j, std::string& hedef);
std::optional<std::string> coz(hamJson& j, bool& hedef);
std::optional<std::string> coz(hamJson& j, std::int64_t& hedef);
std::optional<std::string> coz(hamJson& j, int& hedef);
std::optional<std::string> coz(hamJson& j, double& hedef);
std::optional<std::string> coz(hamJson& j, json& hedef);
std::optional<std::string> coz(hamJson& j, std::vector<std::string>& hedef);

template <class T>
json degerJson(T&& t) {
    return json(std::forward<T>(t));
}

template <class R>
cagriSonucu sonucuYorumla(R&& r) {
    using T = std::decay_t<R>;
    if constexpr (std::is_same_v<T, hata>) {
        if (r.var()) return {std::nullopt, r.metin};
        return {json(nullptr), std::nullopt};
    } else if constexpr (ciftMi<T>::value) {
        using B = std::decay_t<std::tuple_element_t<1, T>>;
        if constexpr (!std::is_same_v<B, hata>) {
            return {std::nullopt, std::string("second return value must be an error")};
        } else {
            const hata& h = std::get<1>(r);
            if (h.var()) return {std::nullopt, h.metin};
            try {
                return {degerJson(std::get<0>(std::forward<R>(r))), std::nullopt};
            } catch (const std::exception& e) {
                return {std::nullopt, std::string(e.what())};
            }
        }
    } else {
        try {
            return {degerJson(std::forward<R>(r)), std::nullopt};
        } catch (const std::exception& e) {
            return {std::nullopt, std::string(e.what())};
        }
    }
}

template <class F, class Tuple, std::size_t... I>
cagriSonucu cagirIndeksli(F& f, std::vector<hamJson>& params, std::index_sequence<I...>) {
    constexpr std::size_t n = sizeof...(I);
    constexpr bool degisken = sonuKuyrukMu<Tuple>::value;
    if constexpr (degisken) {
        if (params.size() < n - 1) return {std::nullopt, std::string("function arguments mismatch")};
    } else {
        if (params.size() != n) return {std::nullopt, std::string("function arguments mismatch")};
    }
    Tuple degerler{};
    std::optional<std::string> hataMetni;
    auto birini = [&]<std::size_t K>(std::integral_constant<std::size_t, K>) {
        if (hataMetni) return;
        auto& hedef = std::get<K>(degerler);
        using H = std::decay_t<decltype(hedef)>;
        if constexpr (kuyrukMu<H>::value) {
            for (std::size_t p = K; p < params.size() && !hataMetni; ++p) {
                typename decltype(hedef.ogeler)::value_type oge{};
                hataMetni = coz(params[p], oge);
                if (!hataMetni) hedef.ogeler.push_back(std::move(oge));
            }
        } else {
            hataMetni = coz(params[K], hedef);
        }
    };
    (birini(std::integral_constant<std::size_t, I>{}), ...);
    (void)birini;  // unused when the function takes no parameters
    if (hataMetni) return {std::nullopt, hataMetni};
    using R = decltype(std::apply(f, std::move(degerler)));
    if constexpr (std::is_void_v<R>) {
        std::apply(f, std::move(degerler));
        return {json(nullptr), std::nullopt};
    } else {
        return sonucuYorumla(std::apply(f, std::move(degerler)));
    }
}

}  // namespace ic

// True for the callables the mechanism accepts: a known signature with at most two results.
// Binding anything else (a number, a callable with three results) does not compile.
template <class F>
concept baglanabilir = ic::imzasiBelli<F> && ic::sonucUygun<typename ic::imza<std::decay_t<F>>::sonuc>();
// (The conjunction short-circuits, so imza<> is never instantiated for a non-callable.)

// The bound functions of one window. Bindings are made and calls handled on the window
// thread; the table lock is held only for the lookup, never while a function runs.
class baglamaTablosu {
   public:
    using cagri = std::function<cagriSonucu(std::vector<hamJson>&)>;

    // Stores (or replaces) a binding. Returns the script the host must add with Init.
    template <class F>
    requires baglanabilir<F> std::string bagla(std::string ad, F f, Erisim erisim = Erisim::Herkes) {
        using I = ic::imza<std::decay_t<F>>;
        using Tuple = typename I::argumanlar;
        cagri c = [f = std::move(f)](std::vector<hamJson>& params) mutable {
            return ic::cagirIndeksli<F, Tuple>(f, params, std::make_index_sequence<std::tuple_size_v<Tuple>>{});
        };
        {
            std::lock_guard kilit(m_);
            baglamalar_[ad] = kayit{std::move(c), erisim};
        }
        return baglamaBetigi(ad);
    }

    // Runs a bound function. kendiBelgesi tells whether the call came from the document the
    // window loaded itself.
    [[nodiscard]] cagriSonucu cagir(std::string_view ad, std::vector<hamJson>& params, bool kendiBelgesi);

    struct islem {
        std::optional<std::string> yanitBetigi;  // to run in the page through Dispatch + Eval
        std::string gunluk;                      // a log line when the message was not a call
        // Only when asked for with metinAyri: a text result that the page's promise of call ID
        // resolves with, as it is (valid UTF-8 without NUL), instead of a reply script. A host that
        // can hand a string to the page without the engine parsing it as code uses it for whole
        // documents. The page receives exactly the string the reply script would give it.
        std::optional<std::string> metinSonucu;
        std::int64_t ID = 0;
    };
    // Handles one web message: decodes it, calls the function, and builds the reply script.
    [[nodiscard]] islem mesajIsle(std::string_view metin, bool kendiBelgesi, bool metinAyri = false);

   private:
    struct kayit {
        cagri fonksiyon;
        Erisim erisim = Erisim::Herkes;
    };
    std::mutex m_;
    std::map<std::string, kayit, std::less<>> baglamalar_;
};

}  // namespace tk::webview
