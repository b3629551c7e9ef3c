# The Windows programs' resources: the icon the icon maker drew (DAMA_ICON_FILE, which
# scripts/windows.sh passes), version information and a manifest, compiled by windres.
enable_language(RC)
set(DAMA_ICON_FILE "" CACHE FILEPATH "The programs' .ico, drawn by the native build's icon maker")
if(NOT EXISTS "${DAMA_ICON_FILE}")
  message(FATAL_ERROR "DAMA_ICON_FILE must name the programs' icon (scripts/windows.sh draws it)")
endif()

function(dama_windows_resources target description)
  set(DAMA_RC_NAME ${target})
  set(DAMA_RC_DESCRIPTION "${description}")
  set(DAMA_RC_VERSION ${PROJECT_VERSION})
  string(REPLACE "." "," DAMA_RC_VERSION_COMMAS ${PROJECT_VERSION})
  set(DAMA_RC_MANIFEST ${CMAKE_BINARY_DIR}/resources/${target}.manifest)
  configure_file(${CMAKE_SOURCE_DIR}/platform/windows/program.manifest.in ${DAMA_RC_MANIFEST} @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/platform/windows/program.rc.in ${CMAKE_BINARY_DIR}/resources/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/resources/${target}.rc)
endfunction()
