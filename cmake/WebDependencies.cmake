# The libraries of the browser build, under the target names the desktop build finds with
# find_package. SDL2 and SQLite are the WebAssembly builds of Debian's sources that
# scripts/web-deps makes; the header libraries are Debian's, seen through its include folder.
set(SKYRUSH_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "What scripts/web-deps built")
if(NOT EXISTS "${SKYRUSH_WEB_DEPS}/.complete")
  message(FATAL_ERROR "${SKYRUSH_WEB_DEPS}: the web dependencies are not built; run scripts/web-deps (make web does)")
endif()

function(skyrush_web_interface name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE "${SKYRUSH_WEB_DEPS}/include")
endfunction()

skyrush_web_interface(glm::glm)
skyrush_web_interface(nlohmann_json::nlohmann_json)
skyrush_web_interface(fmt::fmt)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
# stb's implementations are compiled by the web front end (src/app/web/StbImplementation.cpp).
skyrush_web_interface(PkgConfig::STB)
skyrush_web_interface(SQLite::SQLite3)
target_link_libraries(SQLite::SQLite3 INTERFACE "${SKYRUSH_WEB_DEPS}/lib/libsqlite3.a")
add_library(SDL2::SDL2 INTERFACE IMPORTED GLOBAL)
target_include_directories(SDL2::SDL2 SYSTEM INTERFACE "${SKYRUSH_WEB_DEPS}/include/SDL2")
target_link_libraries(SDL2::SDL2 INTERFACE "${SKYRUSH_WEB_DEPS}/lib/libSDL2.a")
# One thread: the page has no threads without cross-origin isolation.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# C++ exceptions are caught (JSON parsing), so they are enabled everywhere.
# Sequences hand over between coroutines with tail calls (symmetric transfer): every browser
# of the last years runs WebAssembly tail calls.
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)
