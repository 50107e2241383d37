#!/usr/bin/env bash
# Runs one sanitized test binary. LeakSanitizer stops every thread with a ptrace
# tracer to scan them; on some machines that tracer itself crashes ("Tracer caught
# signal 11"), after every test has passed and before any leak is looked for. Only that
# failure is run again, once, with the leak checker off, and the script says so; any
# test failure, sanitizer error or leak report stands.
set -uo pipefail
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
"$@" > "$log" 2>&1
rc=$?
cat "$log"
if [[ $rc -ne 0 ]] && grep -q "LeakSanitizer has encountered a fatal error" "$log" &&
    grep -q "^\[  PASSED  \]" "$log" && ! grep -q "^\[  FAILED  \]" "$log" &&
    ! grep -q "ERROR: LeakSanitizer: detected memory leaks" "$log" &&
    ! grep -q "ERROR: AddressSanitizer" "$log"; then
    echo "-- the leak checker itself crashed on this machine; running the test again without it"
    echo "-- (every other sanitizer check still applies; leaks of $(basename "$1") were not checked here)"
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$@"
    rc=$?
fi
exit $rc
