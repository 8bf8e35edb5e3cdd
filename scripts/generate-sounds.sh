#!/usr/bin/env bash
# Makes every sound of the game: the two music loops and the cues are
# synthesised with sox, the voices are spoken by espeak-ng. Each sound class
# becomes assets/sounds/<class name>.ogg (Ogg Vorbis, mono, 44100 Hz), and
# assets/sounds/manifest.tsv lists the files with their measured lengths.
# Every recording is levelled to the integrated loudness of its group
# (scripts/loudness.sh) before it is encoded; scripts/measure-loudness.sh
# prints the result.
#
# Reruns give the same files: sox runs with -R (fixed random seed, also for
# the Ogg stream serial), espeak-ng is deterministic, and the scattered
# bubbles and pebbles come from a seeded generator of our own (awk's rand()
# differs between awk implementations).
#
# Usage: scripts/generate-sounds.sh [output-dir]   (KEEP_WORK=1 keeps the
# intermediate files for a look at single tracks)
set -euo pipefail
export LC_ALL=C

ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=${1:-$ROOT/assets/sounds}
WORK=$(mktemp -d)
trap 'if [[ -n ${KEEP_WORK:-} ]]; then echo "intermediate files kept in $WORK" >&2; else rm -rf "$WORK"; fi' EXIT
mkdir -p "$OUT" "$WORK/cache"

for tool in sox soxi espeak-ng awk; do
  command -v "$tool" >/dev/null || { echo "missing tool: $tool (run scripts/install-deps.sh)" >&2; exit 1; }
done
# Only the generation measures loudness: ffmpeg is not among the game's dependencies.
command -v ffmpeg >/dev/null || { echo "missing tool: ffmpeg (apt-get install ffmpeg)" >&2; exit 1; }
# shellcheck source=scripts/loudness.sh
source "$ROOT/scripts/loudness.sh"

SR=44100
SOX=(sox -R -V1)
# Vorbis quality: the loops carry a melody, the rest only needs to be clear.
MUSIC_QUALITY=3
CUE_QUALITY=1
VOICE_QUALITY=1

COMMON=zel.sounds
EN=zel.sounds.en
RU=zel.sounds.ru

# ---------------------------------------------------------------- helpers --

tmp() { mktemp -p "$WORK" XXXXXXXX.wav; }

# syn OUT SYNTH-ARGS... [EFFECTS...]: a mono 44100 Hz sound from nothing.
# Sweeps: sox 14.4 turns a falling exponential sweep ("/") of a sawtooth or
# triangle into a flat line, so those waves sweep linearly (":").
syn() {
  local out=$1
  shift
  "${SOX[@]}" -r $SR -c 1 -n "$out" synth "$@"
}

# fit_samples IN OUT SAMPLES [EFFECTS...]: pad with silence or cut to exactly
# that length; fit IN OUT SECONDS [EFFECTS...] likewise in seconds.
fit_samples() {
  local in=$1 out=$2 samples=$3 have
  have=$(soxi -s "$in")
  shift 3
  if ((have >= samples)); then
    "${SOX[@]}" "$in" "$out" trim 0 "${samples}s" "$@"
  else
    "${SOX[@]}" "$in" "$out" pad 0 "$((samples - have))s" "$@"
  fi
}

fit() {
  local in=$1 out=$2 samples
  samples=$(awk -v s="$3" -v r=$SR 'BEGIN { printf "%d", s * r + 0.5 }')
  shift 3
  fit_samples "$in" "$out" "$samples" "$@"
}

# combine OUT -v VOLUME FILE [-v VOLUME FILE]...: one input, or all of them
# mixed (sox -m wants at least two).
combine() {
  local out=$1
  shift
  if (($# == 3)); then
    "${SOX[@]}" "$@" "$out"
  else
    "${SOX[@]}" -m "$@" "$out"
  fi
}

# mix OUT SECONDS FILE@OFFSET[@VOLUME]...: lay sounds on one timeline and
# normalise. sox clips when mixed volumes add up to more than 1, so they
# are scaled down to a sum of 1 first; their ratios are what counts.
mix() {
  local out=$1 total=$2 spec f off vol t sum args=()
  shift 2
  sum=$(for spec in "$@"; do IFS=@ read -r f off vol <<<"$spec"; echo "${vol:-1}"; done | awk '{ s += $1 } END { print s }')
  for spec in "$@"; do
    IFS=@ read -r f off vol <<<"$spec"
    t=$(tmp)
    "${SOX[@]}" "$f" "$t" pad "$off"
    args+=(-v "$(awk -v v="${vol:-1}" -v s="$sum" 'BEGIN { printf "%.5f", v / s }')" "$t")
  done
  t=$(tmp)
  combine "$t" "${args[@]}"
  fit "$t" "$out" "$total" gain -n -2
}

# concat OUT FILE...: one after another (in batches: sox opens every input).
concat() {
  local out=$1 parts=() chunk t
  shift
  while (($#)); do
    chunk=("${@:1:200}")
    shift ${#chunk[@]}
    t=$(tmp)
    "${SOX[@]}" "${chunk[@]}" "$t"
    parts+=("$t")
  done
  "${SOX[@]}" "${parts[@]}" "$out"
}

# sweepnoise OUT SECONDS FROM-HZ TO-HZ: a band of noise whose centre glides
# from one frequency to another (a whoosh): low noise modulated onto a sine
# sweep, which moves the whole band smoothly with it.
sweepnoise() {
  local base
  base=$(tmp)
  syn "$base" "$2" whitenoise lowpass 450 lowpass 450
  "${SOX[@]}" "$base" "$1" synth "$2" sine amod "$3/$4" highpass 250 gain -n -3
}

# scatter SEED COUNT: COUNT lines of two numbers in [0, 1), the same on every
# machine (Park-Miller generator; its products stay exact in awk's doubles).
scatter() {
  awk -v x="$1" -v k="$2" 'function r() { x = (x * 16807) % 2147483647; return x / 2147483647 }
    BEGIN { r(); for (i = 0; i < k; i++) { a = r(); printf "%.6f %.6f\n", a, r() } }'
}

# Note names (C4 = middle C, F#5, Bb3) to Hz.
hz() {
  awk -v n="$1" 'BEGIN {
    pc["C"] = 0; pc["D"] = 2; pc["E"] = 4; pc["F"] = 5; pc["G"] = 7; pc["A"] = 9; pc["B"] = 11
    m = pc[substr(n, 1, 1)]; rest = substr(n, 2)
    if (substr(rest, 1, 1) == "#") { m++; rest = substr(rest, 2) }
    else if (substr(rest, 1, 1) == "b") { m--; rest = substr(rest, 2) }
    m += 12 * (rest + 1)
    printf "%.3f", 440 * 2 ^ ((m - 69) / 12)
  }'
}

# ----------------------------------------------------------------- music --
# A track is a list of NOTE:BEATS tokens ("r" is a rest; chords join notes
# with "+"). Every note is rendered into a slot of exactly its length in
# samples, computed from the beat grid, so all tracks line up to the sample
# and the loop has exactly the wanted length.

# plucked NOTE LENGTH OUT BELL LOWPASS-HZ FADE-OUT: a plucked string with a
# sine an octave up (BELL its weight) dying away under it.
plucked() {
  local f a b
  f=$(hz "$1")
  a=$(tmp)
  b=$(tmp)
  syn "$a" "$2" pluck "$f"
  syn "$b" "$2" sine "$(awk -v f="$f" 'BEGIN { print 2 * f }')" fade l 0.002 "$2" "$2"
  "${SOX[@]}" -m -v 0.65 "$a" -v "$4" "$b" "$3" lowpass "$5" fade h 0.003 "$2" "$6"
}

# Instruments: inst_NAME NOTE SAMPLES OUT.
inst_harp() { plucked "$1" "$2s" "$3" 0.15 4000 0.02; }

inst_mallet() { # marimba-like: sine with its fourth partial, fast decay
  local f
  f=$(hz "$1")
  "${SOX[@]}" -r $SR -c 2 -n -c 1 "$3" synth "$2s" sine "$f" sine "$(awk -v f="$f" 'BEGIN { print 4 * f }')" \
    remix 1v0.85,2v0.12 fade l 0.002 "$2s" "$(($2 - 200))s"
}

inst_bass() { # round triangle bass
  local f
  f=$(hz "$1")
  syn "$3" "$2s" triangle "$f" lowpass 900 fade h 0.006 "$2s" "$(($2 * 6 / 10))s"
}

inst_pad() { # soft chord, swelling in and out
  local notes fs=() x
  IFS=+ read -ra notes <<<"$1"
  for x in "${notes[@]}"; do fs+=(triangle "$(hz "$x")"); done
  "${SOX[@]}" -r $SR -c ${#notes[@]} -n -c 1 "$3" synth "$2s" "${fs[@]}" \
    remix "1-${#notes[@]}" lowpass 1500 tremolo 4.5 20 fade q 0.25 "$2s" 0.35
}

# Drum hits, made once.
make_drums() {
  syn "$WORK/kick.wav" 0.22 sine 150/42 fade q 0.002 0.22 0.18
  local a b
  a=$(tmp)
  b=$(tmp)
  syn "$a" 0.16 whitenoise band 1900 1400 fade q 0.001 0.16 0.15
  syn "$b" 0.08 sine 230/160 fade q 0.001 0.08 0.07
  "${SOX[@]}" -m -v 0.6 "$a" -v 0.4 "$b" "$WORK/snare.wav"
  syn "$WORK/hat.wav" 0.05 whitenoise gain -6 highpass 7000 lowpass 10000 fade q 0.002 0.05 0.045
  syn "$WORK/shaker.wav" 0.07 whitenoise bandpass 5500 1.5q fade h 0.02 0.07 0.05
}

inst_drums() { # NOTE is k, s, h, sh or several joined with "+"; volumes add up to less than 1
  local hits parts=() x t
  IFS=+ read -ra hits <<<"$1"
  for x in "${hits[@]}"; do
    case $x in
      k) parts+=(-v 0.6 "$WORK/kick.wav") ;;
      s) parts+=(-v 0.3 "$WORK/snare.wav") ;;
      h) parts+=(-v 0.12 "$WORK/hat.wav") ;;
      sh) parts+=(-v 0.1 "$WORK/shaker.wav") ;;
    esac
  done
  t=$(tmp)
  combine "$t" "${parts[@]}"
  fit_samples "$t" "$3" "$2"
}

# render_track INSTRUMENT SAMPLES-PER-BEAT "TOKENS" OUT
render_track() {
  local inst=$1 spb=$2 spec=$3 out=$4 len note f list=()
  while read -r len note; do
    f="$WORK/cache/${inst}_${note//[^A-Za-z0-9#+]/_}_$len.wav"
    if [[ ! -f $f ]]; then
      if [[ $note == r ]]; then
        syn "$f" "${len}s" sine 0 gain -200
      else
        "inst_$inst" "$note" "$len" "$f"
      fi
    fi
    list+=("$f")
  done < <(awk -v spb="$spb" '{
      for (i = 1; i <= NF; i++) {
        split($i, a, ":"); s = int(pos * spb + 0.5); pos += a[2]; e = int(pos * spb + 0.5)
        print e - s, a[1]
      }
    }' <<<"$spec")
  concat "$out" "${list[@]}"
}

# Chord symbols to bass lines and pad chords (one chord per bar of 4 beats).
chord_notes() { # CHORD OCTAVE -> root third fifth as note names
  awk -v c="$1" -v o="$2" 'BEGIN {
    split("C C# D D# E F F# G G# A A# B", names, " ")
    for (i = 1; i <= 12; i++) idx[names[i]] = i - 1
    minor = (c ~ /m$/); r = c; sub(/m$/, "", r)
    root = idx[r]; third = root + (minor ? 3 : 4); fifth = root + 7
    printf "%s%d %s%d %s%d\n", names[root % 12 + 1], o + int(root / 12), names[third % 12 + 1], o + int(third / 12), names[fifth % 12 + 1], o + int(fifth / 12)
  }'
}

# bass_line PATTERN CHORDS...: "halves" (root, fifth) or "walk" (root, fifth, octave, fifth).
bass_line() {
  local pattern=$1 c r t f up
  shift
  for c in "$@"; do
    read -r r t f <<<"$(chord_notes "$c" 2)"
    up=${r%?}$((${r: -1} + 1))
    if [[ $pattern == halves ]]; then
      printf '%s:2 %s:2 ' "$r" "$f"
    else
      printf '%s:1 %s:1 %s:1 %s:1 ' "$r" "$f" "$up" "$f"
    fi
  done
}

pad_line() {
  local c r t f
  for c in "$@"; do
    read -r r t f <<<"$(chord_notes "$c" 4)"
    printf '%s+%s+%s:4 ' "$r" "$t" "$f"
  done
}

repeat() { # COUNT TEXT
  local i
  for ((i = 0; i < $1; i++)); do printf '%s ' "$2"; done
}

# make_loop OUT SECONDS BEATS LEAD-INSTRUMENT MELODY BASS PAD DRUMS
# Mixes the four tracks, then adds a little room: the reverb runs over two
# copies of the loop and the second copy is kept, so the tail of the loop's
# end already sounds under its start and the seam is inaudible.
make_loop() {
  local out=$1 secs=$2 beats=$3 lead=$4 melody=$5 bass=$6 pad=$7 drums=$8
  local spb total m b p d mixed twice wet
  spb=$(awk -v s="$secs" -v k="$beats" -v r=$SR 'BEGIN { printf "%.6f", s * r / k }')
  total=$(awk -v s="$secs" -v r=$SR 'BEGIN { printf "%d", s * r + 0.5 }')
  m=$(tmp)
  b=$(tmp)
  p=$(tmp)
  d=$(tmp)
  render_track "$lead" "$spb" "$melody" "$m"
  render_track bass "$spb" "$bass" "$b"
  render_track pad "$spb" "$pad" "$p"
  render_track drums "$spb" "$drums" "$d"
  for x in "$m" "$b" "$p" "$d"; do
    [[ $(soxi -s "$x") == "$total" ]] || { echo "track $x is $(soxi -s "$x") samples, not $total" >&2; exit 1; }
  done
  mixed=$(tmp)
  twice=$(tmp)
  wet=$(tmp)
  "${SOX[@]}" -m -v 0.32 "$m" -v 0.28 "$b" -v 0.10 "$p" -v 0.30 "$d" "$mixed"
  "${SOX[@]}" "$mixed" "$mixed" "$twice"
  "${SOX[@]}" "$twice" "$wet" reverb 35 50 60 100 0 -9
  "${SOX[@]}" "$wet" "$out" trim "${total}s" "${total}s" gain -n -2
}

make_music() {
  make_drums

  # Menu music: a gentle C major tune, 24 bars of 4/4 at about 115 beats a
  # minute (96 beats in 50.10 s), A B A form ending on the tonic.
  local a_part main_melody main_chords game_melody game_chords
  a_part="E5:1 G5:1 E5:1 C5:1  D5:1 G5:1 B4:2  C5:1 E5:1 A5:1 G5:1  F5:1 E5:1 C5:2
          E5:0.5 F5:0.5 G5:1 E5:1 G5:1  A5:1 G5:1 F5:1 A5:1  G5:1 F5:1 D5:1 B4:1"
  main_melody="$a_part C5:2 r:1 G4:1
    A4:1 C5:1 F5:1 A5:1  G5:1.5 E5:0.5 C5:2  D5:1 F5:1 A5:1 F5:1  G5:2 D5:1 B4:1
    E5:1 G5:1 B5:1 G5:1  A5:1.5 G5:0.5 E5:1 C5:1  F5:1 E5:1 D5:1 A4:1  B4:1 D5:1 G5:1 r:1
    $a_part C5:2 E5:1 G5:1"
  main_chords=(C G Am F C F G C  F C Dm G Em Am Dm G  C G Am F C F G C)
  make_loop "$WORK/MainBG.wav" 50.10 96 harp "$main_melody" \
    "$(bass_line halves "${main_chords[@]}")" "$(pad_line "${main_chords[@]}")" \
    "$(repeat 24 'k+sh:0.5 sh:0.5 s+sh:0.5 sh:0.5 k+sh:0.5 sh:0.5 s+sh:0.5 sh:0.5')"

  # Activity music: a bouncy G major tune, 16 bars at 120 beats a minute
  # (64 beats in 32.00 s).
  game_melody="D5:.5 G5:.5 B5:.5 G5:.5 D5:1 G5:1  E5:.5 G5:.5 C6:.5 G5:.5 E5:1 C5:1
    F#5:.5 A5:.5 D6:.5 A5:.5 F#5:.5 E5:.5 D5:1  G5:1 B5:1 G5:2
    B5:.5 A5:.5 G5:.5 F#5:.5 E5:1 B4:1  C5:.5 E5:.5 G5:.5 E5:.5 C6:2
    A5:.5 B5:.5 A5:.5 F#5:.5 D5:1 F#5:1  A5:2 r:1 D5:1
    G5:.5 G5:.5 B5:1 D6:1 B5:1  C6:.5 B5:.5 A5:.5 G5:.5 E5:2
    D5:.5 F#5:.5 A5:.5 D6:.5 C6:1 A5:1  B5:1 G5:1 E5:2
    E5:.5 F#5:.5 G5:.5 A5:.5 C6:1 A5:1  B5:.5 A5:.5 G5:.5 F#5:.5 A5:2
    G5:1 D5:1 B4:1 D5:1  G5:2 r:2"
  game_chords=(G C D G Em C D D G C D Em C D G G)
  make_loop "$WORK/GameBG.wav" 32.00 64 mallet "$game_melody" \
    "$(bass_line walk "${game_chords[@]}")" "$(pad_line "${game_chords[@]}")" \
    "$(repeat 16 'k+h:0.5 h:0.5 s+h:0.5 k+h:0.5 k+h:0.5 h:0.5 s+h:0.5 h:0.5')"
}

# ------------------------------------------------------------------ cues --

# bell NOTE SECONDS OUT: a short bright bell for jingles.
bell() { plucked "$1" "$2" "$3" 0.3 8000 "$(awk -v d="$2" 'BEGIN { print d * 0.6 }')"; }

# brass NOTE SECONDS OUT: a bright, slightly buzzy horn for the fanfares.
brass() {
  local f
  f=$(hz "$1")
  "${SOX[@]}" -r $SR -c 2 -n -c 1 "$3" synth "$2" sawtooth "$f" square "$f" \
    remix 1v0.6,2v0.25 lowpass 2600 fade h 0.03 "$2" 0.08
}

make_cues() {
  local a b c d e f g i off

  # Click: a short wooden "tock".
  a=$(tmp)
  "${SOX[@]}" -r $SR -c 2 -n -c 1 "$a" synth 0.06 sine 1400/700 sine 2900/1800 remix 1v0.8,2v0.3 fade q 0.001 0.06 0.055
  mix "$WORK/Click.wav" 0.76 "$a@0"

  # Swipe: a whoosh of noise gliding up, swelling and dying away.
  a=$(tmp)
  sweepnoise "$a" 0.68 450 3000
  c=$(tmp)
  "${SOX[@]}" "$a" "$c" fade q 0.25 0.68 0.35
  mix "$WORK/Swipes.wav" 0.76 "$c@0.02"

  # Colour: a two-note sparkle.
  a=$(tmp)
  b=$(tmp)
  bell E6 0.4 "$a"
  bell B6 0.45 "$b"
  mix "$WORK/Colors.wav" 0.55 "$a@0" "$b@0.08"

  # Thrown stone: a whoosh through the air, a thud, pebbles rattling down.
  a=$(tmp)
  sweepnoise "$a" 1.15 250 1400
  b=$(tmp)
  "${SOX[@]}" "$a" "$b" fade p 0.9 1.15 0.1
  c=$(tmp)
  syn "$c" 0.45 sine 120/38 fade q 0.002 0.45 0.4
  d=$(tmp)
  syn "$d" 0.25 brownnoise lowpass 500 fade q 0.002 0.25 0.22
  local pebbles=()
  while read -r off f; do
    e=$(tmp)
    syn "$e" 0.035 pinknoise band "$f" 900 fade q 0.001 0.035 0.03
    pebbles+=("$e@$off@0.5")
  done < <(scatter 11 14 | awk '{ t += 0.04 + $1 * 0.09 * (1 + NR / 5); printf "%.3f %d\n", 1.3 + t, 1500 + $2 * 2500 }')
  mix "$WORK/Stoun.wav" 3.27 "$b@0@0.8" "$c@1.15@1" "$d@1.15@0.8" "${pebbles[@]}"

  # Toad: three "rib-bit" croaks: a buzzy pulse train through a throaty
  # formant.
  croak() { # SECONDS PITCH OUT
    local raw
    raw=$(tmp)
    "${SOX[@]}" -r $SR -c 1 -n "$raw" synth "$1" square 26 synth "$1" sawtooth amod "$2"
    "${SOX[@]}" "$raw" "$3" band 520 350 band 1100 700 gain -n -2 fade h 0.01 "$1" 0.04
  }
  a=$(tmp)
  b=$(tmp)
  croak 0.14 150 "$a"
  croak 0.30 120 "$b"
  mix "$WORK/toadSound.wav" 4.05 "$a@0.1" "$b@0.32" "$a@1.45" "$b@1.67" "$a@2.8" "$b@3.02"

  # Sheep: "baa-a-a": a bleating buzz with fast vibrato through an "a" vowel.
  a=$(tmp)
  syn "$a" 1.25 sawtooth 310:350 gain -10 bend 0.45,-250,0.75
  b=$(tmp)
  "${SOX[@]}" "$a" "$b" tremolo 11 70 band 800 400 band 1250 700 gain -n -2 fade h 0.06 1.25 0.45
  mix "$WORK/sheepSound.wav" 1.54 "$b@0.05"

  # Bird: a phrase of chirps, two tweets and a trill.
  chirp() { # SECONDS FROM TO OUT
    syn "$4" "$1" sine "$2/$3" tremolo 45 40 fade q 0.01 "$1" "$(awk -v d="$1" 'BEGIN { print d * 0.6 }')"
  }
  a=$(tmp)
  b=$(tmp)
  c=$(tmp)
  chirp 0.09 2600 4200 "$a"
  chirp 0.12 4400 2900 "$b"
  chirp 0.05 3400 3900 "$c"
  local birds=("$a@0.05" "$b@0.16" "$a@0.55" "$b@0.66")
  for ((i = 0; i < 9; i++)); do birds+=("$c@$(awk -v i=$i 'BEGIN { printf "%.3f", 1.1 + i * 0.075 }')@0.8"); done
  birds+=("$a@1.9" "$b@2.02")
  mix "$WORK/birdSound.wav" 2.53 "${birds[@]}"

  # Water: a fountain's murmur with bubbles rising through it.
  a=$(tmp)
  syn "$a" 4.05 brownnoise highpass 150 lowpass 2200 tremolo 0.7 35 fade q 0.4 4.05 0.8
  b=$(tmp)
  syn "$b" 4.05 pinknoise highpass 500 lowpass 6000 tremolo 3.1 50 fade q 0.4 4.05 0.8
  local water=("$a@0@0.45" "$b@0@0.2")
  while read -r off f; do
    b=$(tmp)
    syn "$b" 0.045 sine "$f/$((f * 5 / 2))" fade q 0.003 0.045 0.03
    water+=("$b@$off@0.45")
  done < <(scatter 5 30 | awk '{ printf "%.3f %d\n", 0.2 + $1 * 3.3, 350 + $2 * 600 }')
  mix "$WORK/waterSound.wav" 4.05 "${water[@]}"

  # Right answer: a rising major arpeggio on bells.
  a=$(tmp)
  b=$(tmp)
  c=$(tmp)
  d=$(tmp)
  bell C6 0.5 "$a"
  bell E6 0.5 "$b"
  bell G6 0.5 "$c"
  bell C7 1.0 "$d"
  mix "$WORK/TrueAnsw.wav" 1.28 "$a@0" "$b@0.09" "$c@0.18" "$d@0.29"

  # Wrong answer: a soft falling "uh-oh".
  a=$(tmp)
  b=$(tmp)
  "${SOX[@]}" -r $SR -c 1 -n "$a" synth 0.26 triangle "$(hz E4)" lowpass 1800 fade h 0.02 0.26 0.06
  "${SOX[@]}" -r $SR -c 1 -n "$b" synth 0.55 triangle "$(hz C4):$(hz A3)" lowpass 1800 tremolo 6 30 fade h 0.02 0.55 0.25
  mix "$WORK/WrongAnsw.wav" 1.02 "$a@0.02" "$b@0.3"

  # Win: a fanfare up to a held chord with a drum roll and a cymbal.
  local win=() t0=0.05 note len
  for note in G4 C5 E5; do
    a=$(tmp)
    brass "$note" 0.16 "$a"
    win+=("$a@$t0@0.8")
    t0=$(awk -v t="$t0" 'BEGIN { print t + 0.15 }')
  done
  a=$(tmp)
  brass G5 0.5 "$a"
  win+=("$a@$t0@0.8")
  b=$(tmp)
  brass E5 0.16 "$b"
  win+=("$b@0.95@0.8")
  c=$(tmp)
  brass G5 0.6 "$c"
  win+=("$c@1.1@0.8")
  for note in C5 E5 G5 C6; do
    d=$(tmp)
    brass "$note" 2.5 "$d"
    e=$(tmp)
    "${SOX[@]}" "$d" "$e" tremolo 5 15 fade h 0 2.5 1.4
    win+=("$e@1.8@0.5")
  done
  f=$(tmp)
  syn "$f" 1.7 whitenoise bandpass 1900 1q lowpass 6000 tremolo 24 90 fade q 0.1 1.7 0.3
  win+=("$f@0.1@0.12")
  g=$(tmp)
  syn "$g" 1.6 whitenoise gain -6 highpass 4000 lowpass 12000 fade l 0.002 1.6 1.55
  win+=("$g@1.8@0.12" "$WORK/kick.wav@1.8@0.9")
  for ((i = 0; i < 6; i++)); do
    a=$(tmp)
    bell "$(echo C7 G6 E7 C7 G7 E7 | cut -d' ' -f$((i + 1)))" 0.4 "$a"
    win+=("$a@$(awk -v i=$i 'BEGIN { printf "%.2f", 2.0 + i * 0.18 }')@0.3")
  done
  mix "$WORK/YouWin.wav" 4.52 "${win[@]}"

  # Lose: a sad trombone, "wah wah wah waaah".
  local lose=()
  t0=0.05
  for note in G3:0.45 F#3:0.45 F3:0.45 E3:1.9; do
    len=${note#*:}
    a=$(tmp)
    b=$(tmp)
    f=$(hz "${note%:*}")
    syn "$a" "$len" sawtooth "$f:$(awk -v f="$f" 'BEGIN { print f * 0.985 }')"
    if [[ $len == 1.9 ]]; then # the last note wobbles and sags
      "${SOX[@]}" "$a" "$b" gain -10 bend 0.3,40,0.2 0,-80,0.2 0,80,0.2 0,-80,0.2 0,80,0.2 0,-120,0.5 \
        lowpass 1300 band 600 900 tremolo 5 20 gain -n -3 fade h 0.06 "$len" 0.5
    else
      "${SOX[@]}" "$a" "$b" gain -6 lowpass 1300 band 600 900 gain -n -3 fade h 0.06 "$len" 0.18
    fi
    lose+=("$b@$t0")
    t0=$(awk -v t="$t0" -v l="$len" 'BEGIN { print t + l + 0.05 }')
  done
  mix "$WORK/YouLose.wav" 3.53 "${lose[@]}"
}

# ---------------------------------------------------------------- voices --
# A friendly voice: espeak-ng's female variant, a little higher than its
# default and much slower (single words slower still, so a child hears each
# sound), softened and given a touch of room. Each recording is padded (or,
# rarely, tightened) to a length within its row's range.

EN_WORD=(-v en-us+f5 -p 60 -s 105)
EN_PHRASE=(-v en-us+f5 -p 60 -s 125)
RU_WORD=(-v ru+f5 -p 60 -s 100)
RU_PHRASE=(-v ru+f5 -p 60 -s 115)

# voice OUT MIN MAX TEXT ESPEAK-ARGS...
voice() {
  local out=$1 min=$2 max=$3 text=$4 raw speech len target tempo
  shift 4
  raw=$(tmp)
  speech=$(tmp)
  espeak-ng "$@" -a 100 -w "$raw" "$text"
  "${SOX[@]}" "$raw" -r $SR -c 1 "$speech" gain -4 rate -v \
    silence 1 0.01 -50d reverse silence 1 0.01 -50d reverse \
    highpass 100 treble -3 6000 reverb 10 60 25 100 0 -10 \
    silence 1 0.01 -55d reverse silence 1 0.01 -55d reverse \
    fade q 0.01 reverse fade q 0.08 reverse
  len=$(soxi -D "$speech")
  # Room for a short lead-in and a breath after the words.
  read -r target tempo < <(awk -v l="$len" -v lo="$min" -v hi="$max" 'BEGIN {
    t = l + 0.45; if (t < lo) t = lo
    if (t > hi) { printf "%.3f %.4f\n", hi, (l + 0.35) / hi } else printf "%.3f 1\n", t }')
  if [[ $tempo != 1 ]]; then
    local tight
    tight=$(tmp)
    "${SOX[@]}" "$speech" "$tight" tempo -s "$tempo"
    speech=$tight
  fi
  local padded
  padded=$(tmp)
  "${SOX[@]}" "$speech" "$padded" pad 0.15 gain -n -2
  fit "$padded" "$out" "$target"
}

EN_DIGITS=(Zero One Two Three Four Five Six Seven Eight Nine)
RU_DIGITS=(ноль один два три четыре пять шесть семь восемь девять)
# The animal of each number, the same in the gallery and in the counting game
# (and in the language files): its name, and in Russian the counted plural.
EN_ANIMALS=("" Kitten Puppy Bunny Hedgehog Duckling Frog Sheep Penguin Butterfly)
RU_ANIMALS=("" Котёнок Щенок Зайчик Ёжик Утёнок Лягушка Овечка Пингвин Бабочка)
RU_COUNTED=("" котят щенков зайчиков ёжиков утят лягушек овечек пингвинов бабочек)

make_voices() {
  local i
  for i in {0..9}; do
    voice "$WORK/$EN.num$i.wav" 1.2 1.7 "${EN_DIGITS[i]}!" "${EN_WORD[@]}"
    voice "$WORK/$RU.RUnum$i.wav" 1.2 2.6 "${RU_DIGITS[i]}!" "${RU_WORD[@]}"
  done
  # The tenth tracing page is the zero; its prompt is a little shorter.
  voice "$WORK/$RU.RUdraw0.wav" 2.9 3.1 "Нарисуй цифру ${RU_DIGITS[0]}!" "${RU_PHRASE[@]}"
  for i in {1..9}; do
    voice "$WORK/$RU.RUdraw$i.wav" 3.0 4.1 "Нарисуй цифру ${RU_DIGITS[i]}!" "${RU_PHRASE[@]}"
    voice "$WORK/$EN.anim$i.wav" 1.5 2.0 "${EN_ANIMALS[i]}!" "${EN_WORD[@]}"
    voice "$WORK/$RU.RUanim$i.wav" 2.0 2.4 "${RU_ANIMALS[i]}!" "${RU_WORD[@]}"
    voice "$WORK/$RU.RUcount$i.wav" 2.3 2.7 "Сколько здесь ${RU_COUNTED[i]}?" "${RU_PHRASE[@]}"
  done
  voice "$WORK/$EN.Welldone.wav" 3.5 3.5 "Well done! Great job!" "${EN_PHRASE[@]}"
  voice "$WORK/$EN.Perfect.wav" 3.5 3.5 "Perfect! That's right!" "${EN_PHRASE[@]}"
  voice "$WORK/$EN.Excellent.wav" 3.5 3.5 "Excellent! You are so clever!" "${EN_PHRASE[@]}"
  voice "$WORK/$RU.RUWelldone.wav" 3.3 3.3 "Молодец! Так держать!" "${RU_PHRASE[@]}"
  voice "$WORK/$RU.RUPerfect.wav" 3.3 3.3 "Отлично! Всё правильно!" "${RU_PHRASE[@]}"
  voice "$WORK/$RU.RUExcellent.wav" 4.4 4.4 "Превосходно! Ты настоящий умница!" "${RU_PHRASE[@]}"
}

# ------------------------------------------------------------ shelf cue --
# The shelf's tile click: a soft wooden knock, exactly 25,344 samples long.
make_shelf_cues() {
  local a b
  a=$(tmp)
  "${SOX[@]}" -r $SR -c 2 -n -c 1 "$a" synth 0.05 sine 900/500 sine 2300/1500 remix 1v0.8,2v0.25 fade q 0.001 0.05 0.045
  b=$(tmp)
  "${SOX[@]}" "$a" "$b" pad 0.004 gain -n -3
  fit_samples "$b" "$WORK/TileClick.wav" 25344
}

# ---------------------------------------------------------------- output --

# encode WAV CLASS QUALITY: the recording brought to its group's loudness by a plain gain,
# which keeps its length and shape, and encoded. The encoder at low quality shifts the
# loudness of a bright sound by up to half a unit, so the gain is set again from what the
# encoded file measures. Fails rather than let a peak come near clipping.
encode() {
  local wav=$1 class=$2 quality=$3 target lufs peak gain=0 pass
  target=$(group_target "$(sound_group "$class")")
  for pass in wav ogg; do
    if [[ $pass == wav ]]; then
      read -r lufs peak < <(loudness "$wav")
    else
      read -r lufs peak < <(loudness "$OUT/$class.ogg")
    fi
    gain=$(awk -v g="$gain" -v t="$target" -v l="$lufs" 'BEGIN { printf "%.2f", g + t - l }')
    if awk -v p="$peak" -v t="$target" -v l="$lufs" 'BEGIN { exit !(p + t - l > -1.5) }'; then
      echo "$class: at $target LUFS its true peak would be above -1.5 dBTP" >&2
      exit 1
    fi
    "${SOX[@]}" "$wav" "$WORK/levelled.wav" gain "$gain"
    "${SOX[@]}" "$WORK/levelled.wav" -r $SR -c 1 -C "$quality" "$OUT/$class.ogg"
  done
}

make_music
make_cues
make_voices
make_shelf_cues

COMMON_CLASSES=(MainBG GameBG Click Swipes Colors Stoun toadSound sheepSound birdSound waterSound
  TrueAnsw WrongAnsw YouWin YouLose)
classes=()
for c in "${COMMON_CLASSES[@]}"; do
  case $c in
    MainBG | GameBG) q=$MUSIC_QUALITY ;;
    *) q=$CUE_QUALITY ;;
  esac
  encode "$WORK/$c.wav" "$COMMON.$c" "$q"
  classes+=("$COMMON.$c")
done
for c in num{0..9} anim{1..9} Welldone Perfect Excellent; do
  encode "$WORK/$EN.$c.wav" "$EN.$c" "$VOICE_QUALITY"
  classes+=("$EN.$c")
done
for c in RUnum{0..9} RUanim{1..9} RUWelldone RUPerfect RUExcellent RUcount{1..9} RUdraw{0..9}; do
  encode "$WORK/$RU.$c.wav" "$RU.$c" "$VOICE_QUALITY"
  classes+=("$RU.$c")
done
encode "$WORK/TileClick.wav" org.tuv.utils.morebtn.IconTile__sound "$CUE_QUALITY"
classes+=(org.tuv.utils.morebtn.IconTile__sound)

{
  printf 'class\tfile\tseconds\n'
  for c in "${classes[@]}"; do
    printf '%s\t%s\t%.3f\n' "$c" "$c.ogg" "$(soxi -D "$OUT/$c.ogg")"
  done
} >"$OUT/manifest.tsv"

echo "wrote ${#classes[@]} sounds to $OUT"
