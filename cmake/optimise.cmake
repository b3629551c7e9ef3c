# The native Release programs built by GCC for speed: link-time optimisation, and the search
# libraries compiled with the profile of a run of the engine's own bench and a deep search (see
# train-profile.cmake). Neither changes a result, only how fast the engine gets there.
# Sanitizer, fuzz (clang), Windows and web builds have them off by default: they are not Release
# builds of GCC for this machine.
#
# The profile comes from a second tree, <build>/pgo/tree: the same sources configured with
# DAMA_PGO_TRAINING, dama-engine alone built (the search instrumented, no LTO), then its
# training run. GCC names a profile after its object's path; both trees strip their own folder
# from it (-fprofile-prefix-path), so CMakeFiles/dama_core.dir/core/stav.cpp.o in one finds
# the counts of the same object in the other. Every build brings the instrumented tree up to
# date, and a new binary is trained again: the profile always belongs to the sources being
# compiled.
include_guard(GLOBAL)

# The search libraries: each of their objects with code is in dama-engine, so has a profile.
set(DAMA_PROFILED_TARGETS dama_core dama_engine)

if(DAMA_PGO_TRAINING)
  add_link_options(-fprofile-generate=${DAMA_PGO_TRAINING})
endif()

set(optimise OFF)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT CMAKE_CROSSCOMPILING
   AND NOT DAMA_SANITIZE AND NOT DAMA_TSAN)
  set(optimise ON)
endif()
option(DAMA_LTO "Link-time optimisation (GCC Release builds)" ${optimise})
option(DAMA_PGO "Compile the search with the profile of its own bench (GCC Release builds)" ${optimise})
if(DAMA_PGO AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  message(FATAL_ERROR "DAMA_PGO needs GCC; this build has ${CMAKE_CXX_COMPILER_ID}")
endif()

if(DAMA_LTO)
  include(CheckIPOSupported)
  check_ipo_supported(LANGUAGES CXX)
  set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
endif()

# After the targets of DAMA_PROFILED_TARGETS are made: they wait for the profile, and each of
# their objects is compiled again when its own profile changes.
function(dama_profile_guided)
  if(DAMA_PGO_TRAINING)
    # Only the search is counted, and compiled as the optimised tree compiles it (DAMA_PGO_FLAGS
    # undoes the tree's -O0). The rest of dama-engine only has to run the bench: it builds faster
    # unoptimised. The training runs one thread: plain counters, which -pthread would make atomic.
    separate_arguments(flags UNIX_COMMAND "${DAMA_PGO_FLAGS}")
    foreach(target ${DAMA_PROFILED_TARGETS})
      target_compile_options(${target} PRIVATE ${flags} ${DAMA_HARDENING_FLAGS}
                             -fprofile-generate=${DAMA_PGO_TRAINING} -fprofile-update=single
                             -fprofile-prefix-path=${CMAKE_BINARY_DIR})
    endforeach()
    return()
  endif()
  if(NOT DAMA_PGO)
    return()
  endif()
  set(pgo ${CMAKE_BINARY_DIR}/pgo)
  set(tree ${pgo}/tree)
  set(run ${pgo}/run)
  set(profile ${pgo}/profile)
  include(ExternalProject)
  string(TOUPPER ${CMAKE_BUILD_TYPE} config)
  # Recursive make shares the outer build's job slots.
  if(CMAKE_GENERATOR MATCHES "Make")
    set(build_command "$(MAKE)" dama-engine)
  else()
    set(build_command ${CMAKE_COMMAND} --build ${tree} --target dama-engine)
  endif()
  ExternalProject_Add(dama_pgo_instrumented
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${tree}
    PREFIX ${pgo}/steps
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
               -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
               -DCMAKE_C_COMPILER=${CMAKE_C_COMPILER}
               -DCMAKE_CXX_FLAGS=${CMAKE_CXX_FLAGS}
               "-DCMAKE_CXX_FLAGS_${config}=${CMAKE_CXX_FLAGS_${config}} -O0"
               -DDAMA_PGO_FLAGS=${CMAKE_CXX_FLAGS_${config}}
               -DDAMA_PGO_TRAINING=${run}
               -DDAMA_PGO=OFF -DDAMA_LTO=OFF -DDAMA_SDL=OFF
               -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
    BUILD_COMMAND ${build_command}
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${tree}/dama-engine
    INSTALL_COMMAND "")

  # Each object depends on a file of its own in ${pgo}/changed, touched when its profile changes
  # (a profile's own name has '#' for '/', which a build rule cannot name).
  set(objects)
  foreach(target ${DAMA_PROFILED_TARGETS})
    get_target_property(sources ${target} SOURCES)
    foreach(source ${sources})
      file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source})
      set(object CMakeFiles/${target}.dir/${relative})
      list(APPEND objects ${object})
      set_property(SOURCE ${source} APPEND PROPERTY OBJECT_DEPENDS ${pgo}/changed/${object})
    endforeach()
    # A profile lost on the way (a changed object name) fails the build rather than slow it.
    # What the bench never runs is compiled as cold code; compiled as with no profile instead
    # (-fprofile-partial-training), it left the search on one thread no faster, on three slower.
    target_compile_options(${target} PRIVATE -fprofile-use=${profile} -Werror=missing-profile
                                             -fprofile-prefix-path=${CMAKE_BINARY_DIR})
    add_dependencies(${target} dama_pgo_profile)
  endforeach()
  list(TRANSFORM objects PREPEND ${pgo}/changed/ OUTPUT_VARIABLE changed)
  list(JOIN objects "\n" expected)
  # Rewritten only when it changes, or every configure would train again.
  file(CONFIGURE OUTPUT ${pgo}/objects CONTENT "${expected}\n" @ONLY)

  add_custom_command(
    OUTPUT ${pgo}/trained
    BYPRODUCTS ${changed}
    COMMAND ${CMAKE_COMMAND} -DENGINE=${tree}/dama-engine -DRUN=${run} -DPROFILE=${profile}
            -DOBJECTS=${pgo}/objects -DCHANGED=${pgo}/changed -P ${CMAKE_SOURCE_DIR}/cmake/train-profile.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${pgo}/trained
    DEPENDS ${tree}/dama-engine ${pgo}/objects ${CMAKE_SOURCE_DIR}/cmake/train-profile.cmake
    COMMENT "Training the search's profile on the instrumented dama-engine's bench"
    VERBATIM)
  add_custom_target(dama_pgo_profile DEPENDS ${pgo}/trained)
  add_dependencies(dama_pgo_profile dama_pgo_instrumented)
endfunction()
