#!/usr/bin/env bash
# Runs a command with a private PostgreSQL cluster of its own: made in a new
# temporary folder with initdb, started with pg_ctl on a Unix socket in that
# folder (no TCP port), named to the command by DRELK_TEST_POSTGRES, stopped
# and removed afterwards. initdb and pg_ctl refuse to run as root: as root,
# the cluster belongs to the postgres system user.
#   with_postgres.sh COMMAND [ARGS...]
set -euo pipefail
[[ $# -ge 1 ]] || { echo "usage: with_postgres.sh COMMAND [ARGS...]" >&2; exit 2; }

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
if [[ -z $bin ]]; then
    echo "with_postgres.sh: PostgreSQL's server programs are not installed (package postgresql)" >&2
    exit 1
fi
dir=$(mktemp -d "${TMPDIR:-/tmp}/drelk-pg.XXXXXX")
as_owner=()
if [[ $(id -u) -eq 0 ]]; then
    chown postgres: "$dir"
    chmod 700 "$dir"
    as_owner=(runuser -u postgres --)
fi
stop() {
    "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$dir"
}
trap stop EXIT

"${as_owner[@]}" "$bin/initdb" -D "$dir/data" -U postgres --auth=trust -E UTF8 >"$dir/initdb.log" 2>&1 ||
    { cat "$dir/initdb.log" >&2; exit 1; }
"${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 120 \
    -o "-c listen_addresses='' -k $dir -c max_connections=200 -c fsync=on" start >/dev/null ||
    { cat "$dir/server.log" >&2; exit 1; }

export DRELK_TEST_POSTGRES="host=$dir user=postgres dbname=postgres"
"$@"
