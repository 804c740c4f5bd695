"""The file dialogs on a real display: a name typed and confirmed with Enter closes the dialog
with nothing of it left on screen, and the next key reaches the main window. "Öffnen..." opens a
name without extension as typed when that file exists."""

import os
import subprocess
import sys

from schreibtisch import HAUPTFENSTER, Schreibtisch, finde, frage, warte



def blatt(tier):
    """A knowledge file of one animal: its record and two empty ones."""
    text = tier.encode("cp1252")
    return bytes([len(text)]) + text + bytes(50 - len(text)) + bytes(102)


def main(programm):
    with Schreibtisch(programm) as s:
        with open(os.path.join(s.ordner, "ohneendung"), "wb") as datei:
            datei.write(blatt("Katze"))
        with open(os.path.join(s.ordner, "ohneendung.dat"), "wb") as datei:
            datei.write(blatt("Falsch"))
        prozess = s.starte_programm()
        fenster = s.fenster(HAUPTFENSTER)
        warte(lambda: s.aktives_fenster() == fenster, "the main window to be active")
        app = s.anwendung()

        def sichtbar():
            return subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                   str(prozess.pid)], env=s.umgebung(), capture_output=True,
                                  text=True).stdout.split()

        def waehle(befehl, titel, name):
            s.tasten("alt+d", befehl)
            dialog = s.fenster(titel)
            warte(lambda: s.aktives_fenster() == dialog, f"the dialog {titel!r} to be active")
            # Typed as a user types, so that the dialog proposes completions meanwhile.
            s.tasten("ctrl+a")
            s.tippe(name)
            s.tasten("Return")
            warte(lambda: sichtbar() == [str(fenster)],
                  f"only the main window on screen after {titel!r}")

        waehle("f", "Öffnen", "ohneendung")
        # At once the next key: it must reach the main window.
        s.tasten("alt+r")
        warte(lambda: frage(app, "Ist das Tier ein(e) Katze?"),
              "the game on the tree of the file named as typed")
        s.tasten("Tab", "space", "Return")
        s.fenster("faunadrom")
        s.tasten("Return")
        warte(lambda: finde(app, "label", "Öffnen Sie eine Wissensdatei oder Raten Sie ein Tier."),
              "the idle state")

        waehle("s", "Speichern unter", "gespeichert")
        s.tasten("alt+r")
        warte(lambda: frage(app, "Ist das Tier ein(e) Katze?"),
              "a game right after saving")
        with open(os.path.join(s.ordner, "gespeichert.dat"), "rb") as datei:
            assert datei.read() == blatt("Katze"), "the saved file differs"


if __name__ == "__main__":
    main(sys.argv[1])
    print("1 passed, 0 failed")
