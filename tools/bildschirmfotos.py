#!/usr/bin/python3
"""Makes the README's screenshots: plays Faunadrom on a private desktop and photographs its
windows, each once it has settled. Called by tools/bildschirmfotos.sh, which builds the program:

    /usr/bin/python3 tools/bildschirmfotos.py build/release/app/faunadrom \\
        build/release/daten/tiere.dat doc/bilder"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "desktop"))
from schreibtisch import Schreibtisch, finde, fokus, frage, warte, wissensdatei  # noqa: E402

START = "Öffnen Sie eine Wissensdatei oder Raten Sie ein Tier."
TIER = "Geben Sie den neuen Tiernamen an:"


def main(programm, wissen, ordner):
    import pyatspi
    os.makedirs(ordner, exist_ok=True)
    with Schreibtisch(programm, 1024, 768) as s:
        fenster, app = s.starte_hauptfenster(os.path.abspath(wissen))

        def foto(fenster, name):
            """The window's client area, once two looks at it agree."""
            def bild():
                return subprocess.run(["import", "-window", str(fenster), "-depth", "8", "rgb:-"],
                                      env=s.umgebung(), capture_output=True, check=True).stdout
            vorher = None

            def ruhig():
                nonlocal vorher
                jetzt, vorher = bild(), bild()
                return jetzt == vorher
            warte(ruhig, f"{name} to settle")
            s.x("import", "-window", str(fenster), "-define", "png:exclude-chunks=date,time",
                os.path.join(ordner, name + ".png"))

        def gefragt():
            """The question shown, or None."""
            objekt = frage(app)
            return objekt.name if objekt is not None else None

        def lernt():
            objekt = fokus(app)
            return objekt is not None and objekt.name == TIER

        def antworte(ja):
            vorher = gefragt()
            knopf = finde(app, "radio button", "ja" if ja else "nein")
            if not knopf.getState().contains(pyatspi.STATE_CHECKED):
                knopf.queryAction().doAction(0)
                warte(lambda: knopf.getState().contains(pyatspi.STATE_CHECKED), "the answer")
            s.tasten("Return")
            warte(lambda: lernt() or gefragt() != vorher, f"the game to go on after {vorher}")

        def menue(*tasten):
            """The item of the context menu of "Wissenstruktur" that the keys reach."""
            s.kontextmenue(*tasten, "Return")

        def raten():
            s.tasten("alt+r")
            warte(gefragt, "the first question")

        def lerne(tier, unterscheidung, foto_name=None):
            warte(lernt, "the learning panel")
            s.tippe(tier)
            s.tasten("Tab")
            s.tippe(unterscheidung)
            if foto_name:
                foto(fenster, foto_name)
            s.tasten("Return")
            warte(lambda: (lambda f: f is not None and f.name.endswith(START))(fokus(app)),
                  "the game to end")

        foto(fenster, "hauptfenster-start")

        # The starter knowledge: "ja", a mammal, then "nein" until it guesses wrong.
        raten()
        antworte(True)
        foto(fenster, "hauptfenster-frage")
        while not lernt():
            antworte(False)
        lerne("Dachs", "Hat es Streifen im Gesicht", "hauptfenster-lernen")

        # The hedgehog taught a second time, at the worm: the check finds it.
        raten()
        while not lernt():
            antworte(False)
        lerne("Igel", "Hat es Stacheln")
        s.tasten("ctrl+b")
        bild = s.fenster("Wissenstruktur")
        warte(lambda: s.aktives_fenster() == bild, "Wissenstruktur to be active")
        menue("Up", "Up")
        pruefung = s.fenster("Wissen prüfen")
        warte(lambda: finde(app, "label", "1 Befund"), "the check")
        foto(pruefung, "wissen-pruefen")
        s.tasten("Escape")
        s.x("xdotool", "windowactivate", "--sync", str(fenster))
        warte(lambda: s.aktives_fenster() == fenster, "the main window")

        # A small tree, so that the picture stays readable.
        s.tasten("alt+d", "n")
        raten()
        # Neu has taken: the game knows only the Amsel.
        assert gefragt() == "Ist das Tier ein(e) Amsel?", gefragt()
        for nummer, (antworten, tier, unterscheidung) in enumerate([
                ([False], "Hund", "Bellt es"),
                ([False, False], "Forelle", "Lebt es im Wasser"),
                ([False, True, False], "Frosch", "Kann es quaken"),
                ([True, False], "Dackel", "Hat es kurze Beine")]):
            if nummer:
                raten()
            for ja in antworten:
                antworte(ja)
            lerne(tier, unterscheidung)
        s.tasten("ctrl+b")
        foto(bild, "wissenstruktur")

        # The tidy picture follows a game: the way so far and the question asked.
        menue("Down")
        s.x("xdotool", "windowactivate", "--sync", str(fenster))
        warte(lambda: s.aktives_fenster() == fenster, "the main window")
        raten()
        antworte(False)
        antworte(True)
        # The picture in front; the keyboard stays with the game.
        s.x("xdotool", "windowraise", str(bild))
        foto(bild, "wissenstruktur-weg")
        antworte(True)
        s.tasten("Return")
        warte(lambda: finde(app, "label", "Ich bin gut..."), "the right guess")
        s.tasten("Return")

        # A child's file taken in: the lynx meets a question it never had.
        kind = os.path.join(s.ordner, "kind2.dat")
        with open(kind, "wb") as datei:
            datei.write(wissensdatei(("Bellt es", "Hund", ("Hat es Pinselohren", "Luchs",
                                                           "Amsel"))))
        s.x("xdotool", "windowactivate", "--sync", str(bild))
        warte(lambda: s.aktives_fenster() == bild, "Wissenstruktur to be active")
        menue("Up")
        dialog = s.fenster("Wissen hinzunehmen")
        warte(lambda: s.aktives_fenster() == dialog, "the file dialog")
        s.tasten("ctrl+a")
        s.tippe(kind)
        s.tasten("Return")
        warte(lambda: finde(app, "label", "Luchs: Lebt es im Wasser?"), "the question box")
        foto(s.fenster("Wissen hinzunehmen"), "wissen-hinzunehmen")
        s.tasten("alt+n")
        warte(lambda: s.fenster("Wissen hinzunehmen") and finde(app, "push button", "OK"),
              "the summary")
        s.tasten("Return")


if __name__ == "__main__":
    main(*sys.argv[1:4])
    print(f"Screenshots in {sys.argv[3]}")
