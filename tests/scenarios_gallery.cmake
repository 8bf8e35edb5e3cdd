# The gallery on both layouts in both languages: one script per layout, one expected log
# per language.
set(GALLERY_NO_STATS --stats-url http://127.0.0.1:9 --api-url http://127.0.0.1:9)
foreach(lang en ru)
  foreach(device ipad iphone)
    if(device STREQUAL ipad)
      set(size 1024x768)
    else()
      set(size 480x320)
    endif()
    set(name gallery_${device}_${lang})
    add_test(NAME scenario_${name}
      COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/gallery_run.sh $<TARGET_FILE:pipkin>
              ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/gallery_${device}.script
              ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/${name}
              ${CMAKE_CURRENT_BINARY_DIR}/scenarios/${name}
              "entry.png:${size},snapped_back.png:${size},zero.png:${size},bird_gone.png:${size},bird_back.png:${size},menu.png:${size}"
              --device ${device} --lang ${lang} --seed 7 ${GALLERY_NO_STATS})
  endforeach()
endforeach()
