# cmake -DENGINE=<instrumented dama-engine> -DRUN=<folder it writes to> -DPROFILE=<folder the
#       compiler reads> -DOBJECTS=<file naming the objects> -DCHANGED=<their stamps' folder>
#       -P train-profile.cmake
# Runs the instrumented engine's bench and moves the profiles it wrote to PROFILE. A profile
# whose counts are those already there is left alone, and so is its object's stamp: an object
# whose counts did not change is not compiled again.
cmake_minimum_required(VERSION 3.25)

# Counts from an earlier binary would be added to the new ones.
file(REMOVE_RECURSE ${RUN})
# One thread: the counts are then exact, and the routines are those of every thread. The whole
# bench, both styles to their own depths: trained on ten plies alone, the deep searches were slower.
# And a deep search from the start, whose lowest plies the bench hardly reaches: code a training
# never runs is compiled for size, which slowed a full search by a tenth.
foreach(run "bench;--threads;1" "search;start;--style;normal;--depth;15;--threads;1")
  execute_process(COMMAND ${ENGINE} ${run} OUTPUT_QUIET RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ENGINE} ${run}: ${status}")
  endif()
endforeach()

file(MAKE_DIRECTORY ${PROFILE})
file(STRINGS ${OBJECTS} objects)
foreach(object ${objects})
  # GCC's name for the profile of CMakeFiles/x.dir/core/a.cpp.o, its folder stripped.
  string(REPLACE "/" "#" name "${object}.gcda")
  set(stamp ${CHANGED}/${object})
  get_filename_component(folder ${stamp} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  # An object with no code has no counts. One with code but none is not in dama-engine: the
  # compiler then says the profile is missing.
  if(NOT EXISTS ${RUN}/${name})
    if(EXISTS ${PROFILE}/${name} OR NOT EXISTS ${stamp})
      file(REMOVE ${PROFILE}/${name})
      file(TOUCH ${stamp})
    endif()
    continue()
  endif()
  set(same OFF)
  if(EXISTS ${stamp} AND EXISTS ${PROFILE}/${name})
    file(SHA256 ${RUN}/${name} new)
    file(SHA256 ${PROFILE}/${name} old)
    string(COMPARE EQUAL ${new} ${old} same)
  endif()
  if(NOT same)
    file(COPY_FILE ${RUN}/${name} ${PROFILE}/${name})
    file(TOUCH ${stamp})
  endif()
endforeach()
