# The native programs hardened as Debian hardens its packages' programs (dpkg-buildflags with
# hardening=+all): the string and memory calls checked where the compiler knows the sizes, the
# stack protected, the relocations read-only and bound at start. The sanitizer and fuzz builds
# have checks of their own, which these would upset; the Windows and web builds have their
# systems' own.
#
# And no build tree's path in what the compiler writes down (file names in the code, debugging
# information): the sources and the build tree are "." there, on every system.
include_guard(GLOBAL)

foreach(tree ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
  add_compile_options(-fmacro-prefix-map=${tree}=. -fdebug-prefix-map=${tree}=.)
endforeach()

set(DAMA_HARDENING_FLAGS)
if(NOT (WIN32 OR EMSCRIPTEN OR DAMA_SANITIZE OR DAMA_TSAN OR DAMA_FUZZ))
  set(DAMA_HARDENING_FLAGS -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat -Werror=format-security)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
  # The profile's training build leaves all but the search unoptimised, which cannot be
  # fortified; its search gets the same flags as the optimised one (optimise.cmake), or the
  # counts would not fit the code they are used on.
  if(NOT DAMA_PGO_TRAINING)
    add_compile_options(${DAMA_HARDENING_FLAGS})
  endif()
endif()

# The search's frames (the targets of DAMA_PROFILED_TARGETS, once they are made) without the
# stack protector's canaries, which cost it a twentieth of its nodes a second: they hold no
# buffer that input fills (the positions come checked by the rules), and the sanitizer and
# fuzz builds check their bounds.
function(dama_search_unprotected)
  if(DAMA_HARDENING_FLAGS)
    foreach(target ${DAMA_PROFILED_TARGETS})
      target_compile_options(${target} PRIVATE -fno-stack-protector)
    endforeach()
  endif()
endfunction()
