# Who makes a release and under which licence, for the Debian package's control file, copyright
# file and changelog, the metainfo, and the Windows programs' version information and installer.
# In the cache for scripts/windows.sh, which gives it to the installer.
set(DAMA_COPYRIGHT "2026 the dáma developers" CACHE INTERNAL "The copyright holders and years")
set(DAMA_LICENSE_FILE ${CMAKE_SOURCE_DIR}/LICENSE)
set(DAMA_NOTICES_FILE ${CMAKE_SOURCE_DIR}/NOTICES.txt)
# The day of this version, as the changelog's newest entry gives it.
set(DAMA_RELEASE_DATE 2026-12-26)

set(DAMA_URL "" CACHE STRING "The project's page, for the metainfo and the installer")
set(DAMA_MAINTAINER "" CACHE STRING "The package's maintainer, as Name <address>")
# What an earlier version kept in the cache: a placeholder maintainer and the licence settings.
if(DAMA_MAINTAINER MATCHES "^Unnamed Maintainer")
  set_property(CACHE DAMA_MAINTAINER PROPERTY VALUE "")
endif()
foreach(old DAMA_LICENSE DAMA_LICENSE_FILE)
  unset(${old} CACHE)
endforeach()
# Without it, the person who builds, as Debian's own tools name them: DEBFULLNAME and DEBEMAIL
# (or EMAIL), else the user's name and the machine's.
if(DAMA_MAINTAINER)
  set(DAMA_PACKAGE_MAINTAINER "${DAMA_MAINTAINER}")
else()
  execute_process(COMMAND id -un OUTPUT_VARIABLE user OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  cmake_host_system_information(RESULT host QUERY FQDN)
  set(name "$ENV{DEBFULLNAME}")
  set(address "$ENV{DEBEMAIL}")
  if(NOT address)
    set(address "$ENV{EMAIL}")
  endif()
  # DEBEMAIL may hold the name too, as "Name <address>".
  if(address MATCHES "^(.*[^ ]) *<(.*)>$")
    if(NOT name)
      set(name "${CMAKE_MATCH_1}")
    endif()
    set(address "${CMAKE_MATCH_2}")
  endif()
  if(NOT name)
    set(name "${user}")
  endif()
  if(NOT address)
    set(address "${user}@${host}")
  endif()
  set(DAMA_PACKAGE_MAINTAINER "${name} <${address}>")
  message(STATUS "Maintainer: ${DAMA_PACKAGE_MAINTAINER}, who builds (DAMA_MAINTAINER sets one)")
endif()
