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
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_guestlist_console,_guestlist_pause,_guestlist_frame_stats
    -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString)
set_property(TARGET guestlist APPEND PROPERTY LINK_DEPENDS ${GUESTLIST_WEB_SHELL} ${CMAKE_CURRENT_SOURCE_DIR}/Web/library.js)
# The packed content follows the content folder.
file(GLOB_RECURSE GUESTLIST_WEB_CONTENT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Content/*)
set_property(TARGET guestlist APPEND PROPERTY LINK_DEPENDS ${GUESTLIST_WEB_CONTENT})
# The page is also the folder's index, so the server's root address opens the game.
add_custom_command(TARGET guestlist POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE_DIR:guestlist>/guestlist.html
            $<TARGET_FILE_DIR:guestlist>/index.html)
