#!/usr/bin/env bash
# Synthesises every sound effect and both music loops into assets/sounds/ (MP3, committed).
# Needs sox and lame (Debian: sox, lame). Deterministic: no noise generator is used without a
# fixed seed (sox -R), so a rerun gives the same sounds.
#
#   tools/assets/make_sounds.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/assets/sounds"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
RATE=44100
SOX="sox -R -q"

# note FILE SEMITONES_FROM_A4 SECONDS [TYPE] [GAIN_DB]: one decaying note.
note() {
    local f=$1 n=$2 d=$3 t=${4:-pluck} g=${5:-0}
    $SOX -n -r $RATE -c 1 "$f" synth "$d" "$t" "%$n" fade q 0.004 "$d" "$(echo "$d * 0.85" | bc -l)" gain "$g"
}
# bell FILE SEMITONES SECONDS [GAIN]: sine with a quiet octave partial, long exponential-ish tail.
bell() {
    local f=$1 n=$2 d=$3 g=${4:-0}
    $SOX -n -r $RATE -c 1 "$f" synth "$d" sine "%$n" sine "%$((n + 12))" remix - \
        fade q 0.003 "$d" "$(echo "$d * 0.95" | bc -l)" gain "$g"
}
# at FILE SECONDS: the file delayed by SECONDS (for mixing).
at() { echo "|$SOX $1 -p pad $2"; }
# mix OUT IN...: sums the inputs, each lowered so the sum cannot clip (levels are normalised later).
mix() {
    local o=$1; shift
    local args=()
    for i in "$@"; do args+=(-v 0.4 "$i"); done
    if [ $# -eq 1 ]; then $SOX "$1" "$o"; else $SOX -m "${args[@]}" "$o"; fi
}
# finish NAME WAV PEAK_DB: normalise, then encode mono MP3 into assets/sounds.
finish() {
    local name=$1 wav=$2 peak=${3:--3}
    $SOX "$wav" "$tmp/n.wav" gain -n "$peak"
    lame --quiet -m m -b 96 --noreplaygain "$tmp/n.wav" "$out/$name"
}

# ---- effects ----------------------------------------------------------------------------------
# 5 button: a soft short tick.
$SOX -n -r $RATE -c 1 "$tmp/a.wav" synth 0.035 sine 1800 fade q 0.001 0.035 0.03
finish button.mp3 "$tmp/a.wav" -9
# 10 alternative: a lighter, higher pencil tick.
$SOX -n -r $RATE -c 1 "$tmp/a.wav" synth 0.025 sine 2600 fade q 0.001 0.025 0.022
finish alternative.mp3 "$tmp/a.wav" -12
# 15 clock: a wooden tick.
$SOX -n -r $RATE -c 1 "$tmp/a.wav" synth 0.05 pluck 1400 fade q 0.001 0.05 0.045 lowpass 3000
finish clock.mp3 "$tmp/a.wav" -8
# 0 btn_enter: two rising plucks.
note "$tmp/a.wav" 3 0.3; note "$tmp/b.wav" 10 0.35
mix "$tmp/m.wav" "$tmp/a.wav" "$(at "$tmp/b.wav" 0.07)"
finish btn_enter.mp3 "$tmp/m.wav" -4
# 8 back: the same falling.
note "$tmp/a.wav" 10 0.3; note "$tmp/b.wav" 3 0.35
mix "$tmp/m.wav" "$tmp/a.wav" "$(at "$tmp/b.wav" 0.07)"
finish back.mp3 "$tmp/m.wav" -5
# 1 setting: a short pluck with a small turn.
note "$tmp/a.wav" 12 0.18; note "$tmp/b.wav" 7 0.2
mix "$tmp/m.wav" "$tmp/a.wav" "$(at "$tmp/b.wav" 0.05)"
finish setting.mp3 "$tmp/m.wav" -6
# 2 tips: a bright bell.
bell "$tmp/a.wav" 15 0.6
finish tips.mp3 "$tmp/a.wav" -5
# 3 shop: a two-note coin.
bell "$tmp/a.wav" 14 0.12; bell "$tmp/b.wav" 19 0.45
mix "$tmp/m.wav" "$tmp/a.wav" "$(at "$tmp/b.wav" 0.08)"
finish shop.mp3 "$tmp/m.wav" -5
# 4 solver: three quick square blips, filtered soft.
for i in 0 1 2; do
    $SOX -n -r $RATE -c 1 "$tmp/s$i.wav" synth 0.06 square "%$((i * 5 + 3))" fade q 0.002 0.06 0.02 lowpass 2500 gain -6
done
mix "$tmp/m.wav" "$tmp/s0.wav" "$(at "$tmp/s1.wav" 0.07)" "$(at "$tmp/s2.wav" 0.14)"
finish solver.mp3 "$tmp/m.wav" -6
# 6 page_move: a soft whoosh.
$SOX -n -r $RATE -c 1 "$tmp/a.wav" synth 0.32 pinknoise fade q 0.12 0.32 0.18 bandpass 1200 0.8 gain -3
finish page_move.mp3 "$tmp/a.wav" -8
# 7 unlock: a rising arpeggio.
note "$tmp/a.wav" 3 0.5; note "$tmp/b.wav" 7 0.5; note "$tmp/c.wav" 10 0.5; bell "$tmp/d.wav" 15 0.7 -4
mix "$tmp/m.wav" "$tmp/a.wav" "$(at "$tmp/b.wav" 0.08)" "$(at "$tmp/c.wav" 0.16)" "$(at "$tmp/d.wav" 0.24)"
finish unlock.mp3 "$tmp/m.wav" -4
# 9 base_switch: a click-clack.
$SOX -n -r $RATE -c 1 "$tmp/a.wav" synth 0.03 pluck 900 fade q 0.001 0.03 0.028
$SOX -n -r $RATE -c 1 "$tmp/b.wav" synth 0.03 pluck 1300 fade q 0.001 0.03 0.028
mix "$tmp/m.wav" "$tmp/a.wav" "$(at "$tmp/b.wav" 0.06)"
finish base_switch.mp3 "$tmp/m.wav" -7
# 11 fill_digitals: digits flying in: a quick upward glide.
$SOX -n -r $RATE -c 1 "$tmp/a.wav" synth 0.22 sine 500-1400 fade q 0.01 0.22 0.12 gain -4
finish fill_digitals.mp3 "$tmp/a.wav" -8
# 12 fill_ok: a pleasant pluck with its fifth.
note "$tmp/a.wav" 10 0.35; note "$tmp/b.wav" 17 0.35 pluck -6
mix "$tmp/m.wav" "$tmp/a.wav" "$(at "$tmp/b.wav" 0.02)"
finish fill_ok.mp3 "$tmp/m.wav" -5
# 13 fill_error: a low buzz (two detuned squares, filtered).
$SOX -n -r $RATE -c 1 "$tmp/a.wav" synth 0.32 square 110 square 116 remix - lowpass 900 fade q 0.01 0.32 0.08
finish fill_error.mp3 "$tmp/a.wav" -5
# 14 milestone: a clear rising chime.
bell "$tmp/a.wav" 3 0.9 -2; bell "$tmp/b.wav" 7 0.9 -2; bell "$tmp/c.wav" 10 0.9 -2; bell "$tmp/d.wav" 15 1.1
mix "$tmp/m.wav" "$tmp/a.wav" "$(at "$tmp/b.wav" 0.1)" "$(at "$tmp/c.wav" 0.2)" "$(at "$tmp/d.wav" 0.3)"
finish milestone.mp3 "$tmp/m.wav" -3
# 16 box_open: an airy rise with a sparkle.
$SOX -n -r $RATE -c 1 "$tmp/a.wav" synth 0.45 pinknoise fade q 0.3 0.45 0.15 bandpass 2500 1.5 gain -6
bell "$tmp/b.wav" 22 0.5 -3
mix "$tmp/m.wav" "$tmp/a.wav" "$(at "$tmp/b.wav" 0.3)"
finish box_open.mp3 "$tmp/m.wav" -5
# 17 dlg_open: a soft pop.
$SOX -n -r $RATE -c 1 "$tmp/a.wav" synth 0.09 sine 300-900 fade q 0.003 0.09 0.06
finish dlg_open.mp3 "$tmp/a.wav" -7
# 18 star: a sparkle.
bell "$tmp/a.wav" 19 0.5; bell "$tmp/b.wav" 24 0.45 -4
mix "$tmp/m.wav" "$tmp/a.wav" "$(at "$tmp/b.wav" 0.05)"
finish star.mp3 "$tmp/m.wav" -4
# 19 diamond: a glassy shimmer.
$SOX -n -r $RATE -c 1 "$tmp/a.wav" synth 0.7 sine 2637 sine 3951 remix - tremolo 14 40 fade q 0.003 0.7 0.65
finish diamond.mp3 "$tmp/a.wav" -6
# 20 achievement: a short fanfare.
note "$tmp/a.wav" -2 0.5 pluck; note "$tmp/b.wav" 2 0.5 pluck; note "$tmp/c.wav" 5 0.5 pluck; bell "$tmp/d.wav" 10 0.9 -2
mix "$tmp/m.wav" "$tmp/a.wav" "$(at "$tmp/b.wav" 0.12)" "$(at "$tmp/c.wav" 0.24)" "$(at "$tmp/d.wav" 0.36)"
finish achievement.mp3 "$tmp/m.wav" -4
# 21 enter_super: a rising filtered sweep.
$SOX -n -r $RATE -c 1 "$tmp/a.wav" synth 0.6 sawtooth 200-1200 lowpass 2200 fade q 0.05 0.6 0.2 gain -6
finish enter_super.mp3 "$tmp/a.wav" -5
# 22 leave_super: the sweep falling back.
$SOX -n -r $RATE -c 1 "$tmp/a.wav" synth 0.5 sawtooth 1000-220 lowpass 1800 fade q 0.02 0.5 0.3 gain -6
finish leave_super.mp3 "$tmp/a.wav" -6
# 23 next_streak: three quick ascending plucks.
note "$tmp/a.wav" 5 0.25; note "$tmp/b.wav" 9 0.25; note "$tmp/c.wav" 12 0.4
mix "$tmp/m.wav" "$tmp/a.wav" "$(at "$tmp/b.wav" 0.09)" "$(at "$tmp/c.wav" 0.18)"
finish next_streak.mp3 "$tmp/m.wav" -4
# 24 task_complete: a two-note chime.
bell "$tmp/a.wav" 15 0.5; bell "$tmp/b.wav" 22 0.7
mix "$tmp/m.wav" "$tmp/a.wav" "$(at "$tmp/b.wav" 0.14)"
finish task_complete.mp3 "$tmp/m.wav" -4
# 25 mission_complete: a longer fanfare ending on a chord.
note "$tmp/a.wav" 3 0.4; note "$tmp/b.wav" 7 0.4; note "$tmp/c.wav" 10 0.4
bell "$tmp/d.wav" 15 1.4 -3; bell "$tmp/e.wav" 19 1.4 -5; bell "$tmp/f.wav" 22 1.4 -6
mix "$tmp/m.wav" "$tmp/a.wav" "$(at "$tmp/b.wav" 0.13)" "$(at "$tmp/c.wav" 0.26)" \
    "$(at "$tmp/d.wav" 0.42)" "$(at "$tmp/e.wav" 0.42)" "$(at "$tmp/f.wav" 0.42)"
finish mission_complete.mp3 "$tmp/m.wav" -3
# 26 game_over: a gentle descending minor line.
note "$tmp/a.wav" -2 0.5 pluck; note "$tmp/b.wav" -4 0.5 pluck; note "$tmp/c.wav" -6 0.5 pluck; note "$tmp/d.wav" -9 1.2 pluck
mix "$tmp/m.wav" "$tmp/a.wav" "$(at "$tmp/b.wav" 0.28)" "$(at "$tmp/c.wav" 0.56)" "$(at "$tmp/d.wav" 0.84)"
finish game_over.mp3 "$tmp/m.wav" -5

# ---- music ------------------------------------------------------------------------------------
# A loop of 8 chords, 4 s each (32 s): a soft pad plus a slow plucked arpeggio that stays inside
# each chord, so the loop point is an ordinary chord change. Every chord starts and ends quietly
# in the same way, which keeps the seam inaudible.
# loop NAME ARP_STEP "CHORD..." with each chord "root third fifth" in semitones from A4.
loop() {
    local name=$1 step=$2; shift 2
    local parts=() k=0
    for chord in "$@"; do
        read -r r t f <<<"$chord"
        $SOX -n -r $RATE -c 1 "$tmp/pad.wav" synth 4 sine "%$((r - 12))" sine "%$((t - 12))" sine "%$((f - 12))" \
            remix - tremolo 0.25 20 fade q 0.6 4 1.0 gain -12
        local arps=("$tmp/pad.wav") i=0
        local pattern=("$r" "$f" "$((t + 12))" "$f" "$((r + 12))" "$f" "$((t + 12))" "$((f + 12))")
        local n=$(echo "4 / $step" | bc)
        for ((i = 0; i < n; i++)); do
            local p=${pattern[$((i % 8))]}
            $SOX -n -r $RATE -c 1 "$tmp/arp$i.wav" synth 1.2 pluck "%$p" fade q 0.005 1.2 1.1 gain -9
            arps+=("$(at "$tmp/arp$i.wav" "$(echo "$i * $step" | bc -l)")")
        done
        mix "$tmp/bar.wav" "${arps[@]}"
        $SOX "$tmp/bar.wav" "$tmp/chord$k.wav" trim 0 4 fade q 0 4 0.25
        parts+=("$tmp/chord$k.wav")
        k=$((k + 1))
    done
    $SOX "${parts[@]}" "$tmp/loop.wav" reverb 30 50 60 100 0 0 remix 1 trim 0 32
    $SOX "$tmp/loop.wav" "$tmp/n.wav" lowpass 5000 gain -n -8
    lame --quiet -m m -b 112 --noreplaygain "$tmp/n.wav" "$out/$name"
}
# Main menu: C - Am - F - G, twice with a different turn (relaxed, major).
loop music_main.mp3 0.5 "-9 -5 -2" "0 3 7" "-4 0 3" "-2 2 5" "-9 -5 -2" "-4 0 3" "-2 2 5" "-2 2 5"
# Gameplay: Am - F - C - G with a slower arpeggio, calm enough for long sessions.
loop music_gameplay.mp3 0.5 "0 3 7" "-4 0 3" "-9 -5 -2" "-2 2 5" "0 3 7" "-4 0 3" "-2 2 5" "0 3 7"

ls "$out" | wc -l
