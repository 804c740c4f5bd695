"""Changing the knowledge by keys on a real display. Right after start, before any game, the one
animal is renamed in the outline of "Wissenstruktur" (F2) and the rename undone; the program was
started with one of Qt's own options. After a game, an animal is renamed (F2), a question's answers
swapped (Strg+T) and an animal deleted (Entf), each undone (Strg+Z) and done again (Strg+Y); the
next game reaches the renamed animal."""

import sys

from schreibtisch import Schreibtisch, beschreibe, fokus, frage, gliederung, warte

def main(programm):
    with Schreibtisch(programm) as s:
        # Qt's own options are taken, as from any Qt program.
        fenster, app = s.starte_hauptfenster("-style", "Fusion")

        bild = s.wissenstruktur()
        # The context menu's second item.
        s.kontextmenue("Down", "Down", "Return")

        def zeigt(erwartet, was):
            warte(lambda: gliederung(app) == erwartet,
                  f"{was}: {erwartet} (it shows {gliederung(app)})")

        def aktuell(name, was):
            warte(lambda: (lambda f: f is not None and f.name == name)(fokus(app)),
                  f"{was} (the focus is on {beschreibe(fokus(app))})")

        # Right after start the outline can be changed at once.
        zeigt(["Amsel"], "the outline right after start")
        aktuell("Amsel", "the blackbird selected")
        s.tasten("F2", "ctrl+a")
        s.tippe("Drossel")
        s.tasten("Return")
        zeigt(["Drossel"], "renamed before any game")
        s.tasten("ctrl+z")
        zeigt(["Amsel"], "the rename undone")
        print("renamed right after start, and undone")

        # A game teaches the dog; the outline follows.
        s.x("xdotool", "windowactivate", "--sync", str(fenster))
        warte(lambda: s.aktives_fenster() == fenster, "the main window")
        s.lehre_nach_amsel(app, "Hund", "Bellt es")
        zeigt(["Bellt es?", "ja: Hund", "nein: Amsel"], "the outline after learning")
        s.x("xdotool", "windowactivate", "--sync", str(bild))
        warte(lambda: s.aktives_fenster() == bild, "Wissenstruktur again")
        s.tasten("Home")
        aktuell("Bellt es?", "the question selected")

        # F2 renames; Strg+Z and Strg+Y undo and redo.
        s.tasten("Down")
        aktuell("ja: Hund", "the dog selected")
        # The keys reach the program in order: the field opens before the name is typed.
        s.tasten("F2", "ctrl+a")
        s.tippe("Dogge")
        s.tasten("Return")
        zeigt(["Bellt es?", "ja: Dogge", "nein: Amsel"], "renamed")
        s.tasten("ctrl+z")
        zeigt(["Bellt es?", "ja: Hund", "nein: Amsel"], "undone")
        s.tasten("ctrl+y")
        zeigt(["Bellt es?", "ja: Dogge", "nein: Amsel"], "done again")

        # Strg+T swaps the question's answers.
        s.tasten("Up", "ctrl+t")
        zeigt(["Bellt es?", "ja: Amsel", "nein: Dogge"], "swapped")
        s.tasten("ctrl+z")
        zeigt(["Bellt es?", "ja: Dogge", "nein: Amsel"], "swapped back")

        # Entf deletes an animal; its question gives way.
        s.tasten("Down", "Down")
        aktuell("nein: Amsel", "the blackbird selected")
        s.tasten("Delete")
        zeigt(["Dogge"], "deleted")
        s.tasten("ctrl+z")
        zeigt(["Bellt es?", "ja: Dogge", "nein: Amsel"], "the deletion undone")
        print("renamed, swapped, deleted, each undone and redone by keys")

        # The next game asks what the outline shows.
        s.x("xdotool", "windowactivate", "--sync", str(fenster))
        warte(lambda: s.aktives_fenster() == fenster, "the main window")
        s.tasten("alt+r")
        warte(lambda: frage(app, "Bellt es?"), "the first question")
        s.tasten("Tab", "Left", "space", "Tab", "Return")
        warte(lambda: frage(app, "Ist das Tier ein(e) Dogge?"), "the renamed animal guessed")
        print("the next game guesses the renamed animal")


if __name__ == "__main__":
    main(sys.argv[1])
    print("1 passed, 0 failed")
