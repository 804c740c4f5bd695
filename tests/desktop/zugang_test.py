"""What a screen reader gets, keys only: the focus carries each state; a question that comes while
"Weiter" keeps the focus is a notification shown with the question and the answer standing; the
panels are groupings, "Wissenstruktur" is a window, "Weiter" is the default button and says the
question with the answer it gives; Ctrl+B and the action of "Protokoll:" open the picture."""

import sys

from schreibtisch import HAUPTFENSTER, Schreibtisch, alle, beschreibe, finde, fokus, warte

START = "Öffnen Sie eine Wissensdatei oder Raten Sie ein Tier."


def main(programm):
    import pyatspi
    with Schreibtisch(programm) as s:
        fenster, app = s.starte_hauptfenster()

        def fokus_mit(was, bedingung):
            return warte(lambda: (lambda f: f if f is not None and bedingung(f) else None)(
                fokus(app)), f"{was} (the focus is on {beschreibe(fokus(app))})")

        def angesagt(text):
            return warte(lambda: finde(app, "notification", text),
                         f"the notification {text!r}")

        fokus_mit("the welcome text", lambda f: f.name == START)
        hauptframe = finde(app, "frame", HAUPTFENSTER)
        innen = [o for o in alle(hauptframe) if o != hauptframe]
        assert not [o for o in innen if o.getRoleName() == "frame"], "a panel is a window"

        s.tasten("alt+r")
        weiter = fokus_mit('"Weiter"', lambda f: f.name == "Weiter")
        assert weiter.getState().contains(pyatspi.STATE_IS_DEFAULT), '"Weiter" is not default'
        warte(lambda: weiter.description ==
              "Ist das Tier ein(e) Amsel? Antwort: keine, gilt als nein", "the description")
        s.tasten("Tab")
        antwort = fokus_mit("the answers", lambda f: f.getRoleName() == "radio button")
        gruppe = antwort.parent
        assert gruppe.getRoleName() == "panel" and gruppe.name == "Ist das Tier ein(e) Amsel?", \
            f"the answers are in {beschreibe(gruppe)}"
        s.tasten("Right", "space")
        warte(lambda: weiter.description == "Ist das Tier ein(e) Amsel? Antwort: nein",
              "the description with the answer nein")
        s.tasten("Return")
        fokus_mit("the animal field", lambda f: f.name == "Geben Sie den neuen Tiernamen an:")
        panel = finde(app, "panel", "Neues Tier")
        assert panel is not None, "the learning panel is no named group"
        s.tippe("Hund")
        s.tasten("Tab")
        s.tippe("Bellt es")
        s.tasten("Return")
        fokus_mit("the welcome text with what was learned",
                  lambda f: f.name == "Ich habe „Hund“ gelernt. " + START)

        # "Weiter" keeps the focus from question to question: each new one is a notification.
        s.tasten("alt+r")
        fokus_mit('"Weiter"', lambda f: f.name == "Weiter")
        s.tasten("space")
        angesagt("Ist das Tier ein(e) Amsel? Antwort: nein")
        s.tasten("Tab", "Left", "space", "Tab", "Return")
        fokus_mit('"Ich bin gut..."', lambda f: f.name == "OK")
        s.tasten("Return")
        fokus_mit("the welcome text, said once what was learned", lambda f: f.name == START)
        s.tasten("alt+r")
        fokus_mit('"Weiter"', lambda f: f.name == "Weiter")
        s.tasten("Return")
        angesagt("Ist das Tier ein(e) Hund? Antwort: ja")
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
