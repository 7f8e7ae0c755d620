# The browser build (emcmake, with the libraries web/build_deps.sh makes in VELMORA_WEB_PREFIX).
# It gives those libraries the target names the desktop build finds through pkg-config and
# CMake's modules, so engine/ and game/ link them unchanged.
if(NOT VELMORA_WEB_PREFIX)
  message(FATAL_ERROR "the browser build needs -DVELMORA_WEB_PREFIX=<web/build_deps.sh's prefix>")
endif()
list(PREPEND CMAKE_PREFIX_PATH ${VELMORA_WEB_PREFIX})
list(PREPEND CMAKE_FIND_ROOT_PATH ${VELMORA_WEB_PREFIX})

# Exceptions are caught (content errors are reported, not aborted on); the C++ library's
# missing <coroutine> comes from web/compat.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/compat)

# The add-ons' CMake configs ask for libraries their built-in decoders replace (libjpeg,
# libpng): the static archives are linked as they are, add-ons before what they use.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
foreach(archive SDL2_image SDL2_ttf SDL2_mixer freetype SDL2)
  set(file ${VELMORA_WEB_PREFIX}/lib/lib${archive}.a)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} is missing: run web/build_deps.sh")
  endif()
  target_link_libraries(PkgConfig::SDL2 INTERFACE ${file})
endforeach()
# The headers are included as <SDL.h>, as pkg-config's flags allow on a desktop.
target_include_directories(PkgConfig::SDL2 INTERFACE ${VELMORA_WEB_PREFIX}/include/SDL2)

add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_include_directories(SQLite::SQLite3 INTERFACE ${VELMORA_WEB_PREFIX}/include)
target_link_libraries(SQLite::SQLite3 INTERFACE ${VELMORA_WEB_PREFIX}/lib/libsqlite3.a)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${VELMORA_WEB_PREFIX}/include)

# No threads in the page (shared memory would need cross-origin isolation headers): the target
# the desktop build links stays empty.
add_library(Threads::Threads INTERFACE IMPORTED)
