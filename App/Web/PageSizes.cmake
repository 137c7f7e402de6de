# cmake -DDIR=dir -P PageSizes.cmake
# Writes the sizes of the page's downloads into its loading screen (for a progress bar by
# bytes whatever the host compresses) and copies the page to index.html, the folder's index.
set(sizes "")
foreach(f guestlist.js guestlist.wasm guestlist.data guestlist-rest.js guestlist-rest.data)
    file(SIZE "${DIR}/${f}" n)
    string(APPEND sizes "\"${f}\":${n},")
endforeach()
string(REGEX REPLACE ",$" "" sizes "${sizes}")
file(READ "${DIR}/guestlist.html" page)
string(REGEX REPLACE "/\\*sizes\\*/[^\n]*/\\*end\\*/" "/*sizes*/{${sizes}}/*end*/" page "${page}")
file(WRITE "${DIR}/guestlist.html" "${page}")
file(WRITE "${DIR}/index.html" "${page}")
