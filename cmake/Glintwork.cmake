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
