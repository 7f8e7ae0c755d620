#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_image, SDL2_ttf with FreeType,
# SDL2_mixer, SQLite) from Debian's source packages with Debian's emscripten, into a prefix
# that is kept per machine and reused: the first build takes a few minutes, later ones none.
#
#   web/build_deps.sh            prints the prefix (builds it first when it is missing)
#
# The prefix lives in $VELMORA_WEB_DEPS, else ${XDG_CACHE_HOME:-~/.cache}/velmora/web-deps,
# under a key made of this script and the emscripten version, so a change to either builds anew
# beside the old one. Emscripten's own ports are never used: they download at build time.
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
JOBS="$(nproc 2>/dev/null || echo 2)"
# emscripten runs its JavaScript tools with node: Debian keeps their modules (acorn) here.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
log() { printf '[velmora web] %s\n' "$*" >&2; }

SOURCE_PACKAGES=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype sqlite3)

cache_root="${VELMORA_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/velmora/web-deps}"
key="$( (cat "${BASH_SOURCE[0]}"; emcc --version 2>/dev/null | head -n 1) | sha256sum | cut -c1-16)"
work="$cache_root/$key"
prefix="$work/prefix"
if [ -f "$prefix/.complete" ]; then echo "$prefix"; exit 0; fi

# One build at a time per machine: a second caller waits and then finds the prefix complete.
mkdir -p "$cache_root"
exec 9>"$cache_root/.lock"
flock 9
if [ -f "$prefix/.complete" ]; then echo "$prefix"; exit 0; fi

started=$SECONDS
rm -rf "$work"
mkdir -p "$work/src" "$prefix/include" "$prefix/lib"
log "building the browser libraries into $work (once per machine)"

# Source packages come from the archive the machine already uses: a deb-src twin of its entry.
ensure_source_entries() {
  if apt-get source --print-uris libsdl2 >/dev/null 2>&1; then return 0; fi
  local list=/etc/apt/sources.list.d/debian.sources
  [ -f "$list" ] || { log "no $list to derive source entries from: add deb-src lines for the Debian archive"; exit 1; }
  log "adding deb-src entries beside $list"
  sed 's/^Types: deb$/Types: deb-src/' "$list" >/etc/apt/sources.list.d/velmora-deb-src.sources
  apt-get update -qq
}
ensure_source_entries
(cd "$work/src" && apt-get source -qq "${SOURCE_PACKAGES[@]}" >"$work/src/fetch.log" 2>&1) ||
  { log "apt-get source failed:"; tail -n 20 "$work/src/fetch.log" >&2; exit 1; }
srcdir() { find "$work/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

# Static libraries for the browser, found in $prefix only.
cmake_build() {  # $1 = source folder, the rest cmake options
  local src="$1"; shift
  local out="$work/build/$(basename "$src")"
  emcmake cmake -S "$src" -B "$out" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF -DCMAKE_CROSSCOMPILING_EMULATOR=node "$@" >"$out.log" 2>&1 &&
    cmake --build "$out" -j "$JOBS" >>"$out.log" 2>&1 &&
    cmake --install "$out" >>"$out.log" 2>&1 ||
    { log "building $(basename "$src") failed (see $out.log):"; tail -n 30 "$out.log" >&2; exit 1; }
  log "built $(basename "$src") ($((SECONDS - started)) s so far)"
}

build_sqlite() {
  # The amalgamation is generated with the host's compiler and tclsh, then compiled for the
  # browser. One thread, no extensions; the page's file system has no shared memory for WAL.
  local src; src="$(srcdir sqlite3)"
  local out="$work/build/sqlite3"
  mkdir -p "$out"
  (cd "$out" && "$src/configure" >configure.log 2>&1 && make sqlite3.c >make.log 2>&1) ||
    { log "generating sqlite3.c failed (see $out)"; exit 1; }
  emcc -O2 -c "$out/sqlite3.c" -o "$out/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_OMIT_WAL -DSQLITE_DEFAULT_MEMSTATUS=0
  emar rcs "$prefix/lib/libsqlite3.a" "$out/sqlite3.o"
  cp "$out/sqlite3.h" "$out/sqlite3ext.h" "$prefix/include/"
  log "built sqlite3 ($((SECONDS - started)) s so far)"
}

build_sqlite &
sqlite_pid=$!

cmake_build "$(srcdir freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_ZLIB=ON \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON
cmake_build "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
cmake_build "$(srcdir libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
cmake_build "$(srcdir libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
cmake_build "$(srcdir libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC_LIBFLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_MP3_MPG123=OFF
wait "$sqlite_pid"

# The JSON library is header-only: the host package's headers serve the browser build too.
cp -r /usr/include/nlohmann "$prefix/include/"
rm -rf "$work/build" "$work/src"
touch "$prefix/.complete"
log "browser libraries ready in $((SECONDS - started)) s"
echo "$prefix"
