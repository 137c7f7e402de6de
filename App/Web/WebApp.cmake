# The game as a browser page: guestlist.html (from Web/shell.html), guestlist.js, guestlist.wasm
# and guestlist.data, the content folder packed for the page's file system under /Content.
add_executable(guestlist WebMain.cpp)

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
add_custom_target(guestlist_web_content DEPENDS ${GUESTLIST_WEB_CONTENT_STAMP})
add_dependencies(guestlist guestlist_web_content)
set_target_properties(guestlist PROPERTIES SUFFIX ".html")
target_link_libraries(guestlist PRIVATE guestlist_app_options guestlist_app_platform guestlist_app_taps guestlist_app_sdl guestlist_game
                                        engine_automation engine_ui engine_render engine_adview PkgConfig::SDL2)
set(GUESTLIST_WEB_SHELL ${CMAKE_CURRENT_SOURCE_DIR}/Web/shell.html)
target_link_options(guestlist PRIVATE
    "--shell-file=${GUESTLIST_WEB_SHELL}"
    "--preload-file=${GUESTLIST_WEB_CONTENT_DIR}@/Content"
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    # Debian ships no HTML minifier.
    -sMINIFY_HTML=0
    "--js-library=${CMAKE_CURRENT_SOURCE_DIR}/Web/library.js"
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_guestlist_console,_guestlist_pause,_guestlist_frame_stats
    -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString)
set_property(TARGET guestlist APPEND PROPERTY LINK_DEPENDS ${GUESTLIST_WEB_SHELL} ${CMAKE_CURRENT_SOURCE_DIR}/Web/library.js)
# The packed content follows the staged folder.
set_property(TARGET guestlist APPEND PROPERTY LINK_DEPENDS ${GUESTLIST_WEB_CONTENT_STAMP})
# The page is also the folder's index, so the server's root address opens the game.
add_custom_command(TARGET guestlist POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE_DIR:guestlist>/guestlist.html
            $<TARGET_FILE_DIR:guestlist>/index.html)
