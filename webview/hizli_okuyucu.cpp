// The quick reader of call messages: rpcCoz tries it first and falls back to the library's parser
// whenever it gives up.
#include <cstring>
#include <limits>

#include "webview/baglama.h"

namespace tk::webview {
namespace {

// A JSON reader for the messages pages post, built for one job: long texts. It reads only what
// it is sure about (the strict grammar, well-formed UTF-8, numbers the library would read the
// same way) and gives up on anything else, including every error; the library's own parser
// then decides. What it does read becomes exactly the value the library would build.
class hizliOkuyucu {
   public:
    // Borrows the bytes of m without copying them, so they must stay alive until oku returns. p_
    // never passes son_, and each read of *p_ is preceded by a check against son_.
    explicit hizliOkuyucu(std::string_view m)
        : p_(reinterpret_cast<const unsigned char*>(m.data())), son_(p_ + m.size()) {}

    // Works once per reader, since p_ is consumed on the way. On failure the half-built j is
    // dropped, so the methods below may leave partial values behind when they return false.
    std::optional<hamJson> oku() {
        hamJson j;
        bosluk();
        if (!deger(j)) return std::nullopt;
        bosluk();
        // Anything left after the value and its trailing blanks rejects the whole message, for
        // example a second value as in "1 2".
        if (p_ != son_) return std::nullopt;
        return j;
    }

   private:
    // Deeper nesting than any page writes is left to the library, which needs no stack for it.
    static constexpr int enDerin = 256;
    const unsigned char* p_;
    const unsigned char* son_;
    // Counts the objects and arrays now open. The 256th level is still read and the 257th gives
    // up, which bounds the recursion through deger.
    int derinlik_ = 0;

    void bosluk() {
        while (p_ < son_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
    }
    bool gor(unsigned char c) {
        if (p_ < son_ && *p_ == c) {
            ++p_;
            return true;
        }
        return false;
    }
    // Returns true so that nesne and dizi can close a level and report success in one step.
    // Failing paths skip it, because a failure ends the whole reading.
    bool kapat() {
        --derinlik_;
        return true;
    }
    // Compares only the letters of k. In "truex" the word matches, and the caller then rejects the
    // x because it expects a comma, a bracket or the end.
    bool kelime(std::string_view k) {
        if (static_cast<std::size_t>(son_ - p_) < k.size() || std::memcmp(p_, k.data(), k.size()) != 0) return false;
        p_ += k.size();
        return true;
    }

    // Picks the reader from the first byte and expects blanks to be skipped already. The end check
    // here is what lets nesne, dizi and metin step over their opening byte unchecked.
    bool deger(hamJson& j) {
        if (p_ == son_) return false;
        switch (*p_) {
            case '{': return nesne(j);
            case '[': return dizi(j);
            case '"': {
                std::string s;
                if (!metin(s)) return false;
                j = std::move(s);
                return true;
            }
            // j is set before the word is checked, which is harmless because a false result
            // discards it.
            case 't': j = true; return kelime("true");
            case 'f': j = false; return kelime("false");
            case 'n': j = nullptr; return kelime("null");
            default: return sayi(j);
        }
    }

    bool nesne(hamJson& j) {
        if (++derinlik_ > enDerin) return false;
        ++p_;
        j = hamJson::object();
        bosluk();
        if (gor('}')) return kapat();
        for (;;) {
            // Must be a fresh string in each round, since metin appends to its argument and does
            // not clear it.
            std::string anahtar;
            if (p_ == son_ || *p_ != '"' || !metin(anahtar)) return false;
            bosluk();
            if (!gor(':')) return false;
            bosluk();
            hamJson v;
            if (!deger(v)) return false;
            // A repeated member keeps its first place and takes the last value, as in the library.
            j[anahtar] = std::move(v);
            bosluk();
            if (gor('}')) return kapat();
            if (!gor(',')) return false;
            // After a comma the loop demands another quote, so {"a":1,} fails instead of closing.
            bosluk();
        }
    }

    bool dizi(hamJson& j) {
        if (++derinlik_ > enDerin) return false;
        ++p_;
        j = hamJson::array();
        bosluk();
        if (gor(']')) return kapat();
        for (;;) {
            hamJson v;
            // After a comma a closing bracket lands here, goes on to sayi as an unknown byte and
            // fails, so [1,] is rejected.
            if (!deger(v)) return false;
            j.push_back(std::move(v));
            bosluk();
            if (gor(']')) return kapat();
            if (!gor(',')) return false;
            bosluk();
        }
    }

    static bool rakam(unsigned char c) { return c >= '0' && c <= '9'; }

    bool sayi(hamJson& j) {
        const unsigned char* bas = p_;
        const bool eksi = gor('-');
        if (p_ == son_ || !rakam(*p_)) return false;
        // A leading zero stands alone. In "01" the number ends after 0, and the caller then fails
        // on the 1.
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ < son_ && rakam(*p_)) ++p_;
        }
        // End of the integer digits, which the loop below uses to compute the value without a
        // second grammar check.
        const unsigned char* tamSon = p_;
        bool tam = true;
        if (gor('.')) {
            tam = false;
            if (p_ == son_ || !rakam(*p_)) return false;
            while (p_ < son_ && rakam(*p_)) ++p_;
        }
        if (p_ < son_ && (*p_ == 'e' || *p_ == 'E')) {
            tam = false;
            ++p_;
            if (p_ < son_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == son_ || !rakam(*p_)) return false;
            while (p_ < son_ && rakam(*p_)) ++p_;
        }
        if (tam) {
            std::uint64_t v = 0;
            bool tasti = false;
            for (const unsigned char* q = bas + (eksi ? 1 : 0); q < tamSon; ++q) {
                const unsigned d = *q - '0';
                // Tests before multiplying, so v never wraps. With v = 1844674407370955161 a next
                // digit of 5 still fits and gives the largest 64-bit value, while 6 sets tasti.
                if (v > (std::numeric_limits<std::uint64_t>::max() - d) / 10) {
                    tasti = true;
                    break;
                }
                v = v * 10 + d;
            }
            constexpr std::uint64_t enKucukBoyu = std::uint64_t{1} << 63;
            // Numbers without a minus are stored as unsigned and negative ones as signed, so the
            // stored type depends on the sign. "-0" becomes a signed 0.
            if (!tasti && !eksi) {
                j = v;
                return true;
            }
            if (!tasti && v <= enKucukBoyu) {
                // The magnitude 2^63 has no positive signed counterpart, so negating it would
                // overflow; the minimum is therefore given directly.
                j = v == enKucukBoyu ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(v);
                return true;
            }
        }
        // Fractions, exponents and integers out of range: the library's own number reading.
        try {
            // Only the bytes of this number are passed on, already checked against the grammar. A
            // throw becomes a plain false, so no exception from it leaves the reader.
            j = hamJson::parse(bas, p_);
        } catch (const std::exception&) {
            return false;
        }
        return true;
    }

    static int onaltilik(unsigned char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    // Reads exactly four hex digits, in either case, so 00e9 gives 0xE9. The length is checked
    // once up front, which covers all four reads.
    bool dortHane(std::uint32_t& kod) {
        if (son_ - p_ < 4) return false;
        kod = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = onaltilik(*p_++);
            if (h < 0) return false;
            kod = kod * 16 + static_cast<std::uint32_t>(h);
        }
        return true;
    }
    // Writes one to four bytes depending on the size of k: 0xE9 becomes C3 A9 and 0x20AC becomes
    // E2 82 AC. It does not check for surrogates; metin must reject or combine them first.
    static void utf8Ekle(std::string& s, std::uint32_t k) {
        if (k < 0x80) {
            s += static_cast<char>(k);
        } else if (k < 0x800) {
            s += static_cast<char>(0xC0 | (k >> 6));
            s += static_cast<char>(0x80 | (k & 0x3F));
        } else if (k < 0x10000) {
            s += static_cast<char>(0xE0 | (k >> 12));
            s += static_cast<char>(0x80 | ((k >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (k & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (k >> 18));
            s += static_cast<char>(0x80 | ((k >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((k >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (k & 0x3F));
        }
    }

    // Where the closing quote of the text starting at p_ probably is: the first quote not
    // preceded by an odd number of backslashes. Only used to size the result once.
    std::size_t tahminiBoy() const {
        // Starts behind the opening quote. The result counts from that quote, so "ab" gives 3, one
        // more than the raw text. Escapes only shrink when decoded, so this is enough room for the
        // final string.
        const unsigned char* q = p_ + 1;
        while (q < son_) {
            const void* t = std::memchr(q, '"', static_cast<std::size_t>(son_ - q));
            if (!t) return 0;
            const auto* tirnak = static_cast<const unsigned char*>(t);
            std::size_t ters = 0;
            // Two backslashes before a quote are an escaped backslash and the quote closes the
            // text; with one or three the quote itself is escaped and the search goes on.
            for (const unsigned char* r = tirnak; r > p_ + 1 && r[-1] == '\\'; --r) ++ters;
            if (ters % 2 == 0) return static_cast<std::size_t>(tirnak - p_);
            q = tirnak + 1;
        }
        return 0;
    }

    bool metin(std::string& s) {
        // The 64 is measured against the rest of the message, not this text. Near the end of a
        // message the extra scan is skipped and the string grows by itself.
        if (son_ - p_ > 64) s.reserve(tahminiBoy());
        ++p_;
        // Start of the bytes not yet copied. Plain and multi-byte characters just extend this run,
        // which is appended in one piece at the next quote or backslash.
        const unsigned char* kosu = p_;
        for (;;) {
            // The code below relies on duzBaytlar stopping at a quote, a backslash, a control byte
            // or a byte from 0x80 up; any other stop would be handled as a backslash.
            p_ += duzBaytlar(p_, son_);
            if (p_ == son_) return false;
            const unsigned char c = *p_;
            if (c >= 0x80) {
                const std::size_t k = utf8Boyu(p_, son_);
                if (k == 0) return false;
                p_ += k;
                continue;
            }
            if (c < 0x20) return false;
            s.append(reinterpret_cast<const char*>(kosu), static_cast<std::size_t>(p_ - kosu));
            ++p_;
            if (c == '"') return true;
            if (p_ == son_) return false;
            switch (*p_++) {
                case '"': s += '"'; break;
                case '\\': s += '\\'; break;
                case '/': s += '/'; break;
                case 'b': s += '\b'; break;
                case 'f': s += '\f'; break;
                case 'n': s += '\n'; break;
                case 'r': s += '\r'; break;
                case 't': s += '\t'; break;
                case 'u': {
                    std::uint32_t k = 0;
                    if (!dortHane(k)) return false;
                    // A low surrogate with no high one before it is no character, so the reader
                    // gives up.
                    if (k >= 0xDC00 && k <= 0xDFFF) return false;
                    if (k >= 0xD800 && k <= 0xDBFF) {
                        std::uint32_t alt = 0;
                        if (!gor('\\') || !gor('u') || !dortHane(alt) || alt < 0xDC00 || alt > 0xDFFF) return false;
                        // Each half carries ten bits. D83D and DE00 give 0x10000 + 0xF400 + 0x200
                        // = 0x1F600, which utf8Ekle writes as four bytes.
                        k = 0x10000 + ((k - 0xD800) << 10) + (alt - 0xDC00);
                    }
                    utf8Ekle(s, k);
                    break;
                }
                default: return false;
            }
            // The next run begins after the escape, so its raw bytes are never copied along with
            // the decoded character.
            kosu = p_;
        }
    }
};

}  // namespace

namespace ic {

// Each call gets its own reader, so no state carries over between messages. An empty result covers
// malformed input and input merely left undecided, without telling them apart.
std::optional<hamJson> hizliAyristir(std::string_view metin) { return hizliOkuyucu(metin).oku(); }

}  // namespace ic

}  // namespace tk::webview
