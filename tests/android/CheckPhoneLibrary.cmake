# Checks the phone library's ELF file with the target's binutils (run by CTest with cmake -P):
#   LIBRARY      the shared library
#   NM, READELF  the target's nm and readelf
#   MACHINE      the ELF machine it must be built for, as readelf names it (empty: not checked)
#   EXPORTS      names the activity's VM and SDL look up: each must be a defined dynamic function
#   NEEDS        libraries it must load (by name, "SDL2_mixer" for libSDL2_mixer-2.0.so.0)
#   DESKTOP_DIRS folders of the desktop program: no class of their headers may be in the library

set(failures "")

function(run_tool output)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${status}): ${err}")
  endif()
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

# A shared object for the phone's CPU.
run_tool(header ${READELF} -h ${LIBRARY})
if(NOT header MATCHES "Type: +DYN")
  list(APPEND failures "not a shared object")
endif()
if(MACHINE AND NOT header MATCHES "Machine: +[^\n]*${MACHINE}")
  string(REGEX MATCH "Machine: +[^\n]*" found "${header}")
  list(APPEND failures "built for the wrong machine (${found}, wanted ${MACHINE})")
endif()

# The JNI hooks and the activity's entry points, exported as functions.
run_tool(dynamic ${NM} -D --defined-only ${LIBRARY})
if(NOT EXPORTS)
  list(APPEND failures "no entry points named to check")
endif()
foreach(name ${EXPORTS})
  if(NOT dynamic MATCHES "[0-9a-f]+ T ${name}\n")
    list(APPEND failures "does not export the function ${name}")
  endif()
endforeach()

# The libraries the game runs on: the window layer and the audio player (a phone plays sound).
run_tool(dynamic_section ${READELF} -d ${LIBRARY})
string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" needed "${dynamic_section}")
foreach(library ${NEEDS})
  set(found FALSE)
  foreach(entry ${needed})
    if(entry MATCHES "\\[lib${library}[-.]")
      set(found TRUE)
    endif()
  endforeach()
  if(NOT found)
    list(APPEND failures "does not load lib${library}")
  endif()
endforeach()

# Libraries that only the desktop program, the tools or the tests use; the VM is the activity's
# process, never a library the game loads.
set(desktop_libraries jvm cairo freetype mp3lame gtest gmock benchmark)
foreach(entry ${needed})
  foreach(library ${desktop_libraries})
    if(entry MATCHES "\\[lib${library}[-.]")
      list(APPEND failures "needs ${entry}")
    endif()
  endforeach()
endforeach()

# No code of the desktop stand-in host, the automation or the program.
run_tool(symbols ${NM} -C ${LIBRARY})
foreach(dir ${DESKTOP_DIRS})
  file(GLOB headers ${dir}/*.hpp)
  foreach(header ${headers})
    get_filename_component(class ${header} NAME_WE)
    if(symbols MATCHES "[^A-Za-z0-9_]${class}::")
      list(APPEND failures "contains code of ${class} (${header})")
    endif()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "${LIBRARY}:\n  ${text}")
endif()
message(STATUS "${LIBRARY}: exports ${EXPORTS}; needs ${needed}")
