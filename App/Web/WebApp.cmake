# The game as a browser page: guestlist.html (from Web/shell.html, also copied to index.html),
# guestlist.js, guestlist.wasm and two data packages for the page's file system under /Content:
# guestlist.data with what the menu needs (Web/first-package.txt), and guestlist-rest.data
# (with its loader guestlist-rest.js) with the rest, which the page fetches while the menu shows.

# The content the page ships: the folder as it is, its fonts cut down to the glyphs of the
# game's texts (Tools/web-content.py), made again whenever content, code or the tool changes.
set(GUESTLIST_WEB_CONTENT_DIR ${CMAKE_BINARY_DIR}/content)
set(GUESTLIST_WEB_CONTENT_STAMP ${CMAKE_BINARY_DIR}/content.stamp)
file(GLOB_RECURSE GUESTLIST_WEB_CONTENT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Content/*)
file(GLOB_RECURSE GUESTLIST_WEB_CODE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Scripts/*.cpp ${CMAKE_SOURCE_DIR}/Scripts/*.h
     ${CMAKE_SOURCE_DIR}/Engine/*.cpp ${CMAKE_SOURCE_DIR}/Engine/*.h ${CMAKE_SOURCE_DIR}/App/*.cpp ${CMAKE_SOURCE_DIR}/App/*.h)
find_program(GUESTLIST_SYSTEM_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
add_custom_command(
    OUTPUT ${GUESTLIST_WEB_CONTENT_STAMP}
    COMMAND ${GUESTLIST_SYSTEM_PYTHON} ${CMAKE_SOURCE_DIR}/Tools/web-content.py ${CMAKE_SOURCE_DIR}/Content
            ${GUESTLIST_WEB_CONTENT_DIR} --code ${CMAKE_SOURCE_DIR}/Scripts --code ${CMAKE_SOURCE_DIR}/Engine
            --code ${CMAKE_SOURCE_DIR}/App --stamp ${GUESTLIST_WEB_CONTENT_STAMP}
    DEPENDS ${CMAKE_SOURCE_DIR}/Tools/web-content.py ${GUESTLIST_WEB_CONTENT} ${GUESTLIST_WEB_CODE}
    COMMENT "Staging the web content (fonts subset to the game's texts)"
    VERBATIM)

# The staged content split in two.
set(GUESTLIST_WEB_SPLIT ${CMAKE_CURRENT_BINARY_DIR}/content-split)
find_program(GUESTLIST_FILE_PACKAGER file_packager.py
    PATHS "${EMSCRIPTEN_ROOT_PATH}/tools" /usr/share/emscripten/tools /usr/lib/emscripten/tools REQUIRED)
add_custom_command(
    OUTPUT ${GUESTLIST_WEB_SPLIT}/stamp ${CMAKE_CURRENT_BINARY_DIR}/guestlist-rest.data
           ${CMAKE_CURRENT_BINARY_DIR}/guestlist-rest.js
    COMMAND ${CMAKE_COMMAND} -DCONTENT=${GUESTLIST_WEB_CONTENT_DIR} -DLIST=${CMAKE_CURRENT_SOURCE_DIR}/Web/first-package.txt
            -DFIRST=${GUESTLIST_WEB_SPLIT}/first -DREST=${GUESTLIST_WEB_SPLIT}/rest
            -P ${CMAKE_CURRENT_SOURCE_DIR}/Web/SplitContent.cmake
    COMMAND ${GUESTLIST_SYSTEM_PYTHON} ${GUESTLIST_FILE_PACKAGER} guestlist-rest.data
            --preload ${GUESTLIST_WEB_SPLIT}/rest@/Content --js-output=guestlist-rest.js
    COMMAND ${CMAKE_COMMAND} -E touch ${GUESTLIST_WEB_SPLIT}/stamp
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DEPENDS ${GUESTLIST_WEB_CONTENT_STAMP} ${CMAKE_CURRENT_SOURCE_DIR}/Web/first-package.txt
            ${CMAKE_CURRENT_SOURCE_DIR}/Web/SplitContent.cmake
    COMMENT "Splitting the content into the page's two data packages")
add_custom_target(guestlist_web_content DEPENDS ${GUESTLIST_WEB_SPLIT}/stamp)

add_executable(guestlist WebMain.cpp)
add_dependencies(guestlist guestlist_web_content)
set_target_properties(guestlist PROPERTIES SUFFIX ".html")
target_link_libraries(guestlist PRIVATE guestlist_app_options guestlist_app_platform guestlist_app_taps guestlist_app_sdl
                                        guestlist_app_window guestlist_game
                                        engine_automation engine_ui engine_render engine_adview PkgConfig::SDL2)
set(GUESTLIST_WEB_SHELL ${CMAKE_CURRENT_SOURCE_DIR}/Web/shell.html)
target_link_options(guestlist PRIVATE
    "--shell-file=${GUESTLIST_WEB_SHELL}"
    "--preload-file=${GUESTLIST_WEB_SPLIT}/first@/Content"
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    -sFORCE_FILESYSTEM=1
    # Debian ships no HTML minifier.
    -sMINIFY_HTML=0
    "--js-library=${CMAKE_CURRENT_SOURCE_DIR}/Web/library.js"
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_guestlist_console,_guestlist_pause,_guestlist_frame_stats,_guestlist_rest_loaded,_guestlist_cover,_guestlist_store_now
    -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,addRunDependency,removeRunDependency,FS_createPath,FS_createDataFile,FS_createPreloadedFile)
set_property(TARGET guestlist APPEND PROPERTY LINK_DEPENDS ${GUESTLIST_WEB_SHELL} ${CMAKE_CURRENT_SOURCE_DIR}/Web/library.js
                                                           ${GUESTLIST_WEB_SPLIT}/stamp)
# The page learns its downloads' sizes, and is also the folder's index, so the server's root
# address opens the game. Beside it the manifest and icons for a home screen, and the service
# worker that keeps every file for playing offline.
set(GUESTLIST_WEB_ICONS icon-192.png icon-512.png maskable-512.png apple-touch-icon.png)
list(TRANSFORM GUESTLIST_WEB_ICONS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/Web/icons/ OUTPUT_VARIABLE GUESTLIST_WEB_ICON_SOURCES)
set(GUESTLIST_WEB_KEPT guestlist.html index.html guestlist.js guestlist.wasm guestlist.data guestlist-rest.js
                       guestlist-rest.data manifest.webmanifest)
foreach(icon IN LISTS GUESTLIST_WEB_ICONS)
    list(APPEND GUESTLIST_WEB_KEPT ${icon})
endforeach()
# Commas: a semicolon would split the command's argument.
list(JOIN GUESTLIST_WEB_KEPT "," GUESTLIST_WEB_KEPT_LIST)
set_property(TARGET guestlist APPEND PROPERTY LINK_DEPENDS ${GUESTLIST_WEB_ICON_SOURCES} ${CMAKE_CURRENT_SOURCE_DIR}/Web/manifest.webmanifest
                                                           ${CMAKE_CURRENT_SOURCE_DIR}/Web/sw.js.in)
# The worker's list is made last: it hashes the page as the sizes left it.
add_custom_command(TARGET guestlist POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DDIR=$<TARGET_FILE_DIR:guestlist> -P ${CMAKE_CURRENT_SOURCE_DIR}/Web/PageSizes.cmake
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_SOURCE_DIR}/Web/manifest.webmanifest
            $<TARGET_FILE_DIR:guestlist>/manifest.webmanifest
    # Beside the page: the packer takes the folder's own files, not its subfolders.
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${GUESTLIST_WEB_ICON_SOURCES} $<TARGET_FILE_DIR:guestlist>
    COMMAND ${CMAKE_COMMAND} -DDIR=$<TARGET_FILE_DIR:guestlist> -DTEMPLATE=${CMAKE_CURRENT_SOURCE_DIR}/Web/sw.js.in
            -DFILES=${GUESTLIST_WEB_KEPT_LIST} -P ${CMAKE_CURRENT_SOURCE_DIR}/Web/ServiceWorker.cmake
    VERBATIM)
