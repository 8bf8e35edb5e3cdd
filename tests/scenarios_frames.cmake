# Scripted runs of every screen of every activity on both layouts in which every frame,
# drawn as the window draws it (only where something changed), is compared with a full
# redraw of the same frame.
function(pipkin_frame_check name)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/frames/${name})
  file(MAKE_DIRECTORY ${dir})
  add_test(NAME frames_${name}
    COMMAND $<TARGET_FILE:pipkin> --headless --script
            ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/${name}.script ${ARGN}
            # no outside host is asked for statistics or the banner
            --stats-url http://127.0.0.1:9 --api-url http://127.0.0.1:9
    WORKING_DIRECTORY ${dir})
  set_tests_properties(frames_${name} PROPERTIES
    ENVIRONMENT PIPKIN_CHECK_FRAMES=1
    PASS_REGULAR_EXPRESSION "[1-9][0-9]* frames checked against a full redraw"
    FAIL_REGULAR_EXPRESSION "differs from a full redraw")
endfunction()

pipkin_frame_check(shell_ipad_en --device ipad --lang en --seed 7)
pipkin_frame_check(shell_iphone_ru --device iphone --lang ru --seed 7)
pipkin_frame_check(scene_ipad --device ipad --lang ru --seed 7)
pipkin_frame_check(count_ipad_en --device ipad --lang en --seed 5)
pipkin_frame_check(count_iphone_ru --device iphone --lang ru --seed 5)
pipkin_frame_check(battle_ipad_en --device ipad --lang en --seed 21)
pipkin_frame_check(battle_iphone_ru --device iphone --lang ru --seed 5)
pipkin_frame_check(shell_iphone_en --device iphone --lang en --seed 7)
pipkin_frame_check(draw_ipad_en --device ipad --lang en --seed 7)
pipkin_frame_check(draw_iphone_ru --device iphone --lang ru --seed 7)
pipkin_frame_check(draw_pages_ipad --device ipad --lang ru --seed 3)
pipkin_frame_check(draw_pages_iphone --device iphone --lang en --seed 3)
pipkin_frame_check(gallery_ipad --device ipad --lang en --seed 7)
pipkin_frame_check(gallery_iphone --device iphone --lang ru --seed 7)
pipkin_frame_check(battle_ipad_ru --device ipad --lang ru --seed 3)
pipkin_frame_check(battle_iphone_en --device iphone --lang en --seed 9)
