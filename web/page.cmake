# The game as a page: index.html (web/index.html), index.js with web/page.js before it,
# index.wasm, and index.data holding the content, the art it names and the fonts.
set(VELMORA_ART_DIR "${VELMORA_ROOT}/content/art/node_modules/@twemoji/svg" CACHE PATH
  "the art set's SVG folder")
set(VELMORA_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "where DejaVu Sans is")

function(velmora_web_page target)
  set(web ${VELMORA_ROOT}/web)
  set(stage ${CMAKE_BINARY_DIR}/page-files)
  set(stamp ${CMAKE_BINARY_DIR}/page-files.stamp)
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${VELMORA_ROOT}/content/*.json)
  list(FILTER content_files EXCLUDE REGEX "/node_modules/")
  add_custom_command(OUTPUT ${stamp}
    COMMAND python3 ${web}/stage_assets.py ${VELMORA_ROOT} ${VELMORA_ART_DIR} ${VELMORA_FONT_DIR}
            ${stage}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${content_files} ${web}/stage_assets.py
    COMMENT "laying out the page's files")
  add_custom_target(${target}_page_files DEPENDS ${stamp})
  add_dependencies(${target} ${target}_page_files)

  target_link_libraries(${target} PRIVATE velmora_engine_web)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".js"
    LINK_DEPENDS "${stamp};${web}/page.js;${web}/library_funcs.json")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${web}/index.html $<TARGET_FILE_DIR:${target}>/index.html)
  target_link_options(${target} PRIVATE
    -sUSE_SDL=0  # our own SDL build; the ports download at build time
    -lidbfs.js "-sEXPORTED_RUNTIME_METHODS=['ccall']" "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web
    # SDL's audio resumes the page's audio context on the first touch, click or key; the
    # names start with a "$" the build tools would escape, so they come from a file.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library_funcs.json
    --pre-js ${web}/page.js
    --preload-file ${stage}@/)
endfunction()
