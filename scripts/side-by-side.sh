#!/usr/bin/env bash
# Boltcart beside another game, in one sitting under Xvfb (the same virtual display, the same
# software GL): for each game, the median of RUNS launches of
#   mapped      seconds from launch until its window is mapped
#   first frame seconds from launch until the screen first shows something other than black
#   idle CPU    % of one core over IDLE_SECONDS on the first screen, nobody touching it (ours
#               twice: the title of a first launch and the garage a returning player sees)
#   CPU/frame   ms of CPU per presented frame while it plays (swaps counted by a small
#               preloaded library that wraps SDL 2's and SDL 1.2's swaps, glXSwapBuffers and
#               eglSwapBuffers, so any GL game can be measured)
#   RSS 10 s    MiB resident 10 s after launch
#   private     MiB of that only this process maps (Private_Clean + Private_Dirty of
#               smaps_rollup, the USS): the game's own data and code plus the pages of shared
#               driver libraries that no other running process happens to map just then
#   anonymous   MiB of it backed by no file (heap, stacks, the driver's buffers and compiled
#               shaders): the part that does not depend on what else runs beside it
# Ours plays with --autoplay --max-fps 0 for CPU/frame (a run, drawn as fast as it can).
# The other game is given as its command (first screen), and optionally PEER_PLAY as the
# command that shows it playing; with neither, only ours is measured. Ratios are ours / theirs.
# usage: scripts/side-by-side.sh [path/to/boltcart] [-- PEER COMMAND...]
#   e.g. scripts/side-by-side.sh ./build/default/boltcart -- xmoto
set -euo pipefail
ours="./build/default/boltcart"
if [ $# -gt 0 ] && [ "$1" != "--" ]; then ours="$1"; shift; fi
[ "${1:-}" = "--" ] && shift
peer=("$@")
runs="${RUNS:-3}"
idle_seconds="${IDLE_SECONDS:-5}"
peer_play="${PEER_PLAY:-}"
for tool in xvfb-run xwininfo import gcc bc; do
    command -v "$tool" >/dev/null || { echo "side-by-side: $tool is needed (xvfb, x11-utils, imagemagick, gcc, bc)"; exit 2; }
done
ours="$(realpath "$ours")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Counts presented frames into $FRAME_COUNT_FILE (8 bytes, rewritten in place every swap).
cat > "$work/swapcount.c" <<'C'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
static long frames;
static int fd = -2;
static void count(void)
{
    if (fd == -2) {
        const char* path = getenv("FRAME_COUNT_FILE");
        fd = path ? open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
    }
    ++frames;
    if (fd >= 0) pwrite(fd, &frames, sizeof frames, 0);
}
void SDL_GL_SwapWindow(void* w)
{
    static void (*next)(void*);
    if (!next) next = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    count();
    next(w);
}
void SDL_GL_SwapBuffers(void)  /* SDL 1.2 */
{
    static void (*next)(void);
    if (!next) next = (void (*)(void))dlsym(RTLD_NEXT, "SDL_GL_SwapBuffers");
    count();
    next();
}
void glXSwapBuffers(void* d, unsigned long w)
{
    static void (*next)(void*, unsigned long);
    if (!next) next = (void (*)(void*, unsigned long))dlsym(RTLD_NEXT, "glXSwapBuffers");
    count();
    next(d, w);
}
unsigned eglSwapBuffers(void* d, void* s)
{
    static unsigned (*next)(void*, void*);
    if (!next) next = (unsigned (*)(void*, void*))dlsym(RTLD_NEXT, "eglSwapBuffers");
    count();
    return next(d, s);
}
C
gcc -shared -fPIC -O2 -o "$work/swapcount.so" "$work/swapcount.c" -ldl

# One launch inside its own Xvfb; prints "mapped first_frame idle_cpu cpu_per_frame rss private
# anonymous".
# mode idle: the first screen; mode play: frames while playing.
cat > "$work/one.sh" <<'SH'
#!/usr/bin/env bash
mode="$1"; shift
ticks=$(getconf CLK_TCK)
now() { date +%s.%N; }
cpu() { awk -v t="$ticks" '{print ($14 + $15) / t}' "/proc/$1/stat" 2>/dev/null || echo 0; }
frames() { od -An -t d8 "$FRAME_COUNT_FILE" 2>/dev/null | tr -d ' ' || echo 0; }
blank="$(import -window root -depth 8 rgb:- 2>/dev/null | md5sum)"
start=$(now)
LD_PRELOAD="$SWAPCOUNT" "$@" >/dev/null 2>&1 &
pid=$!
mapped=n/a; first=n/a
for _ in $(seq 1000); do
    if [ "$mapped" = n/a ] && xwininfo -root -children 2>/dev/null | grep -q '"[^"]'; then
        mapped=$(echo "$(now) - $start" | bc)
    fi
    if [ "$first" = n/a ] && [ "$(import -window root -depth 8 rgb:- 2>/dev/null | md5sum)" != "$blank" ]; then
        first=$(echo "$(now) - $start" | bc)
    fi
    [ "$first" != n/a ] && [ "$mapped" != n/a ] && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.01
done
sleep 3
c0=$(cpu $pid); f0=$(frames); t0=$(now)
sleep "$IDLE_SECONDS"
c1=$(cpu $pid); f1=$(frames); t1=$(now)
idle=$(echo "($c1 - $c0) * 100 / ($t1 - $t0)" | bc -l)
perframe=n/a
[ "${f1:-0}" -gt "${f0:-0}" ] && perframe=$(echo "($c1 - $c0) * 1000 / ($f1 - $f0)" | bc -l)
left=$(echo "10 - ($(now) - $start)" | bc -l)
[ "$(echo "$left > 0" | bc)" = 1 ] && sleep "$left"
rss=$(awk '/VmRSS/ {print $2 / 1024}' "/proc/$pid/status" 2>/dev/null || echo n/a)
own=$(awk '/^Private_(Clean|Dirty):/ {kb += $2} END {if (NR) print kb / 1024; else print "n/a"}' \
    "/proc/$pid/smaps_rollup" 2>/dev/null || echo n/a)
anon=$(awk '/^Anonymous:/ {print $2 / 1024}' "/proc/$pid/smaps_rollup" 2>/dev/null || echo n/a)
[ -n "$own" ] || own=n/a
[ -n "$anon" ] || anon=n/a
kill $pid 2>/dev/null; wait $pid 2>/dev/null
if [ "$mode" = idle ]; then echo "$mapped $first $idle n/a $rss $own $anon"; else echo "n/a n/a n/a $perframe n/a n/a n/a"; fi
SH
chmod +x "$work/one.sh"

launch() {  # mode command...
    FRAME_COUNT_FILE="$work/frames.$$" SWAPCOUNT="$work/swapcount.so" IDLE_SECONDS="$idle_seconds" \
        xvfb-run -a -s '-screen 0 1280x720x24' "$work/one.sh" "$@"
}
median() { awk 'NF && $1 != "n/a"' | sort -n | awk '{a[NR]=$1} END {if (NR) printf "%.3g", a[int((NR+1)/2)]; else print "n/a"}'; }

measure() {  # name idle-command... ; play command from $play (none when empty)
    local name="$1"; shift
    local idle_out="$work/$name.idle" play_out="$work/$name.play"
    : > "$idle_out"; : > "$play_out"
    for _ in $(seq "$runs"); do
        launch idle "$@" | tee -a "$idle_out" | sed "s/^/$name idle: /" >&2
        [ -n "$play" ] || continue
        # shellcheck disable=SC2086
        launch play $play | tee -a "$play_out" | sed "s/^/$name play: /" >&2
    done
    for column in 1 2 3; do awk -v c=$column '{print $c}' "$idle_out" | median; echo -n " "; done
    awk '{print $4}' "$play_out" | median
    for column in 5 6 7; do echo -n " "; awk -v c=$column '{print $c}' "$idle_out" | median; done
    echo
}

data="$work/data"
play="$ours --data-dir $data --autoplay --runs 50 --max-fps 0"
# Ours has two first screens: a first launch's title (each launch from a folder of its own;
# --consent answers the privacy dialogue at once) and a returning player's garage, at rest (a
# folder that has won three levels: the garage's tutorial hand, which moves, is done by then).
cat > "$work/first-launch.sh" <<SH
#!/usr/bin/env bash
exec "$ours" --data-dir "\$(mktemp -d -p "$work")" --consent accept
SH
chmod +x "$work/first-launch.sh"
read -r o_map o_first o_idle o_frame o_rss o_own o_anon < <(measure ours "$work/first-launch.sh")
returning="$work/returning"
"$ours" --headless --autoplay --runs 3 --data-dir "$returning" --consent accept >/dev/null 2>&1
read -r _ _ o_garage _ _ _ _ < <(play="" measure garage "$ours" --data-dir "$returning")
have_peer=0
if [ ${#peer[@]} -gt 0 ]; then
    have_peer=1
    play="${peer_play:-${peer[*]}}"
    read -r p_map p_first p_idle p_frame p_rss p_own p_anon < <(measure peer "${peer[@]}")
fi

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "n/a" || b == "n/a" || b == 0) print "n/a"; else printf "%.2fx", a / b }'; }
echo "Under Xvfb 1280x720, software GL; medians of $runs launches; idle over ${idle_seconds} s."
if [ $have_peer = 1 ]; then
    echo "| | Boltcart | ${peer[0]##*/} | ratio |"
    echo "|---|---|---|---|"
    echo "| window mapped (s) | $o_map | $p_map | $(ratio "$o_map" "$p_map") |"
    echo "| first real frame (s) | $o_first | $p_first | $(ratio "$o_first" "$p_first") |"
    echo "| idle CPU, title on a first launch (% of a core) | $o_idle | $p_idle | $(ratio "$o_idle" "$p_idle") |"
    echo "| idle CPU, garage at rest on a return (% of a core) | $o_garage | $p_idle | $(ratio "$o_garage" "$p_idle") |"
    echo "| CPU per presented frame, playing (ms) | $o_frame | $p_frame | $(ratio "$o_frame" "$p_frame") |"
    echo "| RSS at 10 s (MiB) | $o_rss | $p_rss | $(ratio "$o_rss" "$p_rss") |"
    echo "| private (USS) at 10 s (MiB) | $o_own | $p_own | $(ratio "$o_own" "$p_own") |"
    echo "| anonymous at 10 s (MiB) | $o_anon | $p_anon | $(ratio "$o_anon" "$p_anon") |"
else
    echo "| | Boltcart |"
    echo "|---|---|"
    echo "| window mapped (s) | $o_map |"
    echo "| first real frame (s) | $o_first |"
    echo "| idle CPU, title on a first launch (% of a core) | $o_idle |"
    echo "| idle CPU, garage at rest on a return (% of a core) | $o_garage |"
    echo "| CPU per presented frame, playing (ms) | $o_frame |"
    echo "| RSS at 10 s (MiB) | $o_rss |"
    echo "| private (USS) at 10 s (MiB) | $o_own |"
    echo "| anonymous at 10 s (MiB) | $o_anon |"
fi
