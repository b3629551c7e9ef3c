# Writes the service worker of the site in SITE from TEMPLATE: its files, and a version that
# is the hash of their contents, so that every change of any of them is a new version.
#   cmake -DSITE=<folder> -DTEMPLATE=<sw.js> -DFILES="a;b;..." -P site_version.cmake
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
