#!/usr/bin/env bash
# Runs a command against a private PostgreSQL 15 made for the run: initdb into a fresh
# temporary folder as an unprivileged user (initdb refuses root, and CI runs as root:
# then the system user "pursuit-pg" is made and used), listening on a unix socket in that
# folder only (no TCP), stopped and removed at the end. The command finds the server in
# $PURSUIT_TEST_PG (a postgresql:// URI for the superuser's "postgres" database).
# Exits 77 (CTest's "skipped"), saying why, when PostgreSQL cannot be started here.
# A gtest program that runs no test at all counts as a failure: a filter that matches
# nothing must not look like a pass.
# Usage: scripts/with-postgres.sh COMMAND [ARGS...]
set -euo pipefail
pgbin="${PURSUIT_PG_BIN:-/usr/lib/postgresql/15/bin}"
skip() {
  echo "with-postgres: SKIPPED: $*" >&2
  exit 77
}
[[ $# -ge 1 ]] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }
[[ -x "$pgbin/initdb" && -x "$pgbin/pg_ctl" ]] ||
  skip "PostgreSQL 15 is not installed ($pgbin/initdb missing; apt-get install postgresql-15)"

run_as=()
if [[ $(id -u) -eq 0 ]]; then
  user=pursuit-pg
  if ! id -u "$user" >/dev/null 2>&1; then
    useradd --system --no-create-home --shell /usr/sbin/nologin "$user" 2>/dev/null ||
      skip "running as root and cannot create the unprivileged user $user for initdb"
  fi
  command -v runuser >/dev/null || skip "running as root without runuser to drop privileges"
  run_as=(runuser -u "$user" --)
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/pursuit-pg-XXXXXX")"
data="$work/data"
sock="$work/sock"
mkdir -p "$sock"
if ((${#run_as[@]})); then chown -R "$user" "$work"; fi
chmod 755 "$work" "$sock"

stop() {
  "${run_as[@]}" "$pgbin/pg_ctl" -D "$data" -m fast -w stop >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap stop EXIT

if ! "${run_as[@]}" "$pgbin/initdb" -D "$data" -U pursuit -A trust -E UTF8 --locale=C \
    --no-sync >"$work/initdb.log" 2>&1; then
  cat "$work/initdb.log" >&2
  skip "initdb failed (see above)"
fi
# No TCP at all; fsync off because the cluster is thrown away after the run.
if ! "${run_as[@]}" "$pgbin/pg_ctl" -D "$data" -l "$work/server.log" -w -t 60 \
    -o "-c listen_addresses='' -k $sock -c fsync=off -c synchronous_commit=off -c max_connections=300" \
    start >/dev/null 2>&1; then
  cat "$work/server.log" >&2 || true
  skip "the PostgreSQL server did not start (see above)"
fi

export PURSUIT_TEST_PG="postgresql://pursuit@/postgres?host=$sock"
echo "with-postgres: PostgreSQL $("$pgbin/postgres" --version | awk '{print $3}') on $sock"
status=0
"$@" 2>&1 | tee "$work/out.log" || status=${PIPESTATUS[0]}
if ((status == 0)) && grep -q '^\[==========\]' "$work/out.log" &&
    ! grep -qE '^\[  PASSED  \] [1-9]' "$work/out.log"; then
  echo "with-postgres: FAILED: the command ran no test" >&2
  status=1
fi
exit "$status"
