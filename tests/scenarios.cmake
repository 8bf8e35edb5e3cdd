# Whole-program scenarios: pipkin follows a script headless; its event log must equal the
# checked-in one and every screenshot must be a PNG of the stage's size. Each scenario is
# scenarios/NAME.script with its expected log scenarios/NAME.log; PNGS lists FILE:WxH.
function(pipkin_scenario name)
  cmake_parse_arguments(S "" "" "OPTIONS;PNGS" ${ARGN})
  string(REPLACE ";" "," pngs "${S_PNGS}")
  add_test(NAME scenario_${name}
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/run.sh $<TARGET_FILE:pipkin>
            ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/${name}
            ${CMAKE_CURRENT_BINARY_DIR}/scenarios/${name} "${pngs}" ${S_OPTIONS})
endfunction()

pipkin_scenario(empty_stage_ipad OPTIONS --device ipad --lang en --seed 7
                PNGS before.png:1024x768 after.png:1024x768)
pipkin_scenario(empty_stage_iphone OPTIONS --device iphone --lang ru --seed 7
                PNGS stage.png:480x320)

# The command line's and the script's errors, and a run with no display.
add_test(NAME pipkin_command_line
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/command-line.sh $<TARGET_FILE:pipkin>
          ${CMAKE_CURRENT_BINARY_DIR}/scenarios/command-line)
