# The recorded run of the window tests, the same on Linux and under wine;
# sourced by app/sdl/window_test/window_test.sh and app/win32/drelk_window_test.sh,
# which define fail and focus_game (gives the game's window the focus back).

# The keys of the run, into the game's focused window: start, turn, thrust,
# the focus moving away with the thrust held (released and paused by the
# game), resume with P (the alias of the pad's star), pause and resume again,
# fall to a crash, one screenshot, quit.
play_recorded_run() {
    focus_game
    sleep 0.5
    xdotool key Escape
    sleep 1
    xdotool keydown Left && sleep 0.3 && xdotool keyup Left
    xdotool keydown 1 && sleep 0.8
    xdotool windowfocus --sync "$(xwininfo -root | awk '/Window id/ { print $4 }')"
    xdotool keyup 1
    sleep 0.5
    focus_game
    sleep 0.3
    xdotool key p && sleep 0.5
    xdotool key KP_Multiply && sleep 0.5 && xdotool key p
    # The ship hits the rock about 12 seconds into the run at 30 frames per
    # second; the margin is for a busy machine, where frames come late.
    sleep 16
    xdotool key F12
    sleep 0.5
    xdotool keydown 4 && sleep 0.3 && xdotool keyup 4
}

# check_recorded_run WORK PICTURES REPLAY...: WORK/run.txt, written whole,
# replays with the command REPLAY... to the quit key (fewer frames than it may
# run, exit 0) through every part of the run, and the one screenshot in
# PICTURES is, bit for bit, the picture of the replay command noted with it.
check_recorded_run() {
    local work=$1 pictures=$2
    shift 2
    [[ -f $work/run.txt && ! -e $work/run.txt.tmp ]] || fail "no run.txt, or its temporary file is left"
    local shots=("$pictures"/drelk-*.png)
    [[ ${#shots[@]} -eq 1 && -f ${shots[0]} ]] || fail "expected one screenshot, found: ${shots[*]}"
    [[ $(basename "${shots[0]}") =~ ^drelk-[0-9]{8}-[0-9]{6}\.png$ ]] || fail "screenshot named ${shots[0]}"

    # Pauses and resumes: the focus loss's pause, P, the pad's star, P.
    [[ $(grep -c '^[0-9]* down multiply$' "$work/run.txt") -eq 4 ]] ||
        fail "the recording holds not 4 presses of the pad's star (one the focus loss's):" \
            "$(grep -v '^[0-9]* down 1$' "$work/run.txt" | tr '\n' ' ')"
    local ran
    ran=$(sed -n 's/^# \([0-9]*\) frames ran.*/\1/p' "$work/run.txt")
    [[ -n $ran ]] || fail "the recording does not say how many frames ran"
    "$@" --input "$work/run.txt" --frames $((ran + 300)) --trace "$work/run.trace" ||
        fail "the replay tool failed on the recording"
    [[ $(wc -l <"$work/run.trace") -eq $ran ]] ||
        fail "the replay ran $(wc -l <"$work/run.trace") frames, the game $ran"
    local expected
    for expected in 'mode=4 ' 'crash=[1-9]' 'ship=[0-9]*,[0-9]*,[-0-9]*,[-0-9]*,[1-9]'; do
        grep -q "$expected" "$work/run.trace" || fail "no frame of the replay matches '$expected'"
    done

    # The note's command, run as it stands (with this test's replay tool), in
    # a folder of its own: it saves the picture under the screenshot's name.
    local command
    command=$(sed -n "s/^# screenshot $(basename "${shots[0]}"): drelk-replay //p" "$work/run.txt")
    [[ -n $command ]] || fail "the screenshot is not noted in the recording"
    mkdir -p "$work/again" && (cd "$work/again" && eval "\"\$@\" $command") ||
        fail "the recording's command for the screenshot failed: drelk-replay $command"
    cmp -s "${shots[0]}" "$work/again/$(basename "${shots[0]}")" ||
        fail "the screenshot differs from the replay's picture"
}
