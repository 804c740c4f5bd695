"""A child's mistakes, by keys on a real display. "nein" to a right guess: Escape while learning
goes back to the guess, "Weiter" takes the focus and says the guess again, and the answer is
given anew. The next lesson keeps the last one's question in its field: refused, with the focus
on that question, selected, so that typing replaces it."""

import os
import sys

from schreibtisch import (START, Schreibtisch, beschreibe, finde, fokus, frage, warte,
                          wissensdatei)

TIER = "Geben Sie den neuen Tiernamen an:"
FRAGE = 'Geben Sie eine für das neue Tier mit "ja" zu beantwortende Unterscheidungsfrage an:'


def main(programm):
    with Schreibtisch(programm) as s:
        pfad = os.path.join(s.ordner, "tiere.dat")
        with open(pfad, "wb") as datei:
            datei.write(wissensdatei(("Fliegt es", "Amsel", "Hund")))
        fenster, app = s.starte_hauptfenster(pfad)

        def fokus_mit(was, bedingung):
            return warte(lambda: (lambda f: f if f is not None and bedingung(f) else None)(
                fokus(app)), f"{was} (the focus is on {beschreibe(fokus(app))})")

        def antworte(text, taste):
            """At the question text, the answer chosen by an arrow key, then Enter."""
            warte(lambda: frage(app, text), f"the question {text!r}")
            fokus_mit(f'"Weiter" at {text!r}', lambda f: f.name == "Weiter")
            s.tasten("Tab", taste, "space", "Tab", "Return")

        def ende():
            fokus_mit("the end of the game", lambda f: f.name.endswith(START))

        # The dog's question is taught.
        s.tasten("alt+r")
        antworte("Fliegt es?", "Right")
        antworte("Ist das Tier ein(e) Hund?", "Right")
        fokus_mit("the animal field", lambda f: f.name == TIER)
        s.tippe("Dackel")
        s.tasten("Tab")
        s.tippe("Hat es ganz kurze Beine")
        s.tasten("Return")
        ende()

        # "nein" to a right guess, then Escape: the guess again, said on "Weiter".
        s.tasten("alt+r")
        antworte("Fliegt es?", "Left")
        antworte("Ist das Tier ein(e) Amsel?", "Right")
        fokus_mit("the animal field", lambda f: f.name == TIER)
        s.tasten("Escape")
        weiter = fokus_mit('"Weiter" at the guess again', lambda f: f.name == "Weiter")
        warte(lambda: weiter.description == "Ist das Tier ein(e) Amsel? Antwort: nein",
              f"the guess said again (it says {weiter.description!r})")
        print("Escape went back to the guess")

        # Answered nein again, on purpose this time: the pigeon, with the dachshund's question
        # still in its field.
        s.tasten("Return")
        fokus_mit("the animal field", lambda f: f.name == TIER)
        s.tippe("Taube")
        s.tasten("Return")
        warnung = ("Die Frage gehört noch zum letzten Tier. Bitte geben Sie eine Frage für "
                   "„Taube“ an.")
        box = s.fenster("faunadrom")
        warte(lambda: s.aktives_fenster() == box and finde(app, "label", warnung), "the refusal")
        s.tasten("Return")
        warte(lambda: s.aktives_fenster() == fenster, "the main window back after the box")
        feld = fokus_mit("the question field", lambda f: f.name == FRAGE)
        auswahl = feld.queryText()
        assert auswahl.getNSelections() == 1 and auswahl.getSelection(0) == (0, 23), \
            "the last lesson's question is not selected"
        s.tippe("Lebt es in der Stadt")
        s.tasten("Return")
        ende()
        print("the last lesson's question refused, the pigeon learned with its own")

        s.tasten("alt+r")
        antworte("Fliegt es?", "Left")
        warte(lambda: frage(app, "Lebt es in der Stadt?"), "the pigeon's question")


if __name__ == "__main__":
    main(sys.argv[1])
    print("1 passed, 0 failed")
