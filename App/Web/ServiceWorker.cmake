# Writes DIR/sw.js from TEMPLATE for the files FILES of DIR (names relative to DIR, split by commas):
# the worker keeps them, and "./" for the folder's own address, under a version made of their
# hashes. Run as: cmake -DDIR=... -DTEMPLATE=... -DFILES=a,b -P ServiceWorker.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(hashes "")
set(quoted "'./'")
foreach(f IN LISTS FILES)
    if(NOT EXISTS "${DIR}/${f}")
        message(FATAL_ERROR "service worker: ${DIR}/${f}: no such file to keep")
    endif()
    file(SHA256 "${DIR}/${f}" h)
    string(APPEND hashes "${f}:${h}\n")
    string(APPEND quoted ", '${f}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 GUESTLIST_WEB_VERSION)
set(GUESTLIST_WEB_FILES "${quoted}")
configure_file("${TEMPLATE}" "${DIR}/sw.js" @ONLY)
