# Runs one fuzz target for its time budget, as a CTest test (cmake -P).
#
#   -DFUZZER=<program> -DFOUND=<folder> -DSECONDS=<budget> -DMAX_LEN=<bytes> -DSEEDS=<folder;...>
#
# Every run starts again from the committed seed inputs alone, with a fixed seed: the inputs
# tried are then the same sequence on every machine, and a longer budget only goes further
# along it, so a failure found in CI is found again by the same command. For that the folder
# of found inputs is emptied first (it would otherwise grow from run to run), and -use_cmp=0
# keeps the values that comparisons see out of the mutations: some of them are addresses,
# file inode numbers or times, which differ from one process to the next.
if(NOT MAX_LEN)
  set(MAX_LEN 4096)
endif()
file(REMOVE_RECURSE "${FOUND}")
file(MAKE_DIRECTORY "${FOUND}")
execute_process(
  COMMAND "${FUZZER}" -seed=1 -use_cmp=0 -max_len=${MAX_LEN} -max_total_time=${SECONDS} -print_final_stats=1 "${FOUND}" ${SEEDS}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} found an input that breaks it (exit ${result}); the input was written "
                      "as crash-* beside the test; run the program on that file to see it again")
endif()
