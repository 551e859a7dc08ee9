#!/usr/bin/env bash
# tovi-play end to end: a sound file played through the SDL audio output comes
# out of SDL's disk driver sample for sample, at full level and at -6.02 dB
# (half the amplitude, to within one step), and the player exits with 0 once
# the sound has played out.
#   tovi_play_test.sh TOVI_PLAY
set -uo pipefail
player=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "tovi-play test: $*" >&2
    exit 1
}

# A tenth of a second of samples that are all nonzero and all different from
# their neighbours, so any cut, gap or scaling shows.
perl -e 'print pack("s<*", map { -(100 + ($_ * 37) % 20000) } 0 .. 1599)' >"$work/sound.raw"

for level in 0 -602; do
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/out.raw" "$player" "$work/sound.raw" --volume "$level" ||
        fail "played at $level with exit status $?"
    perl -e '
        my ($sound, $out, $level) = @ARGV;
        local $/;
        open(my $in, "<:raw", $sound) or die; my @want = unpack("s<*", <$in>);
        open($in, "<:raw", $out) or die; my @heard = unpack("s<*", <$in>);
        shift @heard while @heard && $heard[0] == 0;
        pop @heard while @heard && $heard[-1] == 0;
        @heard == @want or die "at $level: heard " . scalar(@heard) . " samples, not " . scalar(@want) . "\n";
        my $factor = 10 ** ($level / 2000);
        for my $i (0 .. $#want) {
            abs($heard[$i] - $want[$i] * $factor) <= 1 or die "at $level: sample $i is $heard[$i], not $want[$i] x $factor\n";
        }' "$work/sound.raw" "$work/out.raw" "$level" || fail "the output differs from the sound"
done
echo "tovi-play test: the sound came out whole at both levels"
