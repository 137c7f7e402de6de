# Writes DIR/sw.js from TEMPLATE with the list of the files FILES of DIR (names relative to DIR,
# split by commas) as the packer's file list reads, {"version": ..., "files": ["./", ...]}: the
# worker keeps them, and "./" for the folder's own address, under a version made of their
# hashes. Run as: cmake -DDIR=... -DTEMPLATE=... -DFILES=a,b -P ServiceWorker.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(hashes "")
set(quoted "\"./\"")
foreach(f IN LISTS FILES)
    if(NOT EXISTS "${DIR}/${f}")
        message(FATAL_ERROR "service worker: ${DIR}/${f}: no such file to keep")
    endif()
    file(SHA256 "${DIR}/${f}" h)
    string(APPEND hashes "${f}:${h}\n")
    string(APPEND quoted ", \"${f}\"")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 12 version)
set(GUESTLIST_WEB_BUILD_FILES "{\"version\": \"${version}\", \"files\": [${quoted}]}")
configure_file("${TEMPLATE}" "${DIR}/sw.js" @ONLY)
