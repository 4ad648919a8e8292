#!/bin/sh
# Builds the fuzz targets (fuzz/) in ./build-fuzz with clang, libFuzzer and
# the address and undefined-behaviour sanitizers, apart from the normal
# build, and runs them on their corpora.
#
#   scripts/fuzz.sh                  build, then run every target 30 seconds
#   scripts/fuzz.sh --build          build only
#   scripts/fuzz.sh --long SECONDS [TARGET...]
#                                    run the targets (default: all) SECONDS
#                                    each, all at once over all cores
#   scripts/fuzz.sh --kept [TARGET...]
#                                    check that the targets that keep a loaded
#                                    ROM between runs (default: apply,
#                                    blockfile, mapfile, picture) behave on their
#                                    corpora as with a fresh one for each run
#
# The corpus each run grows is kept in build-fuzz/corpus/TARGET (seeded from
# what the build writes into build-fuzz/fuzz-seeds). Any finding stops the
# run with a non-zero exit; its input is in build-fuzz/findings/TARGET/, and
# `build-fuzz/fuzz/fuzz_TARGET FILE` runs it again (TOLBREK_FUZZ_VERBOSE=1
# prints the messages the program gave on the way). The ROM-driven targets
# keep a loaded ROM from run to run unless a run changed it; with
# TOLBREK_FUZZ_FRESH=1 every run loads it anew, as an input run alone does.
set -eu
cd "$(dirname "$0")/.."

TARGETS="rom lz77 mapfile blockfile picture apply script"
mode=short
seconds=30
case "${1:-}" in
--build) mode=build ;;
--long)
    mode=long
    seconds="${2:?--long needs the number of seconds}"
    shift 2
    [ $# -gt 0 ] && TARGETS="$*"
    ;;
--kept)
    mode=kept
    shift
    KEPT="${*:-apply blockfile mapfile picture}"
    ;;
"") ;;
*) echo "usage: $0 [--build | --long SECONDS [TARGET...] | --kept [TARGET...]]" >&2; exit 2 ;;
esac

# The program's own packages (and its Ini folder, which the targets read),
# then the compiler and its fuzzer and sanitizer runtimes.
./scripts/setup.sh tolbrek_ini
missing=""
for p in clang-14 libclang-rt-14-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi

SANITIZE="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer \
-fsanitize-coverage-ignorelist=$(pwd)/fuzz/coverage-ignore.txt"
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTOLBREK_BUILD_TESTS=OFF -DTOLBREK_BUILD_BENCH=OFF -DTOLBREK_BUILD_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="$SANITIZE" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build build-fuzz -j"${TOLBREK_BUILD_JOBS:-$(nproc)}" --target tolbrek_fuzz
[ "$mode" = build ] && exit 0

# Every input of a target's corpus and seeds run one after another in one
# process, once keeping the loaded ROM as the fuzzer does and once with a
# fresh one for every run: what the program says must be the same, or a
# finding would not show again when its input is run alone.
check_kept() {
    t="$1"
    out="build-fuzz/kept-$t"
    mkdir -p "build-fuzz/corpus/$t"
    find "build-fuzz/corpus/$t" "build-fuzz/fuzz-seeds/$t" -type f | sort >"$out.inputs"
    for how in kept fresh; do
        if [ "$how" = fresh ]; then fresh=1; else fresh=""; fi
        # shellcheck disable=SC2046
        TOLBREK_FUZZ_VERBOSE=1 TOLBREK_FUZZ_FRESH="$fresh" ASAN_OPTIONS="detect_leaks=0:allocator_may_return_null=1" \
            build-fuzz/fuzz/fuzz_"$t" -detect_leaks=0 $(cat "$out.inputs") 2>&1 |
            grep -E '^(Running: |\[)' >"$out.$how"
    done
    if ! cmp -s "$out.kept" "$out.fresh"; then
        diff "$out.kept" "$out.fresh" | head -n 40
        echo "fuzz_$t: a kept ROM behaves otherwise than a fresh one ($out.kept, $out.fresh)" >&2
        return 1
    fi
    echo "== fuzz_$t: $(wc -l <"$out.inputs") inputs behave alike with a kept and a fresh ROM"
}
if [ "$mode" = kept ]; then
    for t in $KEPT; do check_kept "$t" || exit 1; done
    exit 0
fi

# What a run of one target is given: its corpus (new inputs go into the
# first folder), its dictionary if it has one, and where a finding goes.
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export LSAN_OPTIONS="suppressions=$(pwd)/fuzz/leaks.supp"
arguments() {
    t="$1"
    mkdir -p "build-fuzz/corpus/$t" "build-fuzz/findings/$t"
    set -- -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="build-fuzz/findings/$t/"
    [ -f "fuzz/$t.dict" ] && set -- "$@" -dict="fuzz/$t.dict"
    # Encoding costs more the longer the input: 4 KiB reach past the
    # encoder's window of 4096 bytes and keep the runs short.
    [ "$t" = lz77 ] && set -- "$@" -max_len=4096
    # A listing costs by its lines, and any bytes decode to about one line
    # each up to the end of the image: 1 KiB of image holds scripts, their
    # branches and texts, and keeps the runs short.
    [ "$t" = script ] && set -- "$@" -max_len=1024
    echo "$@" "build-fuzz/corpus/$t" "build-fuzz/fuzz-seeds/$t"
}

if [ "$mode" = short ]; then
    for t in $TARGETS; do
        echo "== fuzz_$t: $seconds seconds"
        # shellcheck disable=SC2046
        if ! build-fuzz/fuzz/fuzz_"$t" $(arguments "$t") >"build-fuzz/fuzz_$t.log" 2>&1; then
            tail -n 80 "build-fuzz/fuzz_$t.log"
            echo "fuzz_$t: FINDING (input in build-fuzz/findings/$t/)" >&2
            exit 1
        fi
        grep -E "stat::number_of_executed_units|stat::average_exec_per_sec" "build-fuzz/fuzz_$t.log" || true
    done
    echo "every fuzz target ran $seconds seconds without a finding"
    for t in apply blockfile mapfile picture; do check_kept "$t" || exit 1; done
    exit 0
fi

# --long: the cores shared among the targets, each running its share of
# processes on one corpus. A finding does not stop the run: every one is
# kept, and the run fails at its end when there is any.
count=$(echo $TARGETS | wc -w)
cores=$(nproc)
per=$((cores / count))
[ "$per" -lt 1 ] && per=1
pids=""
for t in $TARGETS; do
    # shellcheck disable=SC2046
    build-fuzz/fuzz/fuzz_"$t" -fork="$per" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 $(arguments "$t") \
        >"build-fuzz/fuzz_$t.log" 2>&1 &
    pids="$pids $!"
done
failed=0
for pid in $pids; do
    wait "$pid" || failed=1
done
for t in $TARGETS; do
    found=$(find "build-fuzz/findings/$t" -type f | wc -l)
    [ "$found" -gt 0 ] && failed=1
    # The last progress line of fork mode: runs so far, corpus, speed.
    echo "== fuzz_$t: $found findings; $(grep -E '^#[0-9]+: cov' "build-fuzz/fuzz_$t.log" | tail -n 1)"
done
exit $failed
