# The installed game and its Debian package. `cmake --install build/release --prefix P` puts the
# game in P/games, its content in P/share/guestlist/Content, and the desktop entry, icons,
# AppStream data, manual page and documents where a desktop looks for them; `cpack` in the
# build folder makes guestlist_VERSION_ARCH.deb of the same files installed under /usr.
include(GNUInstallDirs)
set(GUESTLIST_DESKTOP ${CMAKE_SOURCE_DIR}/Tools/Desktop)
set(GUESTLIST_DOCS ${CMAKE_INSTALL_DATADIR}/doc/guestlist)

# Games go to PREFIX/games, as Debian keeps them; the game finds its content from there.
install(TARGETS guestlist RUNTIME DESTINATION games)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/Content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/guestlist/Content
        PATTERN Fonts EXCLUDE)
# Installed into the system (/usr), the game reads the system's DejaVu fonts (the package depends
# on them) through links; anywhere else it brings its own copy.
install(CODE "
    set(fonts \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/guestlist/Content/Fonts\")
    file(MAKE_DIRECTORY \"\${fonts}\")
    if(\"\${CMAKE_INSTALL_PREFIX}\" STREQUAL \"/usr\")
        foreach(face DejaVuSans.ttf DejaVuSans-Bold.ttf)
            file(CREATE_LINK ../../../fonts/truetype/dejavu/\${face} \"\${fonts}/\${face}\" SYMBOLIC)
        endforeach()
    else()
        file(GLOB faces \"${CMAKE_SOURCE_DIR}/Content/Fonts/*\")
        file(COPY \${faces} DESTINATION \"\${fonts}\")
    endif()
")

install(FILES ${GUESTLIST_DESKTOP}/guestlist.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${GUESTLIST_DESKTOP}/guestlist.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/Content/Art/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME guestlist.svg)
install(FILES ${GUESTLIST_DESKTOP}/copyright ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/console.md
        DESTINATION ${GUESTLIST_DOCS})

# Made at build time: the icon in the sizes desktops ask for, the manual page from --help and
# the compressed changelog. Each needs a Debian tool that Tools/deps.sh installs; a build
# without it goes without that file and says so.
set(made ${CMAKE_BINARY_DIR}/desktop)
file(MAKE_DIRECTORY ${made})
set(desktop_files)
find_program(GUESTLIST_RSVG rsvg-convert)
if(GUESTLIST_RSVG)
    foreach(size 16 22 24 32 48 64 128 256)
        set(png ${made}/icons/${size}x${size}/guestlist.png)
        add_custom_command(OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${made}/icons/${size}x${size}
            COMMAND ${GUESTLIST_RSVG} -w ${size} -h ${size} -o ${png} ${CMAKE_SOURCE_DIR}/Content/Art/icon.svg
            DEPENDS ${CMAKE_SOURCE_DIR}/Content/Art/icon.svg VERBATIM)
        list(APPEND desktop_files ${png})
        install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
else()
    message(WARNING "rsvg-convert not found (librsvg2-bin): no PNG icons")
endif()
find_program(GUESTLIST_HELP2MAN help2man)
find_program(GUESTLIST_GZIP gzip)
if(GUESTLIST_HELP2MAN AND GUESTLIST_GZIP)
    add_custom_command(OUTPUT ${made}/guestlist.6.gz
        COMMAND ${GUESTLIST_HELP2MAN} --section 6 --no-info --no-discard-stderr
                --name "keep the party's door, one guest at a time"
                --include ${GUESTLIST_DESKTOP}/guestlist.h2m --output ${made}/guestlist.6 $<TARGET_FILE:guestlist>
        COMMAND ${GUESTLIST_GZIP} -9nf ${made}/guestlist.6
        DEPENDS guestlist ${GUESTLIST_DESKTOP}/guestlist.h2m VERBATIM)
    list(APPEND desktop_files ${made}/guestlist.6.gz)
    install(FILES ${made}/guestlist.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
    message(WARNING "help2man or gzip not found: no manual page")
endif()
if(GUESTLIST_GZIP)
    add_custom_command(OUTPUT ${made}/changelog.gz
        COMMAND ${GUESTLIST_GZIP} -9nc ${GUESTLIST_DESKTOP}/changelog > ${made}/changelog.gz
        DEPENDS ${GUESTLIST_DESKTOP}/changelog VERBATIM)
    list(APPEND desktop_files ${made}/changelog.gz)
    install(FILES ${made}/changelog.gz DESTINATION ${GUESTLIST_DOCS})
endif()
add_custom_target(guestlist_desktop_files ALL DEPENDS ${desktop_files})

set(CPACK_PACKAGE_NAME guestlist)
set(CPACK_PACKAGE_VENDOR "Guestlist developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait, touch-first party door game")
set(CPACK_PACKAGE_DESCRIPTION "Guests arrive at the door of a party, each with a passport and a story.
Check them against the list, scan what they carry and decide who comes in
and who is turned away, before the night runs out.

Made for a phone held upright and played with one finger, it plays as well
with a mouse in a window. Every guest speaks, in English or Russian.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Guestlist developers <maintainers@users.noreply.c-seed-63ebbeb0.example>")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the binary links come from dpkg-shlibdeps; the fonts it reads through links do not.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
