/*
 * Checks the grammar of JSON text in place, without building values, and decodes accepted string
 * literals. The helpers that read a token take a position and the end of the text, and return the
 * position just after the token, or nullptr when it is malformed. jsonDegerSonu picks the helper
 * from a value's first byte and keeps track of the open containers; jsonGecerli applies it to a
 * whole text. jsonMetinCoz repeats none of these checks, so its literal must have passed the scan
 * first.
 */
#include "local/json_denetim.h"

#include <cstdint>
#include <vector>

#include "core/json.h"

namespace tk::local {

namespace {

using bayt = unsigned char;

// Gives -1 for anything but a hex digit. metinSonu refuses the escape on that, and jsonMetinCoz
// relies on it having done so.
int onaltilik(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// p at the opening quote.
const char* metinSonu(const char* p, const char* son) {
    auto* u = reinterpret_cast<const bayt*>(p) + 1;
    auto* e = reinterpret_cast<const bayt*>(son);
    for (;;) {
        u += duzBaytlar(u, e);
        if (u == e) return nullptr;
        const bayt c = *u;
        if (c == '"') return reinterpret_cast<const char*>(u + 1);
        if (c == '\\') {
            if (e - u < 2) return nullptr;
            switch (u[1]) {
                case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't':
                    u += 2;
                    continue;
                case 'u':
                    if (e - u < 6) return nullptr;
                    for (int i = 2; i < 6; ++i)
                        if (onaltilik(static_cast<char>(u[i])) < 0) return nullptr;
                    u += 6;
                    continue;
                default:
                    return nullptr;
            }
        }
        // A raw control byte, such as a line feed, is refused inside a string; it has to be
        // written as an escape.
        if (c < 0x20) return nullptr;
        const std::size_t n = utf8Boyu(u, e);
        if (n == 0) return nullptr;
        u += n;
    }
}

bool rakam(const char* p, const char* son) { return p < son && *p >= '0' && *p <= '9'; }

// The caller has already seen a '-' or a digit at p, so the first read needs no bounds check. Only
// the end is sought and no value is computed, so a number of any length cannot overflow.
const char* sayiSonu(const char* p, const char* son) {
    if (*p == '-') ++p;
    if (!rakam(p, son)) return nullptr;
    // A leading zero stands alone: in "012" the scan ends after the 0, and the caller then meets a
    // 1 where only white space, a comma, a closing bracket or the end may follow.
    if (*p == '0')
        ++p;
    else
        while (rakam(p, son)) ++p;
    if (p < son && *p == '.') {
        ++p;
        if (!rakam(p, son)) return nullptr;
        while (rakam(p, son)) ++p;
    }
    if (p < son && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < son && (*p == '+' || *p == '-')) ++p;
        if (!rakam(p, son)) return nullptr;
        while (rakam(p, son)) ++p;
    }
    return p;
}

// The length is compared first, so the view never reaches past son. What follows the word is the
// caller's concern.
const char* kelimeSonu(const char* p, const char* son, std::string_view k) {
    if (static_cast<std::size_t>(son - p) < k.size() || std::string_view(p, k.size()) != k) return nullptr;
    return p + k.size();
}

// A member's name and its colon, p at the name's quote; the first byte of the value after them.
const char* adSonu(const char* p, const char* son) {
    // Names are not compared with each other, so an object with a repeated name passes.
    if (p == son || *p != '"') return nullptr;
    p = metinSonu(p, son);
    if (!p) return nullptr;
    p = jsonBoslukAtla(p, son);
    if (p == son || *p != ':') return nullptr;
    return jsonBoslukAtla(p + 1, son);
}

// Writes k in one to four bytes and does not reject surrogates, which take the three-byte branch.
// 0x1F600, for example, becomes F0 9F 98 80.
void utf8Ekle(std::string& r, std::uint32_t k) {
    if (k < 0x80) {
        r += static_cast<char>(k);
    } else if (k < 0x800) {
        r += static_cast<char>(0xC0 | (k >> 6));
        r += static_cast<char>(0x80 | (k & 0x3F));
    } else if (k < 0x10000) {
        r += static_cast<char>(0xE0 | (k >> 12));
        r += static_cast<char>(0x80 | ((k >> 6) & 0x3F));
        r += static_cast<char>(0x80 | (k & 0x3F));
    } else {
        r += static_cast<char>(0xF0 | (k >> 18));
        r += static_cast<char>(0x80 | ((k >> 12) & 0x3F));
        r += static_cast<char>(0x80 | ((k >> 6) & 0x3F));
        r += static_cast<char>(0x80 | (k & 0x3F));
    }
}

}  // namespace

const char* jsonBoslukAtla(const char* p, const char* son) {
    while (p < son && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
    return p;
}

const char* jsonDegerSonu(const char* p, const char* son) {
    std::vector<char> yigin;  // the open containers: '[' or '{'
    for (;;) {
        // A value starts at p.
        if (p == son) return nullptr;
        switch (*p) {
            case '"':
                p = metinSonu(p, son);
                break;
            case '[':
                // The empty array is settled here, because past this point a value must follow:
                // "[1,]" fails when the loop finds ']' where a value should start.
                p = jsonBoslukAtla(p + 1, son);
                if (p < son && *p == ']') {
                    ++p;
                    break;
                }
                yigin.push_back('[');
                continue;
            case '{':
                p = jsonBoslukAtla(p + 1, son);
                if (p < son && *p == '}') {
                    ++p;
                    break;
                }
                p = adSonu(p, son);
                if (!p) return nullptr;
                // The name and colon are already behind p, so the next round starts at the
                // member's value.
                yigin.push_back('{');
                continue;
            case 't':
                p = kelimeSonu(p, son, "true");
                break;
            case 'f':
                p = kelimeSonu(p, son, "false");
                break;
            case 'n':
                p = kelimeSonu(p, son, "null");
                break;
            default:
                if (*p == '-' || (*p >= '0' && *p <= '9'))
                    p = sayiSonu(p, son);
                else
                    return nullptr;
        }
        if (!p) return nullptr;
        // A value ended: close what ends here, go on with the next member or element.
        for (;;) {
            // With no container open, the value that just ended is the one asked for; whatever
            // follows it is not looked at.
            if (yigin.empty()) return p;
            p = jsonBoslukAtla(p, son);
            if (p == son) return nullptr;
            const char kap = yigin.back() == '[' ? ']' : '}';
            if (*p == kap) {
                // The closed container is itself a finished value, so the inner loop goes round
                // again for the one around it. In {"a":[1]} the ']' is handled first, then the
                // '}'.
                yigin.pop_back();
                ++p;
                continue;
            }
            if (*p != ',') return nullptr;
            p = jsonBoslukAtla(p + 1, son);
            if (yigin.back() == '{') {
                p = adSonu(p, son);
                if (!p) return nullptr;
            }
            break;
        }
    }
}

bool jsonGecerli(std::string_view metin) {
    const char* son = metin.data() + metin.size();
    const char* p = jsonBoslukAtla(metin.data(), son);
    p = jsonDegerSonu(p, son);
    // The null test comes first, since a failed scan leaves no position to go on from. An empty or
    // blank text fails in jsonDegerSonu.
    return p && jsonBoslukAtla(p, son) == son;
}

std::string jsonMetinCoz(std::string_view l) {
    std::string r;
    if (l.size() < 2) return r;
    r.reserve(l.size() - 2);
    const char* p = l.data() + 1;
    // Leaves out the closing quote, so the bounds below count only the content.
    const char* son = l.data() + l.size() - 1;
    auto dortlu = [](const char* q) {
        std::uint32_t k = 0;
        for (int i = 0; i < 4; ++i) k = k * 16 + static_cast<std::uint32_t>(onaltilik(q[i]));
        return k;
    };
    while (p < son) {
        if (*p != '\\') {
            r += *p++;
            continue;
        }
        const char k = p[1];
        p += 2;
        switch (k) {
            case 'b': r += '\b'; break;
            case 'f': r += '\f'; break;
            case 'n': r += '\n'; break;
            case 'r': r += '\r'; break;
            case 't': r += '\t'; break;
            case 'u': {
                std::uint32_t c = dortlu(p);
                p += 4;
                // A high surrogate followed by an escaped low one is one character; unpaired
                // halves keep a form of their own.
                if (c >= 0xD800 && c <= 0xDBFF && son - p >= 6 && p[0] == '\\' && p[1] == 'u') {
                    const std::uint32_t d = dortlu(p + 2);
                    if (d >= 0xDC00 && d <= 0xDFFF) {
                        c = 0x10000 + ((c - 0xD800) << 10) + (d - 0xDC00);
                        p += 6;
                    }
                }
                utf8Ekle(r, c);
                break;
            }
            default: r += k;  // the quote, the backslash, the slash
        }
    }
    return r;
}

}  // namespace tk::local
