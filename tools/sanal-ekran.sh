# Sourced by the scripts that need a virtual display: starts Xvfb (1920x1080) and openbox on it.
#
#   sanalEkranAc KLASOR [Xvfb options…]
#
# Keeps the display number and the two programs' output in KLASOR, exports DISPLAY and sets XV and
# OB to the process ids (the caller ends them). Returns 1 when Xvfb did not start and 2 when
# openbox did not take the display within 30 s (the display itself is then usable); both say why.
sanalEkranAc() {
    local is=$1 i
    shift
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp "$@" 3>"$is/ekran" 2>"$is/xvfb.log" &
    XV=$!
    for i in $(seq 300); do [ -s "$is/ekran" ] && break; sleep 0.1; done
    if [ ! -s "$is/ekran" ]; then
        echo "Xvfb başlamadı:"
        cat "$is/xvfb.log"
        return 1
    fi
    export DISPLAY=":$(cat "$is/ekran")"
    openbox --sm-disable >"$is/openbox.log" 2>&1 &
    OB=$!
    for i in $(seq 300); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    echo "openbox başlamadı:"
    cat "$is/openbox.log"
    return 2
}

# For a script that owns the display for its whole run: a fresh work folder named PREFIX.XXXXXX
# under /tmp in IS, the virtual display as above, and both (and the folder) ended when the script
# exits. Fails like sanalEkranAc when Xvfb does not start; an openbox that never took the display
# only leaves the display without a window manager.
sanalEkranliIs() {
    IS=$(mktemp -d "/tmp/$1.XXXXXX")
    XV=""
    OB=""
    trap sanalEkranliIsBitir EXIT
    sanalEkranAc "$IS" || [ $? -eq 2 ]
}
sanalEkranliIsBitir() {
    [ -n "$OB" ] && kill "$OB" 2>/dev/null
    [ -n "$XV" ] && kill "$XV" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$IS"
}
