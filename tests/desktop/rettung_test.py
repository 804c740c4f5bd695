"""Nothing learned is lost, nothing hangs: an animal learned and not saved is in the data folder
once the program is killed; a FIFO or a device named on the command line is refused with a
message, and the window closes when asked."""

import glob
import os
import signal
import sys

from schreibtisch import HAUPTFENSTER, Schreibtisch, warte

def texte(pfad):
    """The texts of a knowledge file's records, in order."""
    with open(pfad, "rb") as datei:
        daten = datei.read()
    return [daten[i + 1:i + 1 + min(daten[i], 50)].decode("cp1252")
            for i in range(0, len(daten) - 50, 51) if daten[i]]


def main(programm):
    with Schreibtisch(programm) as s:
        fenster, app = s.starte_hauptfenster()
        s.lehre_nach_amsel(app, "Hund", "Bellt es")
        gerettet = os.path.join(s.env["HOME"], ".local", "share", "faunadrom", "Gerettet")

        def gelernt():
            for datei in glob.glob(os.path.join(gerettet, "*.dat")):
                if texte(datei) == ["Bellt es", "Hund", "Amsel"]:
                    return datei
            return None
        datei = warte(gelernt, "the learned animal in the data folder")
        s.prozess.send_signal(signal.SIGKILL)
        s.prozess.wait()
        assert texte(datei) == ["Bellt es", "Hund", "Amsel"], texte(datei)
        print(f"killed after learning: {os.path.basename(datei)} holds the animal")

        # Anything but a regular file is refused at once; the program stays usable and ends.
        fifo = os.path.join(s.ordner, "fifo.dat")
        os.mkfifo(fifo)
        for name in (fifo, "/dev/urandom"):
            prozess = s.starte_programm(name)
            box = s.fenster("faunadrom")
            warte(lambda: s.aktives_fenster() == box, f"the message about {name}")
            s.tasten("Return")
            fenster = s.fenster(HAUPTFENSTER)
            warte(lambda: s.aktives_fenster() == fenster, "the main window after the message")
            s.tasten("alt+F4")
            warte(lambda: prozess.poll() is not None, f"the program with {name} to end")
            print(f"{name}: refused, and the window closed when asked")


if __name__ == "__main__":
    main(sys.argv[1])
    print("1 passed, 0 failed")
