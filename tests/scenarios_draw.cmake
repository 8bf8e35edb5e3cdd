# The tracing game, whole: both layouts in both languages (the Russian runs share the
# English scripts), and every page of each layout traced in turn.
pipkin_scenario(draw_ipad_en OPTIONS --device ipad --lang en --seed 7 ${NO_STATS}
                PNGS entry.png:1024x768 page1_mid.png:1024x768 page1_done.png:1024x768
                     page2.png:1024x768 page4.png:1024x768 zero.png:1024x768
                     zero_done.png:1024x768 page1_blue.png:1024x768 page2_again.png:1024x768
                     menu.png:1024x768)
pipkin_scenario(draw_ipad_ru OPTIONS --device ipad --lang ru --seed 7 ${NO_STATS}
                PNGS entry.png:1024x768 page1_done.png:1024x768 zero.png:1024x768
                     page1_blue.png:1024x768 menu.png:1024x768)
pipkin_scenario(draw_iphone_en OPTIONS --device iphone --lang en --seed 7 ${NO_STATS}
                PNGS entry.png:480x320 page1_mid.png:480x320 page1_done.png:480x320
                     page2.png:480x320 page4.png:480x320 zero.png:480x320 zero_done.png:480x320
                     page1_blue.png:480x320 page2_again.png:480x320 menu.png:480x320)
pipkin_scenario(draw_iphone_ru OPTIONS --device iphone --lang ru --seed 7 ${NO_STATS}
                PNGS entry.png:480x320 page1_done.png:480x320 zero.png:480x320
                     page1_blue.png:480x320 menu.png:480x320)

set(draw_page_shots)
foreach(page RANGE 1 10)
  list(APPEND draw_page_shots page${page}_mid.png page${page}_done.png)
endforeach()
list(APPEND draw_page_shots back_to_1.png)
list(TRANSFORM draw_page_shots APPEND :1024x768 OUTPUT_VARIABLE draw_ipad_shots)
list(TRANSFORM draw_page_shots APPEND :480x320 OUTPUT_VARIABLE draw_iphone_shots)
pipkin_scenario(draw_pages_ipad OPTIONS --device ipad --lang ru --seed 3 ${NO_STATS}
                PNGS ${draw_ipad_shots})
pipkin_scenario(draw_pages_iphone OPTIONS --device iphone --lang en --seed 3 ${NO_STATS}
                PNGS ${draw_iphone_shots})
