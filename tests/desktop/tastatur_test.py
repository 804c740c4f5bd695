"""Keys only, as a screen reader user plays: the focus carries each state; "Weiter" has it at
every question and says the question with the answer it gives; a question that comes while
"Weiter" keeps the focus is a notification; after a refusal the focus is in the field the message
is about; entering a field selects what it kept, so typing replaces it; the panels are groupings,
"Wissenstruktur" is a window; Ctrl+B and the action of "Protokoll:" open the picture."""

import sys

from schreibtisch import (HAUPTFENSTER, START, Schreibtisch, alle, beschreibe, finde, fokus, frage,
                          warte)

TIER = "Geben Sie den neuen Tiernamen an:"


def main(programm):
    import pyatspi
    with Schreibtisch(programm) as s:
        fenster, app = s.starte_hauptfenster()

        def fokus_mit(was, bedingung):
            return warte(lambda: (lambda f: f if f is not None and bedingung(f) else None)(
                fokus(app)), f"{was} (the focus is on {beschreibe(fokus(app))})")

        def weiter_bei(text, antwort=None):
            """The question shown, "Weiter" with the focus, and what it says."""
            warte(lambda: frage(app, text), f"the question {text!r}")
            weiter = fokus_mit(f'"Weiter" at {text!r}', lambda f: f.name == "Weiter")
            if antwort:
                warte(lambda: weiter.description == f"{text} Antwort: {antwort}",
                      f"the description of {text!r} (it is {weiter.description!r})")
            return weiter

        def angesagt(text):
            return warte(lambda: finde(app, "notification", text), f"the notification {text!r}")

        fokus_mit("the welcome text", lambda f: f.name == START)
        hauptframe = finde(app, "frame", HAUPTFENSTER)
        innen = [o for o in alle(hauptframe) if o != hauptframe]
        assert not [o for o in innen if o.getRoleName() == "frame"], "a panel is a window"

        # First game: "nein" chosen on the answers, Enter there; a refusal; "Hund" learned.
        s.tasten("alt+r")
        weiter = weiter_bei("Ist das Tier ein(e) Amsel?", "keine, gilt als nein")
        assert weiter.getState().contains(pyatspi.STATE_IS_DEFAULT), '"Weiter" is not default'
        s.tasten("Tab")
        antwort = fokus_mit("the answers", lambda f: f.getRoleName() == "radio button")
        gruppe = antwort.parent
        assert gruppe.getRoleName() == "panel" and gruppe.name == "Ist das Tier ein(e) Amsel?", \
            f"the answers are in {beschreibe(gruppe)}"
        s.tasten("Right", "space")
        warte(lambda: weiter.description == "Ist das Tier ein(e) Amsel? Antwort: nein",
              "the description with the answer nein")
        s.tasten("Return")
        fokus_mit("the animal field", lambda f: f.name == TIER)
        assert finde(app, "panel", "Neues Tier") is not None, "the learning panel is no group"
        # The animal is missing while the question field has the focus: the box is about the
        # animal, and the focus goes there.
        s.tasten("Tab")
        s.tippe("Bellt es")
        s.tasten("Return")
        s.fenster("faunadrom")
        s.tasten("Return")
        warte(lambda: s.aktives_fenster() == fenster, "the main window back after the box")
        fokus_mit("the animal field the refusal was about", lambda f: f.name == TIER)
        s.tippe("Hund")
        s.tasten("Return")
        fokus_mit("the welcome text with what was learned",
                  lambda f: f.name == "Ich habe „Hund“ gelernt. " + START)

        # Second game: "ja" to "Bellt es?" by Enter on the answer, "nein" to "Hund" by Space on
        # "Weiter"; both fields keep their texts, and typing replaces them.
        s.tasten("alt+r")
        weiter_bei("Bellt es?", "nein")
        s.tasten("Tab", "Left", "space", "Return")
        weiter_bei("Ist das Tier ein(e) Hund?", "ja")
        s.tasten("Tab", "Right", "space", "Tab", "space")
        feld = fokus_mit("the animal field in the second game", lambda f: f.name == TIER)
        auswahl = feld.queryText()
        assert auswahl.getNSelections() == 1 and auswahl.getSelection(0) == (0, 4), \
            "the kept animal is not selected"
        s.tippe("Wolf")
        s.tasten("Tab")
        s.tippe("Heult es")
        s.tasten("Return")
        fokus_mit("the welcome text after the second game",
                  lambda f: f.name == "Ich habe „Wolf“ gelernt. " + START)

        # "Weiter" keeps the focus from question to question: each new one is a notification.
        s.tasten("alt+r")
        weiter_bei("Bellt es?", "nein")
        s.tasten("space")
        angesagt("Ist das Tier ein(e) Amsel? Antwort: nein")
        s.tasten("Tab", "Left", "space", "Tab", "Return")
        fokus_mit('"Ich bin gut..."', lambda f: f.name == "OK")
        s.tasten("Return")
        fokus_mit("the welcome text, said once what was learned", lambda f: f.name == START)
        s.tasten("alt+r")
        weiter_bei("Bellt es?", "ja")
        s.tasten("Return")
        angesagt("Heult es? Antwort: ja")
        s.tasten("Return")
        angesagt("Ist das Tier ein(e) Wolf? Antwort: ja")
        s.tasten("Return")
        fokus_mit('"Ich bin gut..."', lambda f: f.name == "OK")
        s.tasten("Return")
        fokus_mit("the welcome text", lambda f: f.name == START)

        s.tasten("ctrl+b")
        s.fenster("Wissenstruktur")
        warte(lambda: finde(app, "frame", "Wissenstruktur"), "Wissenstruktur as a window")
        s.tasten("alt+F4")
        warte(lambda: s.aktives_fenster() == fenster, "the main window back")
        warte(lambda: finde(app, "frame", "Wissenstruktur") is None, "the picture closed")

        protokoll = finde(app, "label", "Protokoll:")
        assert "Strg+B" in protokoll.description, protokoll.description
        protokoll.queryAction().doAction(0)
        warte(lambda: finde(app, "frame", "Wissenstruktur"), "the picture through the action")


if __name__ == "__main__":
    main(sys.argv[1])
    print("1 passed, 0 failed")
