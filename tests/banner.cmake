# The banner in the whole game: pipkin against a loopback stand-in for the API server that
# serves a banner, its flag and icon. The first start downloads and stores the picture, the
# return to the menu rebuilds it from the cache files; the event log must equal the
# checked-in one (the server's port written as PORT) and every screenshot must be a PNG of
# the stage's size.
add_executable(banner_server ${CMAKE_CURRENT_SOURCE_DIR}/services/banner/server/banner_server.cpp)
target_link_libraries(banner_server PRIVATE PkgConfig::CAIRO PkgConfig::HTTPLIB Threads::Threads)
target_include_directories(banner_server PRIVATE ${CMAKE_SOURCE_DIR})
function(pipkin_banner_scenario name)
  cmake_parse_arguments(S "" "PROFILE" "OPTIONS;PNGS" ${ARGN})
  string(REPLACE ";" "," pngs "${S_PNGS}")
  add_test(NAME scenario_${name}
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/banner.sh $<TARGET_FILE:pipkin>
            $<TARGET_FILE:banner_server> ${CMAKE_CURRENT_SOURCE_DIR}/services/banner/server
            ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/${name}
            ${CMAKE_CURRENT_BINARY_DIR}/scenarios/${name} "${pngs}" ${S_OPTIONS})
  set_tests_properties(scenario_${name} PROPERTIES TIMEOUT 120
    ENVIRONMENT "BANNER_PROFILE=${S_PROFILE}")
endfunction()
pipkin_banner_scenario(banner_ipad_en OPTIONS --device ipad --lang en --seed 7
  PNGS flag.png:1024x768 open.png:1024x768 closed.png:1024x768 from_file.png:1024x768)
pipkin_banner_scenario(banner_iphone_ru OPTIONS --device iphone --lang ru --seed 7
  PNGS flag.png:480x320 open.png:480x320 closed.png:480x320 from_file.png:480x320)
# A server that sends a picture far larger than the screen: every menu button (and the
# iPad's shelf tab) still answers a tap, and each return to the menu asks for the banner
# again.
pipkin_banner_scenario(banner_hostile_ipad_en PROFILE tall-png OPTIONS --device ipad --lang en
  --seed 7 PNGS rest.png:1024x768 open.png:1024x768 shelf.png:1024x768)
pipkin_banner_scenario(banner_hostile_ipad_ru PROFILE big-flag OPTIONS --device ipad --lang ru
  --seed 7 PNGS rest.png:1024x768 open.png:1024x768 shelf.png:1024x768)
pipkin_banner_scenario(banner_hostile_iphone_ru PROFILE square-gif OPTIONS --device iphone
  --lang ru --seed 7 PNGS rest.png:480x320 open.png:480x320)
