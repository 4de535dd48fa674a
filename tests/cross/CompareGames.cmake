# Plays one headless autoplay game with the host's program and with the cross-built one under
# its emulator, and compares what they leave (run by CTest with cmake -P):
#   HOST_PROGRAM, TARGET_PROGRAM  the two glintwork programs; EMULATOR runs the second
#   CONTENT                       the content root both use
#   SEED, NOW, FRAME              the game's --seed, --now and --frame
#   WORK                          a folder for the runs (emptied first)
# Each run also leaves its last frame as a screenshot drawn by the engine's own rasteriser (the
# headless default, named to be sure): the same pixels on every CPU are what it is kept for.

file(REMOVE_RECURSE ${WORK})
if(NOT EXISTS ${HOST_PROGRAM})
  message(FATAL_ERROR "no host program at ${HOST_PROGRAM}: build the host build first")
endif()

function(play side)
  set(out ${WORK}/${side})
  file(MAKE_DIRECTORY ${out})
  execute_process(
    COMMAND ${ARGN} --content ${CONTENT} --headless --autoplay --seed ${SEED} --now ${NOW}
            --frame ${FRAME} --writable-dir ${out}/save --dump ${out}/dump.json
            --renderer software --screenshot ${out}/last.png
    OUTPUT_FILE ${out}/output.txt ERROR_FILE ${out}/errors.txt RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    file(READ ${out}/errors.txt errors)
    message(FATAL_ERROR "the ${side} program failed (${status}): ${errors}")
  endif()
endfunction()

play(host ${HOST_PROGRAM})
play(target ${EMULATOR} ${TARGET_PROGRAM})

# The process's resident memory is the one figure of the dump that belongs to the machine, not to
# the game: it is left out of the comparison, everything else must match.
foreach(side host target)
  file(READ ${WORK}/${side}/dump.json dump)
  string(JSON dump ERROR_VARIABLE no_memory REMOVE "${dump}" memory resident_kb)
  file(WRITE ${WORK}/${side}/dump.json "${dump}")
endforeach()

# What each left: the dump, standard output, the screenshot and every save file, by relative path.
function(left_files side result)
  file(GLOB_RECURSE files RELATIVE ${WORK}/${side} ${WORK}/${side}/*)
  list(REMOVE_ITEM files errors.txt)
  list(SORT files)
  set(${result} ${files} PARENT_SCOPE)
endfunction()
left_files(host host_files)
left_files(target target_files)

set(differences "")
if(NOT host_files STREQUAL target_files)
  list(APPEND differences "files: host ${host_files} | target ${target_files}")
endif()
foreach(file ${host_files})
  if(NOT EXISTS ${WORK}/target/${file})
    continue()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/host/${file} ${WORK}/target/${file}
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    execute_process(COMMAND diff -u ${WORK}/host/${file} ${WORK}/target/${file} OUTPUT_VARIABLE diff)
    string(SUBSTRING "${diff}" 0 3000 diff)
    list(APPEND differences "${file} differs:\n${diff}")
  endif()
endforeach()

if(differences)
  list(JOIN differences "\n" text)
  message(FATAL_ERROR "seed ${SEED}, now ${NOW}, frame ${FRAME}: the two CPUs disagree\n${text}")
endif()
file(READ ${WORK}/host/dump.json dump)
string(JSON score GET "${dump}" board score)
string(JSON seconds GET "${dump}" time)
message(STATUS "seed ${SEED}: the same game on both CPUs (score ${score} after ${seconds} s), the same ${host_files}")
