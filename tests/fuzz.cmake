# A short run of every fuzz target of fuzz/ (built with clang into the build tree): the
# seed corpora and every input that ever found a fault are replayed, then each target is
# fuzzed for a few seconds. Skipped, not failed, where clang++ is missing.
add_test(NAME fuzz_short
  COMMAND bash ${CMAKE_SOURCE_DIR}/fuzz/short-run.sh ${CMAKE_SOURCE_DIR}/fuzz
          ${CMAKE_BINARY_DIR}/fuzz-short 10)
set_tests_properties(fuzz_short PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 1200 RUN_SERIAL FALSE
  PROCESSORS 3)
