# The WebView2 loader copy that the Windows executables carry and map from memory when no
# WebView2Loader.dll is found on disk: Microsoft's file when TK_WEBVIEW2_LOADER names one, else
# our stand-in (webview/webviewloader/yedek), which detects the runtime but cannot start a browser.
if(TK_WEBVIEW2_LOADER)
  if(NOT EXISTS "${TK_WEBVIEW2_LOADER}" OR IS_DIRECTORY "${TK_WEBVIEW2_LOADER}")
    message(FATAL_ERROR "TK_WEBVIEW2_LOADER: ${TK_WEBVIEW2_LOADER} is not a file")
  endif()
  # Refuse a DLL of another architecture now rather than when a user starts the program.
  file(READ "${TK_WEBVIEW2_LOADER}" tk_mz OFFSET 0 LIMIT 2 HEX)
  file(READ "${TK_WEBVIEW2_LOADER}" tk_lfanew OFFSET 60 LIMIT 4 HEX)
  set(tk_makine "")
  if(tk_lfanew MATCHES "^(..)(..)(..)(..)$")
    math(EXPR tk_lfanew "0x${CMAKE_MATCH_4}${CMAKE_MATCH_3}${CMAKE_MATCH_2}${CMAKE_MATCH_1} + 4")
    file(READ "${TK_WEBVIEW2_LOADER}" tk_makine OFFSET ${tk_lfanew} LIMIT 2 HEX)
  endif()
  if(NOT tk_mz STREQUAL "4d5a" OR NOT tk_makine STREQUAL "6486")
    message(FATAL_ERROR "TK_WEBVIEW2_LOADER: ${TK_WEBVIEW2_LOADER} is not an x64 DLL")
  endif()
  set(tk_tasinan_dosya "${TK_WEBVIEW2_LOADER}")
  set(tk_tasinan_bagimli "${TK_WEBVIEW2_LOADER}")
else()
  add_library(tk_yedek_yukleyici SHARED ${CMAKE_SOURCE_DIR}/webview/webviewloader/yedek/yedek_yukleyici.cpp)
  # Kept out of the executables' folder: a file there named like the loader would be found on disk.
  set_target_properties(tk_yedek_yukleyici PROPERTIES
    PREFIX ""
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/yedek
    ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/yedek
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/yedek
    MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
  target_link_libraries(tk_yedek_yukleyici PRIVATE ole32 advapi32)
  if(MINGW)
    # No start-up code, hence no TLS directory: the stand-in stays mappable from memory.
    target_link_options(tk_yedek_yukleyici PRIVATE -nostartfiles -Wl,--entry,DllMain)
  endif()
  set(tk_tasinan_dosya "$<TARGET_FILE:tk_yedek_yukleyici>")
  set(tk_tasinan_bagimli tk_yedek_yukleyici "$<TARGET_FILE:tk_yedek_yukleyici>")
endif()

set(TK_TASINAN_KAYNAK ${CMAKE_BINARY_DIR}/uretilen/tasinan_yukleyici.cpp)
add_custom_command(
  OUTPUT ${TK_TASINAN_KAYNAK}
  COMMAND ${CMAKE_COMMAND} "-DDOSYA=${tk_tasinan_dosya}" -DCIKTI=${TK_TASINAN_KAYNAK}
          -P ${CMAKE_SOURCE_DIR}/cmake/tasinan.cmake
  DEPENDS ${tk_tasinan_bagimli} ${CMAKE_SOURCE_DIR}/cmake/tasinan.cmake
  COMMENT "Embedding the WebView2 loader copy"
  VERBATIM)
target_sources(tk_cekirdek PRIVATE ${TK_TASINAN_KAYNAK})
