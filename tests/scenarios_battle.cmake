# Whole-game scenarios of the arithmetic battle, on both layouts and in both languages.
# The battle draws its tasks and sides at random: a fixed seed repeats a game exactly.
pipkin_scenario(battle_ipad_en OPTIONS --device ipad --lang en --seed 21 ${NO_STATS}
                PNGS choose_type.png:1024x768 choose_dif.png:1024x768 choose_side.png:1024x768
                     battle.png:1024x768 stone.png:1024x768 boom.png:1024x768
                     damage4.png:1024x768 damage5.png:1024x768 in_flight.png:1024x768
                     menu.png:1024x768)
