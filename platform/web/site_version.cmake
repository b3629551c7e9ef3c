# Writes the program's size into the page, and the service worker of the site in SITE from
# TEMPLATE: its files, and a version that is the hash of their contents, so that every change
# of any of them is a new version.
#   cmake -DSITE=<folder> -DTEMPLATE=<sw.js> -DFILES="a;b;..." -P site_version.cmake
# The page counts the program's loading against its size as the browser hands it over,
# decoded, whatever encoding a host sends it in: the size goes into the page first.
file(SIZE "${SITE}/dama.wasm" wasm_bytes)
file(READ "${SITE}/index.html" page)
string(REGEX REPLACE "data-wasm-bytes=\"[0-9]*\"" "data-wasm-bytes=\"${wasm_bytes}\"" sized "${page}")
if(NOT sized STREQUAL page)
  file(WRITE "${SITE}/index.html" "${sized}")
endif()
set(hashes "")
set(names "")
foreach(file ${FILES})
  file(SHA256 "${SITE}/${file}" hash)
  string(APPEND hashes "${hash}")
  list(APPEND names "'${file}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 VERSION)
list(JOIN names ", " FILES)
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)
