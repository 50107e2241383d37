#!/usr/bin/env bash
# Runs one sanitized test binary. LeakSanitizer stops every thread with a ptrace
# tracer at exit; on some kernels that tracer itself crashes now and then ("Tracer
# caught signal 11"), after every test has passed and before any leak is looked for.
# Only that failure is run again, once; any test failure or leak report stands.
set -uo pipefail
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
"$@" > "$log" 2>&1
rc=$?
cat "$log"
if [[ $rc -ne 0 ]] && grep -q "LeakSanitizer has encountered a fatal error" "$log" &&
    grep -q "^\[  PASSED  \]" "$log" && ! grep -q "^\[  FAILED  \]" "$log" &&
    ! grep -q "ERROR: LeakSanitizer: detected memory leaks" "$log"; then
    echo "-- the leak checker itself crashed at exit; running the test once more"
    "$@"
    rc=$?
fi
exit $rc
