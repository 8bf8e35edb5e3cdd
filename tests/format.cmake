# The project's own C++ files are laid out as .clang-format says (scripts/check-format.sh
# names those that are not). Skipped, not failed, where clang-format is missing.
add_test(NAME format COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/check-format.sh)
set_tests_properties(format PROPERTIES SKIP_RETURN_CODE 77)
