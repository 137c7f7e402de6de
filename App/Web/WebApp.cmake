# The game as a browser page: guestlist.html (from Web/shell.html), guestlist.js, guestlist.wasm
# and guestlist.data, the content folder packed for the page's file system under /Content.
add_executable(guestlist WebMain.cpp)
set_target_properties(guestlist PROPERTIES SUFFIX ".html")
target_link_libraries(guestlist PRIVATE guestlist_app_options guestlist_app_platform guestlist_app_taps guestlist_app_sdl guestlist_game
                                        engine_automation engine_ui engine_render engine_adview PkgConfig::SDL2)
set(GUESTLIST_WEB_SHELL ${CMAKE_CURRENT_SOURCE_DIR}/Web/shell.html)
target_link_options(guestlist PRIVATE
    "--shell-file=${GUESTLIST_WEB_SHELL}"
    "--preload-file=${CMAKE_SOURCE_DIR}/Content@/Content"
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    # Debian ships no HTML minifier.
    -sMINIFY_HTML=0
    "--js-library=${CMAKE_CURRENT_SOURCE_DIR}/Web/library.js"
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_guestlist_console,_guestlist_pause,_guestlist_frame_stats,_guestlist_cover,_guestlist_store_now
    -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString)
set_property(TARGET guestlist APPEND PROPERTY LINK_DEPENDS ${GUESTLIST_WEB_SHELL} ${CMAKE_CURRENT_SOURCE_DIR}/Web/library.js)
# The packed content follows the content folder.
file(GLOB_RECURSE GUESTLIST_WEB_CONTENT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Content/*)
set_property(TARGET guestlist APPEND PROPERTY LINK_DEPENDS ${GUESTLIST_WEB_CONTENT})
# The page is also the folder's index, so the server's root address opens the game. Beside it
# the manifest and icons for a home screen, and the service worker that keeps every file for
# playing offline.
set(GUESTLIST_WEB_ICONS icon-192.png icon-512.png maskable-512.png apple-touch-icon.png)
list(TRANSFORM GUESTLIST_WEB_ICONS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/Web/icons/ OUTPUT_VARIABLE GUESTLIST_WEB_ICON_SOURCES)
set(GUESTLIST_WEB_KEPT guestlist.html index.html guestlist.js guestlist.wasm guestlist.data manifest.webmanifest)
foreach(icon IN LISTS GUESTLIST_WEB_ICONS)
    list(APPEND GUESTLIST_WEB_KEPT ${icon})
endforeach()
# Commas: a semicolon would split the command's argument.
list(JOIN GUESTLIST_WEB_KEPT "," GUESTLIST_WEB_KEPT_LIST)
set_property(TARGET guestlist APPEND PROPERTY LINK_DEPENDS ${GUESTLIST_WEB_ICON_SOURCES} ${CMAKE_CURRENT_SOURCE_DIR}/Web/manifest.webmanifest
                                                           ${CMAKE_CURRENT_SOURCE_DIR}/Web/sw.js.in)
add_custom_command(TARGET guestlist POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE_DIR:guestlist>/guestlist.html
            $<TARGET_FILE_DIR:guestlist>/index.html
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_SOURCE_DIR}/Web/manifest.webmanifest
            $<TARGET_FILE_DIR:guestlist>/manifest.webmanifest
    # Beside the page: the packer takes the folder's own files, not its subfolders.
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${GUESTLIST_WEB_ICON_SOURCES} $<TARGET_FILE_DIR:guestlist>
    COMMAND ${CMAKE_COMMAND} -DDIR=$<TARGET_FILE_DIR:guestlist> -DTEMPLATE=${CMAKE_CURRENT_SOURCE_DIR}/Web/sw.js.in
            -DFILES=${GUESTLIST_WEB_KEPT_LIST} -P ${CMAKE_CURRENT_SOURCE_DIR}/Web/ServiceWorker.cmake
    VERBATIM)
