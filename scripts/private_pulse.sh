# Sourced by scripts that need sound output on a machine without a sound card.
# A PulseAudio server of this run alone (its own socket, no hardware, one null
# sink), for the programs started after it; stopped by stop_pulse.
start_pulse() {
    pulse_dir=$(mktemp -d)
    export PULSE_RUNTIME_PATH=$pulse_dir PULSE_SERVER=unix:$pulse_dir/native PULSE_COOKIE=$pulse_dir/cookie
    HOME=$pulse_dir pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
        -L "module-null-sink sink_name=tovi_null" \
        -L "module-native-protocol-unix socket=$pulse_dir/native auth-anonymous=1" >"$pulse_dir/log" 2>&1 &
    pulse_pid=$!
    # A loaded machine starts it late: waited for up to a minute.
    local end=$((SECONDS + 60))
    while ((SECONDS < end)) && kill -0 "$pulse_pid" 2>/dev/null; do
        pactl info >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "$0: the PulseAudio server did not start:" >&2
    cat "$pulse_dir/log" >&2
    return 1
}

stop_pulse() {
    if [[ -n "${pulse_pid:-}" ]]; then
        kill "$pulse_pid" 2>/dev/null || true
        wait "$pulse_pid" 2>/dev/null || true
    fi
    [[ -n "${pulse_dir:-}" ]] && rm -rf "$pulse_dir"
}
