# A window run's console: what a player needs, never the diagnostic trace.
if(TARGET xwin)
  add_test(NAME console_quiet
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/console/quiet.sh
            $<TARGET_FILE:pipkin> $<TARGET_FILE:xwin> ${CMAKE_CURRENT_BINARY_DIR}/console)
  set_tests_properties(console_quiet PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 90)
endif()
