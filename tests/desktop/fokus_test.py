"""Keys only: after a refusal the focus is in the field the message is about; entering a field
selects what it kept from last time, so typing replaces it; every question finds the focus on
"Weiter", whether the game went on from "Weiter" or from an answer."""

import sys

from schreibtisch import Schreibtisch, beschreibe, fokus, frage, warte

TIER = "Geben Sie den neuen Tiernamen an:"
START = "Öffnen Sie eine Wissensdatei oder Raten Sie ein Tier."


def main(programm):
    with Schreibtisch(programm) as s:
        fenster, app = s.starte_hauptfenster()

        def fokus_auf(rolle, name, was):
            return warte(lambda: (lambda f: f if f is not None and f.getRoleName() == rolle
                                  and f.name == name else None)(fokus(app)),
                         f"the focus on {was} (it is on {beschreibe(fokus(app))})")

        def weiter_bei(text):
            warte(lambda: frage(app, text), f"the question {text!r}")
            fokus_auf("push button", "Weiter", f'"Weiter" at {text!r}')

        s.tasten("alt+r")
        weiter_bei("Ist das Tier ein(e) Amsel?")
        # "nein" with the arrow key and Space, back to "Weiter" and Enter: the learning panel.
        s.tasten("Tab", "Right", "space", "Tab", "Return")
        fokus_auf("text", TIER, "the animal field")

        # The animal is missing while the question field has the focus: the box is about the
        # animal, and the focus goes there.
        s.tasten("Tab")
        s.tippe("Bellt es")
        s.tasten("Return")
        s.fenster("faunadrom")
        s.tasten("Return")
        warte(lambda: s.aktives_fenster() == fenster, "the main window back after the box")
        fokus_auf("text", TIER, "the animal field the refusal was about")
        s.tippe("Hund")
        s.tasten("Return")
        fokus_auf("label", "Ich habe „Hund“ gelernt. " + START,
                  "the welcome text after the game, with what was learned")

        # Next game: "ja" to "Bellt es?" by Enter on the answer, "nein" to "Hund" by Space on
        # "Weiter"; both fields keep their texts, and typing replaces them because entering
        # selects them.
        s.tasten("alt+r")
        weiter_bei("Bellt es?")
        s.tasten("Tab", "Left", "space", "Return")
        weiter_bei("Ist das Tier ein(e) Hund?")
        s.tasten("Tab", "Right", "space", "Tab", "space")
        feld = fokus_auf("text", TIER, "the animal field in the second game")
        auswahl = feld.queryText()
        assert auswahl.getNSelections() == 1 and auswahl.getSelection(0) == (0, 4), \
            "the kept animal is not selected"
        s.tippe("Wolf")
        s.tasten("Tab")
        s.tippe("Heult es")
        s.tasten("Return")
        fokus_auf("label", "Ich habe „Wolf“ gelernt. " + START,
                  "the welcome text after the second game")
        s.tasten("alt+r", "Tab", "Left", "space", "Tab", "Return")
        weiter_bei("Heult es?")
        s.tasten("Return")
        weiter_bei("Ist das Tier ein(e) Wolf?")


if __name__ == "__main__":
    main(sys.argv[1])
    print("1 passed, 0 failed")
