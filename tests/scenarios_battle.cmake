# Whole-game scenarios of the arithmetic battle, on both layouts and in both languages.
# The battle draws its tasks and sides at random: a fixed seed repeats a game exactly.
pipkin_scenario(battle_ipad_en OPTIONS --device ipad --lang en --seed 21 ${NO_STATS}
                PNGS choose_type.png:1024x768 choose_dif.png:1024x768 choose_side.png:1024x768
                     battle.png:1024x768 stone.png:1024x768 boom.png:1024x768
                     damage4.png:1024x768 damage5.png:1024x768 in_flight.png:1024x768
                     menu.png:1024x768)
pipkin_scenario(battle_iphone_ru OPTIONS --device iphone --lang ru --seed 5 ${NO_STATS}
                PNGS choose_type.png:480x320 choose_dif.png:480x320 choose_side.png:480x320
                     battle.png:480x320 damage10.png:480x320 landed.png:480x320 lose.png:480x320
                     retry.png:480x320 won_landed.png:480x320 win.png:480x320
                     win_rest.png:480x320 menu.png:480x320)
pipkin_scenario(battle_ipad_ru OPTIONS --device ipad --lang ru --seed 3 ${NO_STATS}
                PNGS battle.png:1024x768 landed.png:1024x768 lose.png:1024x768
                     retry.png:1024x768)
pipkin_scenario(battle_iphone_en OPTIONS --device iphone --lang en --seed 9 ${NO_STATS}
                PNGS choose_type.png:480x320 menu.png:480x320 battle.png:480x320
                     sound_off.png:480x320 menu_again.png:480x320)
