"""A desktop test killed from outside, as a time-out kills it, leaves nothing behind: no X
server, window manager, bus or program, and no folder. One ended by SIGTERM cleans up as one
that ends by itself does."""

import json
import os
import signal
import subprocess
import sys

from schreibtisch import warte

# A desktop test that starts the program and then waits to be killed.
WARTET = """
import json, sys, time
sys.path.insert(0, {pfad!r})
from schreibtisch import Schreibtisch
with Schreibtisch({programm!r}) as s:
    s.starte_hauptfenster()
    print(json.dumps({{"gruppen": [p.pid for p in s.prozesse], "ordner": s.ordner}}), flush=True)
    time.sleep(600)
"""


def lebt(gruppe):
    try:
        os.killpg(gruppe, 0)
        return True
    except ProcessLookupError:
        return False


def main(programm):
    code = WARTET.format(pfad=os.path.dirname(os.path.abspath(__file__)),
                         programm=os.path.abspath(programm))
    for signal_name in ("SIGKILL", "SIGTERM"):
        test = subprocess.Popen([sys.executable, "-c", code], stdout=subprocess.PIPE, text=True)
        desktop = json.loads(test.stdout.readline())
        assert all(lebt(g) for g in desktop["gruppen"]), "the desktop did not start"
        test.send_signal(getattr(signal, signal_name))
        test.wait()
        warte(lambda: not any(lebt(g) for g in desktop["gruppen"]),
              f"every program of the desktop to end after {signal_name}")
        warte(lambda: not os.path.exists(desktop["ordner"]),
              f"the desktop's folder to go after {signal_name}")
        print(f"{signal_name}: {len(desktop['gruppen'])} process groups ended, folder removed")


if __name__ == "__main__":
    main(sys.argv[1])
    print("1 passed, 0 failed")
