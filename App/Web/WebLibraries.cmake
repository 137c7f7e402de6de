# Libraries of the browser build. SDL2 and the rest come from the web library cache that
# Tools/web-deps.sh builds (static, with pkg-config files); nlohmann-json is header-only and is
# taken from the host's copy, moved out of /usr/include so no other host header can leak in.
set(GUESTLIST_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/current" CACHE PATH "The web library cache")
get_filename_component(GUESTLIST_WEB_DEPS_REAL "${GUESTLIST_WEB_DEPS}" REALPATH)
if(NOT EXISTS "${GUESTLIST_WEB_DEPS_REAL}/lib/pkgconfig/sdl2.pc")
    message(FATAL_ERROR "no web libraries in ${GUESTLIST_WEB_DEPS}: run Tools/web-deps.sh first")
endif()
# Found as files: emcc takes "-lSDL2" and its like for its own downloadable ports.
list(APPEND CMAKE_FIND_ROOT_PATH "${GUESTLIST_WEB_DEPS_REAL}")
set(ENV{PKG_CONFIG_LIBDIR} "${GUESTLIST_WEB_DEPS_REAL}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# Static libraries: their own dependencies (libpng, zlib, FreeType, vorbis) link too.
set(PKG_CONFIG_ARGN --static)

find_path(GUESTLIST_HOST_JSON nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT GUESTLIST_HOST_JSON)
    message(FATAL_ERROR "nlohmann/json.hpp not found: install nlohmann-json3-dev")
endif()
file(COPY "${GUESTLIST_HOST_JSON}/nlohmann" DESTINATION "${CMAKE_BINARY_DIR}/include/json")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${CMAKE_BINARY_DIR}/include/json")

# Float <charconv> for the engine, which this C++ library lacks (see the header).
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/App/Web/FloatCharConv.h")
