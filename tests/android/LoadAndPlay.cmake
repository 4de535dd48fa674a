# Loads the phone library into a program of its own (phone_loader, under the emulator) and plays a
# headless run through its launch entry, then plays the same run with the desktop program of the
# host build: the save files each leaves must be the same, byte for byte (run by CTest with
# cmake -P):
#   LOADER, LIBRARY    the loader program and the phone library it loads; EMULATOR runs the loader
#   HOST_PROGRAM       the desktop program of the host build
#   CONTENT            a content root; the run gets a copy of its own
#   ARGUMENTS          the launch options both runs are given (beside --content and --writable-dir)
#   WORK               a folder for the runs (emptied first)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(NOT EXISTS ${HOST_PROGRAM})
  message(FATAL_ERROR "no host program at ${HOST_PROGRAM}: build the host build first")
endif()

# The library is given a content folder that lies beside nothing of the build.
foreach(folder config res)
  file(COPY ${CONTENT}/${folder} DESTINATION ${WORK}/content)
endforeach()

function(play side)
  execute_process(
    COMMAND ${ARGN} --content ${WORK}/content --writable-dir ${WORK}/${side} ${ARGUMENTS}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the ${side} run failed (${status}):\n${out}\n${err}")
  endif()
endfunction()

play(library ${EMULATOR} ${LOADER} ${LIBRARY})
play(program ${HOST_PROGRAM})

file(GLOB library_files RELATIVE ${WORK}/library ${WORK}/library/*)
file(GLOB program_files RELATIVE ${WORK}/program ${WORK}/program/*)
list(SORT library_files)
list(SORT program_files)
if(NOT library_files)
  message(FATAL_ERROR "the library's run left no save file")
endif()
if(NOT library_files STREQUAL program_files)
  message(FATAL_ERROR "different save files: library ${library_files} | program ${program_files}")
endif()
foreach(file ${library_files})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/library/${file} ${WORK}/program/${file}
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    file(READ ${WORK}/library/${file} a)
    file(READ ${WORK}/program/${file} b)
    message(FATAL_ERROR "${file} differs:\nlibrary: ${a}\nprogram: ${b}")
  endif()
endforeach()
message(STATUS "the library's launch entry left the same ${library_files} as the program")
