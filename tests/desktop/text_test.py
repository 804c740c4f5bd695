"""Learned text is shown as typed, never as markup, and the longest guess shows in full: the
label wraps inside its panel, within a word where one word is too wide."""

import sys

from schreibtisch import START, Schreibtisch, finde, frage, warte

def main(programm, bild=None):
    import pyatspi
    with Schreibtisch(programm) as s:
        fenster, app = s.starte_hauptfenster()

        def zeigt(name, was):
            return warte(lambda: finde(app, "label", name) or frage(app, name), was)

        s.tasten("alt+r")
        zeigt("Ist das Tier ein(e) Amsel?", "the first guess")
        s.tasten("Tab", "Right", "space", "Return")
        s.tippe("<b>Hund</b>")
        s.tasten("Tab")
        s.tippe("Bellt es")
        s.tasten("Return")
        zeigt("Ich habe „<b>Hund</b>“ gelernt. " + START, "the idle state")

        s.tasten("alt+r")
        zeigt("Bellt es?", "the learned question")
        s.tasten("Tab", "Left", "space", "Return")
        zeigt("Ist das Tier ein(e) <b>Hund</b>?", "the guess with its tags as text")

        # "nein", and the longest animal there is: one word of 50 wide letters.
        s.tasten("Tab", "Right", "space", "Return")
        s.tippe("W" * 50)
        s.tasten("Tab")
        s.tippe("Ist es breit")
        s.tasten("Return")
        zeigt("Ich habe „" + "W" * 50 + "“ gelernt. " + START, "the idle state")

        s.tasten("alt+r")
        zeigt("Bellt es?", "the first question")
        s.tasten("Tab", "Left", "space", "Return")
        zeigt("Ist es breit?", "the second question")
        s.tasten("Return")
        label = zeigt("Ist das Tier ein(e) " + "W" * 50 + "?", "the guess of 71 characters")
        panel = finde(app, "frame", "Frage") or label.parent
        lx, ly, lb, lh = label.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        px, py, pb, ph = panel.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print(f"guess label {lb} x {lh} at {lx - px},{ly - py} in its panel of {pb} x {ph}")
        assert px <= lx and lx + lb <= px + pb and py <= ly and ly + lh <= py + ph, \
            "the guess does not fit its panel"
        assert lh >= 2 * 14, "the guess of 71 wide characters is not wrapped"
        if bild:
            s.bildschirmfoto(bild)


if __name__ == "__main__":
    main(sys.argv[1], *sys.argv[2:])
    print("1 passed, 0 failed")
