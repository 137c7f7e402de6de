#!/usr/bin/env bash
# Builds the libraries of the web build (zlib, libpng, FreeType, libogg, libvorbis, SDL2,
# SDL2_image, SDL2_ttf, SDL2_mixer) for WebAssembly from Debian's own source packages, once,
# into build/web-deps/<key>/, where the key names the versions of the sources, of the compiler
# and of this script. build/web-deps/current points at the last good one. Prints the folder on
# the last line. A second run with the same versions and the same script does nothing.
# Takes about 9 minutes here, most of it in CMake's configure checks (each one an emcc link).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/Tools/deps.sh" --web
# Debian's emscripten finds its JavaScript helpers (acorn) where Debian's node keeps modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# source package, binary package whose candidate version names it
libs=(
    "zlib zlib1g"
    "libpng1.6 libpng16-16"
    "freetype libfreetype6"
    "libogg libogg0"
    "libvorbis libvorbis0a"
    "libsdl2 libsdl2-2.0-0"
    "libsdl2-image libsdl2-image-2.0-0"
    "libsdl2-ttf libsdl2-ttf-2.0-0"
    "libsdl2-mixer libsdl2-mixer-2.0-0"
)
versions=""
for l in "${libs[@]}"; do
    set -- $l
    v=$(apt-cache policy "$2" | awk '/Candidate:/{print $2}')
    [ -n "$v" ] && [ "$v" != "(none)" ] || { echo "web-deps: no version of $2 known to apt" >&2; exit 1; }
    versions+="$1=$v "
done
versions+="emcc=$(emcc --version | sed -n '1s/.*) //p') "
# A change to how they are built makes a new cache too.
versions+="recipe=$(sha256sum "$0" | cut -c1-16)"
key=$(printf '%s' "$versions" | sha256sum | cut -c1-16)
base="$root/build/web-deps"
prefix="$base/$key"
if [ -f "$prefix/.done" ]; then
    ln -sfn "$key" "$base/current"
    echo "$prefix"
    exit 0
fi

start=$(date +%s)
work="$base/work-$key"
# A run cut short goes on from its last finished step.
mkdir -p "$work/src" "$prefix"
log="$work/build.log"
echo "web-deps: building into $prefix (log: $log)" >&2

# Sources come from Debian: a deb-src entry exists only for this run.
src_list=/etc/apt/sources.list.d/guestlist-web-src.sources
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
cleanup_src() {
    if [ -f "$src_list" ]; then
        $sudo rm -f "$src_list"
        $sudo apt-get update -qq >/dev/null 2>&1 || true
    fi
}
trap cleanup_src EXIT
# The same archives as the binary packages (updates and security too), for sources.
sed -n 's/^Types: deb$/Types: deb-src/; /^#/!p' /etc/apt/sources.list.d/debian.sources | $sudo tee "$src_list" >/dev/null
if [ ! -f "$work/sources.done" ]; then
rm -rf "$work/src" "$work/sources.txt"
mkdir -p "$work/src"
$sudo apt-get update -qq >/dev/null
(
    cd "$work/src"
    for l in "${libs[@]}"; do
        set -- $l
        v=$(apt-cache policy "$2" | awk '/Candidate:/{print $2}')
        # The candidate's source first; when an archive does not serve it (security updates may
        # not be), the newest other version of it that can be had.
        got=""
        for try in "$v" $(apt-cache showsrc --only-source "$1" | awk '/^Version:/{print $2}' | sort -Vru); do
            if apt-get source -q --only-source "$1=$try" >>"$log" 2>&1; then
                got=$try
                break
            fi
        done
        [ -n "$got" ] || { echo "web-deps: no source of $1 could be had (see $log)" >&2; exit 1; }
        echo "$1=$got" >>"$work/sources.txt"
    done
)
touch "$work/sources.done"
fi
cleanup_src
trap - EXIT

srcdir() { find "$work/src" -mindepth 1 -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }
jobs=${WEB_DEPS_JOBS:-6}
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
export PKG_CONFIG_PATH=""
export CFLAGS="-O2"
cm() {  # cm NAME SOURCE-DIR cmake-options...
    local name=$1 dir=$2
    shift 2
    [ -f "$work/$name.done" ] && return 0
    echo "web-deps: $name" >&2
    emcmake cmake -S "$dir" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF "$@" >>"$log" 2>&1 &&
        cmake --build "$work/build-$name" -j "$jobs" >>"$log" 2>&1 &&
        cmake --install "$work/build-$name" >>"$log" 2>&1 && touch "$work/$name.done" ||
        { echo "web-deps: $name failed (see $log)" >&2; tail -20 "$log" >&2; exit 1; }
}

zlib=$(srcdir zlib)
if [ ! -f "$work/zlib.done" ]; then
    echo "web-deps: zlib" >&2
    (cd "$zlib" && CHOST=wasm32 emconfigure ./configure --static --prefix="$prefix" &&
        emmake make -j "$jobs" libz.a && emmake make install) >>"$log" 2>&1 && touch "$work/zlib.done" ||
        { echo "web-deps: zlib failed (see $log)" >&2; exit 1; }
fi
cm libpng "$(srcdir libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
# FreeType's own copy of zlib would clash with the real one at link time.
cm freetype "$(srcdir freetype)" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DHAVE_UNISTD_H=1 -DHAVE_FCNTL_H=1
# CMake cannot read type sizes out of a WebAssembly build; these are wasm32's.
sizes=()
for t in INT16_SIZE=2 UINT16_SIZE=2 U_INT16_SIZE=2 INT32_SIZE=4 UINT32_SIZE=4 U_INT32_SIZE=4 INT64_SIZE=8 \
    SHORT_SIZE=2 INT_SIZE=4 LONG_SIZE=4 LONG_LONG_SIZE=8; do
    sizes+=("-D$t" "-DHAVE_${t%%=*}=TRUE")
done
cm libogg "$(srcdir libogg)" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF "${sizes[@]}"
cm libvorbis "$(srcdir libvorbis)" -DBUILD_TESTING=OFF
cm sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
# The SDL2 satellite libraries install no pkg-config files when built this way; the game's
# build finds every library through one.
write_pc() {  # write_pc NAME LIBRARY REQUIRES
    cat >"$prefix/lib/pkgconfig/$1.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: $1
Description: $1 for WebAssembly
Version: 0
Requires: sdl2
Requires.private: $3
Libs: -L\${libdir} -l$2
Cflags: -I\${includedir}/SDL2
PC
}
cm sdl2_image "$(srcdir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON \
    -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF
cm sdl2_ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
cm sdl2_mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF

{ printf '%s\n' "$versions"; cat "$work/sources.txt"; } >"$prefix/versions.txt"
write_pc SDL2_image SDL2_image libpng16
write_pc SDL2_ttf SDL2_ttf freetype2
write_pc SDL2_mixer SDL2_mixer vorbisfile

rm -rf "$work"
touch "$prefix/.done"
ln -sfn "$key" "$base/current"
echo "web-deps: built in $(($(date +%s) - start)) s" >&2
echo "$prefix"
