# Scripts, logs and addresses that would hang, abort or leak: each ends with a clear error.
add_test(NAME pipkin_damaged_input
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/robustness/damaged-input.sh $<TARGET_FILE:pipkin>
          ${CMAKE_CURRENT_BINARY_DIR}/robustness/damaged-input)
