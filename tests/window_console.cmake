# A window run's console: what a player needs, never the diagnostic trace.
if(TARGET xwin)
  add_test(NAME console_quiet
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/console/quiet.sh
            $<TARGET_FILE:pipkin> $<TARGET_FILE:xwin> ${CMAKE_CURRENT_BINARY_DIR}/console)
  set_tests_properties(console_quiet PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 90)
  # Two xvfb-run started at once may pick the same display: one real window at a time.
  set_tests_properties(console_quiet window_click PROPERTIES RESOURCE_LOCK virtual_display)
endif()
