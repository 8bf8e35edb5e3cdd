# The more-applications shelf in the whole game: scenario scripts with their expected logs
# in services/shelf/scenarios/, run like the shell's (scenarios/run.sh).
set(SHELF_SCENARIOS ${CMAKE_CURRENT_SOURCE_DIR}/services/shelf/scenarios)
foreach(lang en ru)
  add_test(NAME scenario_shelf_unreachable_${lang}
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/run.sh $<TARGET_FILE:pipkin>
            ${SHELF_SCENARIOS}/shelf_unreachable_${lang}
            ${CMAKE_CURRENT_BINARY_DIR}/scenarios/shelf_unreachable_${lang}
            "alert.png:1024x768,closed.png:1024x768,menu_again.png:1024x768"
            --device ipad --lang ${lang} --seed 7
            --stats-url http://127.0.0.1:9 --api-url http://127.0.0.1:9)
endforeach()
