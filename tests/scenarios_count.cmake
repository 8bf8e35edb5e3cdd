# The counting game on both layouts and in both languages: the question, a wrong answer
# dropping, taps during a drop or a praise, praise and the next task, the sound switch
# during a praise, and leaving during a praise.
foreach(device ipad iphone)
  if(device STREQUAL "ipad")
    set(size 1024x768)
  else()
    set(size 480x320)
  endif()
  foreach(lang en ru)
    pipkin_scenario(count_${device}_${lang}
                    OPTIONS --device ${device} --lang ${lang} --seed 5 ${NO_STATS}
                    PNGS question.png:${size} dropping.png:${size} dropped.png:${size}
                         next.png:${size} next_silent.png:${size} menu.png:${size})
  endforeach()
endforeach()
