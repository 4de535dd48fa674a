# Compiler settings shared by every target of the project's own code.

if(GLINTWORK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Warnings as errors on project code (third-party headers come in as system headers).
function(glintwork_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-unused-parameter)
endfunction()

# The same inputs must give the same results on every CPU the game runs on (a seed's game, the
# generated content): no fused multiply-add contractions, which compilers emit by default where
# the CPU has them (arm64 always; x86-64 only when told to) and which round differently.
add_compile_options(-ffp-contract=off)

# glintwork_include_dir(VAR NAME FOLDER...): an include directory of the build tree,
# layers/NAME, that holds one link per FOLDER, named as the folder: a target given only that
# directory finds "<folder>/..." for those folders and nothing else of the repository, so an
# include that goes the wrong way fails to build. VAR receives the directory.
function(glintwork_include_dir var name)
  set(dir ${PROJECT_BINARY_DIR}/layers/${name})
  file(MAKE_DIRECTORY ${dir})
  # Links of an earlier configuration that no longer belong (each removed as a link only).
  file(GLOB old LIST_DIRECTORIES true ${dir}/*)
  foreach(link ${old})
    file(REMOVE ${link})
  endforeach()
  foreach(folder ${ARGN})
    get_filename_component(link_name ${folder} NAME)
    file(CREATE_LINK ${folder} ${dir}/${link_name} SYMBOLIC)
  endforeach()
  set(${var} ${dir} PARENT_SCOPE)
endfunction()
