// The one idea of "whole JSON" the store holds: exactly the texts the pages' own parser accepts
// (RFC 8259: any escape, a lone surrogate escaped as \udXXX included, numbers of any size),
// given as UTF-8. Read without building values, so a 200 MB product list costs one pass.
#pragma once
#include <string>
#include <string_view>

namespace tk::local {

// Past spaces, tabs, line feeds and carriage returns (the only white space JSON has).
[[nodiscard]] const char* jsonBoslukAtla(const char* p, const char* son);

// p at the first byte of a value: the byte right after that value, or nullptr when no whole value
// starts there. Nesting is followed on a stack of its own, so any depth is fine.
[[nodiscard]] const char* jsonDegerSonu(const char* p, const char* son);

// One whole JSON value, with white space around it and nothing else.
[[nodiscard]] bool jsonGecerli(std::string_view metin);

// The text a string literal (quotes included, as jsonDegerSonu accepted it) stands for, as the
// pages' strings are compared: code unit for code unit. UTF-8, where an unpaired surrogate keeps
// a three-byte form of its own, so two literals give the same bytes exactly when the page's
// strings are equal.
[[nodiscard]] std::string jsonMetinCoz(std::string_view literal);

}  // namespace tk::local
