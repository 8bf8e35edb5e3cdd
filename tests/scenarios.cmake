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

# The statistics and API servers are a closed port on loopback: the requests fail at once.
set(NO_STATS --stats-url http://127.0.0.1:9 --api-url http://127.0.0.1:9)
pipkin_scenario(shell_ipad_en OPTIONS --device ipad --lang en --seed 7 ${NO_STATS}
                PNGS menu.png:1024x768 count.png:1024x768 sound_off.png:1024x768
                     back_in_menu.png:1024x768)
pipkin_scenario(shell_iphone_ru OPTIONS --device iphone --lang ru --seed 7 ${NO_STATS}
                PNGS menu.png:480x320 draw_sound_off.png:480x320 menu_again.png:480x320)
pipkin_scenario(shell_iphone_en OPTIONS --device iphone --lang en --seed 7 ${NO_STATS}
                PNGS menu.png:480x320 menu_silent.png:480x320)
pipkin_scenario(scene_ipad OPTIONS --device ipad --lang ru --seed 7 ${NO_STATS}
                PNGS butterfly_first_flight_done.png:1024x768 fountain.png:1024x768)
pipkin_scenario(no_layout OPTIONS --screen-height 1000 --lang de --seed 7 ${NO_STATS}
                PNGS stage.png:480x320)

# The command line's and the script's errors, and a run with no display.
add_test(NAME pipkin_command_line
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/command-line.sh $<TARGET_FILE:pipkin>
          ${CMAKE_CURRENT_BINARY_DIR}/scenarios/command-line)
