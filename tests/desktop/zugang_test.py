"""What a screen reader gets, keys only: every state change moves the focus, to what carries it; the
panels are groupings, "Wissenstruktur" is a window, "Weiter" is the default button; Ctrl+B and
the action of "Protokoll:" open the picture."""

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

        fokus_mit("the welcome text", lambda f: f.name == START)
        hauptframe = finde(app, "frame", HAUPTFENSTER)
        innen = [o for o in alle(hauptframe) if o != hauptframe]
        assert not [o for o in innen if o.getRoleName() == "frame"], "a panel is a window"

        s.tasten("alt+r")
        fokus_mit("the question with the answer standing",
                  lambda f: f.name == "Ist das Tier ein(e) Amsel? Antwort: keine, gilt als nein")
        weiter = finde(app, "push button", "Weiter")
        assert weiter.getState().contains(pyatspi.STATE_IS_DEFAULT), '"Weiter" is not default'
        assert weiter.description == "Ist das Tier ein(e) Amsel? Antwort: keine, gilt als nein", \
            weiter.description
        s.tasten("Tab")
        antwort = fokus_mit("the answers", lambda f: f.getRoleName() == "radio button")
        gruppe = antwort.parent
        assert gruppe.getRoleName() == "panel" and gruppe.name == "Ist das Tier ein(e) Amsel?", \
            f"the answers are in {beschreibe(gruppe)}"
        s.tasten("Right", "space")
        s.tasten("Return")
        fokus_mit("the animal field", lambda f: f.name == "Geben Sie den neuen Tiernamen an:")
        s.tippe("Hund")
        s.tasten("Tab")
        s.tippe("Bellt es")
        s.tasten("Return")
        fokus_mit("the welcome text with what was learned",
                  lambda f: f.name == "Ich habe „Hund“ gelernt. " + START)

        # The focus moves with every question, so that readers, which follow the focus only,
        # read each: Enter on the question moves it to the answers, whose group has the question.
        s.tasten("alt+r")
        fokus_mit("the learned question", lambda f: f.name == "Bellt es? Antwort: nein")
        s.tasten("Return")
        antwort = fokus_mit("the answer nein",
                            lambda f: f.getRoleName() == "radio button" and f.name == "nein")
        assert antwort.parent.name == "Ist das Tier ein(e) Amsel?", beschreibe(antwort.parent)
        s.tasten("Left", "Return")
        fokus_mit('"Ich bin gut..."', lambda f: f.name == "OK")
        s.tasten("Return")
        fokus_mit("the welcome text, said once what was learned", lambda f: f.name == START)
        # Enter on the answers moves it back to the question.
        s.tasten("alt+r")
        fokus_mit("the learned question", lambda f: f.name == "Bellt es? Antwort: ja")
        s.tasten("Tab", "Return")
        fokus_mit("the guess", lambda f: f.name == "Ist das Tier ein(e) Hund? Antwort: ja")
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
