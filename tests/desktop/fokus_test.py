"""Keys only: where the focus is at start, while asking and while learning; Tab never stops on
an invisible container; after a refusal the focus is in the field the message is about; entering
a field selects what it kept from last time, so typing replaces it."""

import sys

from schreibtisch import Schreibtisch, beschreibe, finde, fokus, frage, warte

TIER = "Geben Sie den neuen Tiernamen an:"
START = "Öffnen Sie eine Wissensdatei oder Raten Sie ein Tier."
FRAGE = 'Geben Sie eine für das neue Tier mit "ja" zu beantwortende Unterscheidungsfrage an:'


def main(programm):
    with Schreibtisch(programm) as s:
        fenster, app = s.starte_hauptfenster()

        def fokus_auf(rolle, name, was):
            return warte(lambda: (lambda f: f if f is not None and f.getRoleName() == rolle
                                  and f.name == name else None)(fokus(app)),
                         f"the focus on {was} (it is on {beschreibe(fokus(app))})")

        import pyatspi
        start = fokus_auf("label", START, "the welcome text at start")
        print("at start:", beschreibe(start))

        s.tasten("alt+r")
        erste = "Ist das Tier ein(e) Amsel? Antwort: keine, gilt als nein"
        fokus_auf("label", erste, "the question after Raten")
        s.tasten("Tab")
        fokus_auf("radio button", "ja", "the radio buttons")
        s.tasten("Tab")
        fokus_auf("push button", "Weiter", '"Weiter"')
        s.tasten("Tab")
        fokus_auf("label", erste, "the question after one round")
        print("asking: question -> radio button 'ja' -> Weiter -> question")

        # "nein" with the arrow key and Space, confirmed with Enter: the learning panel.
        s.tasten("Tab", "Right", "space")
        warte(lambda: hat_zustand(finde(app, "radio button", "nein"), pyatspi.STATE_CHECKED),
              '"nein" selected')
        s.tasten("Return")
        fokus_auf("text", TIER, "the animal field")
        s.tasten("Tab")
        fokus_auf("text", FRAGE, "the question field")
        s.tasten("Tab")
        fokus_auf("push button", "Weiter", '"Weiter" while learning')
        s.tasten("Tab")
        fokus_auf("text", TIER, "the animal field again")
        print("learning: animal field -> question field -> Weiter -> animal field")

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

        # Next game: "ja" to "Bellt es?", "nein" to "Hund"; both fields keep their texts, and
        # typing replaces them because entering selects them.
        s.tasten("alt+r")
        warte(lambda: frage(app, "Bellt es?"), "the learned question")
        s.tasten("Tab", "Left", "space", "Return")
        warte(lambda: frage(app, "Ist das Tier ein(e) Hund?"), "the guess Hund")
        # Each question takes the focus, from the answers too.
        s.tasten("Tab", "Right", "space", "Return")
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
        s.tasten("alt+r", "Tab", "Left", "space", "Return")
        warte(lambda: frage(app, "Heult es?"), "the question typed over the old one")
        s.tasten("Return")
        warte(lambda: frage(app, "Ist das Tier ein(e) Wolf?"),
              "the animal typed over the old one")


def hat_zustand(objekt, zustand):
    return objekt is not None and objekt.getState().contains(zustand)


if __name__ == "__main__":
    main(sys.argv[1])
    print("1 passed, 0 failed")
