# The loudness levels of the recordings, sourced by generate-sounds.sh and
# measure-loudness.sh. Within a group every recording is levelled to one integrated
# loudness (EBU R128 / ITU-R BS.1770), so a sound is as loud as the others of its kind
# whatever its shape: the voices of both languages alike, the right-answer cue as loud as
# the wrong-answer one, the win fanfare as loud as the loss. Peak normalising, as before,
# made a sharp sound quiet and a dense one loud.
#
# The levels leave every recording's true peak at or under -1.5 dBTP before encoding (the
# most peaky Russian words and the tile click set how high a group can go); the music is
# played at half volume or less, which keeps it under the voices.

# sound_group CLASS: music, fanfare, cue or voice.
sound_group() {
  case $1 in
    zel.sounds.MainBG | zel.sounds.GameBG) echo music ;;
    zel.sounds.YouWin | zel.sounds.YouLose) echo fanfare ;;
    zel.sounds.en.* | zel.sounds.ru.*) echo voice ;;
    *) echo cue ;;
  esac
}

# group_target GROUP: its integrated loudness in LUFS.
group_target() {
  case $1 in
    music) echo -20 ;;
    fanfare) echo -20 ;;
    voice) echo -21 ;;
    cue) echo -21 ;;
  esac
}

# loudness FILE: its integrated loudness (LUFS) and true peak (dBTP), by ffmpeg's ebur128.
loudness() {
  ffmpeg -nostdin -nostats -hide_banner -i "$1" -af ebur128=peak=true -f null - 2>&1 |
    awk '/Summary:/ { s = 1 } s && $1 == "I:" { i = $2 } s && $1 == "Peak:" { p = $2 } END { print i, p }'
}
