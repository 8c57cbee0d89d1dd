#!/usr/bin/env bash
# Speaks the announcer's lines: one clip per powerup, named by its number
# (assets/announcer/NN_name.wav), and the cue for a special location close by.
# The clips are committed, so building and running the game needs no speech
# synthesiser; run this again only when a name or the voice changes.
#
# The voice: eSpeak NG's American English with a low male variant, spoken a
# little slowly with a wide pitch range and exclamation, the way an arcade
# cabinet shouts a pick-up. sox then gives it punch: rumble and hiss filtered
# out, a lift in the low mids and presence, hard compression so every name is
# equally loud, a small room of reverb, and a peak just under full scale.
# Output: mono, 16-bit, 22.05 kHz (the game resamples to its own rate).
#
# Usage: scripts/make-announcer.sh [output-dir]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/assets/announcer}"
for tool in espeak-ng sox; do
  command -v "$tool" >/dev/null || { echo "make-announcer: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done

voice="en-us+m3"
pitch=38   # 0..99; low, but the wide range still lets the end of a name rise
rate=150   # words per minute

# Powerup number, file name, what is spoken. Spelled for the synthesiser:
# "'em" as a word and "slowmo" in two, so neither comes out letter by letter.
lines=(
  "00|giant|Giant!"
  "01|airstrike|Air strike!"
  "02|freeze|Freeze!"
  "03|drone|Drone!"
  "04|shrink_em|Shrink em!"
  "05|wrecking_ball|Wrecking ball!"
  "06|bomb|Bomb!"
  "07|oil|Oil!"
  "08|slowmo|Slow mo!"
  "09|laser|Laser!"
  "10|amok|Amok!"
  "11|ghost|Ghost!"
  "12|grid|Grid!"
  "13|flamer|Flamer!"
  "14|radar|Radar!"
  "15|beam_em_up|Beam em up!"
  "16|glue|Glue!"
  "17|warp_drive|Warp drive!"
  "18|transformer|Transformer!"
  "19|blade|Blade!"
  "20|electro|Electro!"
  "21|poison|Poison!"
  "22|circle|Circle!"
  "23|clones|Clones!"
  "24|fear|Fear!"
  "25|decoy|Decoy!"
  "26|auto_jump|Auto jump!"
  "27|pillars|Pillars!"
  "special|special_location|Special location!"
)

mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

speak() {  # text, destination
  local ssml="<speak><prosody range=\"x-high\"><emphasis level=\"strong\">$1</emphasis></prosody></speak>"
  espeak-ng -m -v "$voice" -p "$pitch" -s "$rate" -a 100 -w "$tmp/raw.wav" "$ssml"
  # Leading and trailing silence off first, then a short tail for the reverb.
  sox "$tmp/raw.wav" "$tmp/trim.wav" silence 1 0.005 0.02% reverse silence 1 0.005 0.02% reverse
  sox -R "$tmp/trim.wav" -r 22050 -c 1 -b 16 "$2" gain -8 \
    highpass 90 lowpass 8500 equalizer 250 1q +3 equalizer 3000 1.2q +4 \
    compand 0.003,0.12 6:-60,-60,-36,-20,-18,-9,0,-4 -3 -60 0.003 \
    pad 0 0.12 reverb 22 60 20 0 0 -6 channels 1 \
    norm -1 fade 0.004 -0 0.05
}

for line in "${lines[@]}"; do
  IFS='|' read -r number name text <<<"$line"
  if [[ "$number" == special ]]; then file="$name.wav"; else file="${number}_$name.wav"; fi
  speak "$text" "$out/$file"
  printf '%-24s %s s\n' "$file" "$(soxi -D "$out/$file")"
done
du -ch "$out"/*.wav | tail -1
