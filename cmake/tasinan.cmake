# Turns the loader library copy into a C++ source holding its bytes.
# Called at build time: cmake -DDOSYA=<dll> -DCIKTI=<out.cpp> -P tasinan.cmake
file(READ "${DOSYA}" hex HEX)
string(LENGTH "${hex}" n)
math(EXPR boy "${n} / 2")
if(boy EQUAL 0)
  message(FATAL_ERROR "${DOSYA} is empty")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
string(REGEX REPLACE "((0x..,){32})" "\\1\n" hex "${hex}")
file(WRITE "${CIKTI}.yeni" "// Generated from ${DOSYA} at build time. Do not edit.
#include \"webview/webviewloader/tasinan.h\"

namespace tk::webview::yukleyici {
alignas(16) const unsigned char tasinanKopya[] = {
${hex}};
const std::size_t tasinanKopyaBoyu = ${boy};
}  // namespace tk::webview::yukleyici
")
file(RENAME "${CIKTI}.yeni" "${CIKTI}")
