"""Taking in another file's animals by keys on a real display: "Wissen hinzunehmen..." in the
context menu of "Wissenstruktur", the file typed in its dialog, the one question answered in its
box by its access key, the summary read and closed; the outline shows the animals taken in, and
Strg+Z takes all of them out again. What a screen reader gets: the question box's text, its
focus on "Weglassen", the summary's text."""

import os
import sys

from schreibtisch import (Schreibtisch, alle, beschreibe, finde, fokus, gliederung, warte,
                          wissensdatei)

HIER = ("Fliegt es", ("Hat es Krallen", "Adler", "Amsel"), "Hund")
# The raven meets the eagle's question, which it never had; the cat comes in by its own.
KIND = ("Fliegt es", ("Ist es schwarz", "Rabe", "Amsel"), ("Miaut es", "Katze", "Hund"))


def main(programm):
    with Schreibtisch(programm) as s:
        hier = os.path.join(s.ordner, "klasse.dat")
        kind = os.path.join(s.ordner, "kind2.dat")
        for pfad, baum in ((hier, HIER), (kind, KIND)):
            with open(pfad, "wb") as datei:
                datei.write(wissensdatei(baum))
        fenster, app = s.starte_hauptfenster(hier)

        bild = s.wissenstruktur()
        s.kontextmenue("Down", "Down", "Return")

        def zeigt(erwartet, was):
            warte(lambda: gliederung(app) == erwartet,
                  f"{was}: {erwartet} (it shows {gliederung(app)})")

        vorher = ["Fliegt es?", "ja: Hat es Krallen?", "ja: Adler", "nein: Amsel", "nein: Hund"]
        zeigt(vorher, "the outline of the file opened")

        # In the outline the enabled items are: the three views, the check, taking in.
        s.kontextmenue("Down", "Down", "Down", "Down", "Down", "Return")
        dialog = s.fenster("Wissen hinzunehmen")
        warte(lambda: s.aktives_fenster() == dialog, "the file dialog to be active")
        s.tasten("ctrl+a")
        s.tippe(kind)
        s.tasten("Return")

        text = "Rabe: Hat es Krallen?"
        warte(lambda: finde(app, "label", text), "the question box")
        # Enter places nothing: the focus is on Weglassen.
        warte(lambda: (lambda f: f is not None and f.name == "Weglassen")(fokus(app)),
              f"the focus on Weglassen (it is on {beschreibe(fokus(app))})")
        s.tasten("alt+n")

        def bericht():
            for objekt in alle(app):
                if objekt.getRoleName() == "label" and objekt.name.startswith("Aus „kind2.dat“"):
                    return objekt.name
            return None

        warte(bericht, "the summary")
        assert bericht().startswith(
            "Aus „kind2.dat“ hinzugenommen: 2 Tiere. Schon bekannt: 2 Tiere."), bericht()
        s.tasten("Return")
        warte(lambda: s.aktives_fenster() == bild, "Wissenstruktur active again")
        print("taken in with one question answered by keys")

        # The rows of the animals taken in open as any row does: "*" opens all below.
        s.tasten("Home", "asterisk")
        zeigt(["Fliegt es?", "ja: Hat es Krallen?", "ja: Adler", "nein: Ist es schwarz?",
               "ja: Rabe", "nein: Amsel", "nein: Miaut es?", "ja: Katze", "nein: Hund"],
              "the outline after taking in")
        s.tasten("ctrl+z")
        zeigt(vorher, "all of it undone")
        print("Strg+Z takes all of it out again")


if __name__ == "__main__":
    main(sys.argv[1])
    print("1 passed, 0 failed")
