# What SDL's disk audio driver records: the mixer's output, 44100 frames a second of
# two 16-bit samples, written at its own real-time pace. Sourced after common.sh by
# the scripts that listen to the real program.
export SDL_AUDIODRIVER=disk
# shellcheck disable=SC2034  # read by the scripts that source this
readonly bytes_per_second=$((44100 * 4))

# How many bytes the recording holds so far.
recorded() { stat -c %s "$SDL_DISKAUDIOFILE" 2>/dev/null || echo 0; }

# Of the recording in the given file, from the given byte for the given number of
# bytes (all of it when none is given): the samples at full scale (the mix clipped
# there), the longest run of them in one channel, the loudest sample and the root
# mean square, on one line.
measure() {
  tail -c +$(( ${2:-0} / 4 * 4 + 1 )) "$1" | head -c "${3:-$(stat -c %s "$1")}" |
    od -An -v -td2 -w2 |
    awk '{ v = $1; c = NR % 2; a = v < 0 ? -v : v
           if (a > peak) peak = a
           s += v * v; n++
           if (v >= 32767 || v <= -32768) { full++; run[c]++; if (run[c] > longest) longest = run[c] }
           else run[c] = 0 }
         END { printf "%d %d %d %.0f\n", full, longest, peak, n ? sqrt(s / n) : 0 }'
}
