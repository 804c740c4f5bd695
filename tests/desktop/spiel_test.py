"""The game made visible, on a real display with "Wissenstruktur" open as an outline beside it:
the outline selects each question and guess as the game asks it, and Rücktaste goes back to the
question before with its answer standing and "Weiter" keeping the focus. The main window keeps
the keyboard throughout, and the picture window tells screen readers nothing meanwhile: no
focus, no selection."""

import sys

from schreibtisch import (START, Schreibtisch, alle, beschreibe, fokus, frage, warte,
                          wissensdatei)

# A question, a question and a guess on its "ja" side, a guess on its "nein" side.
BAUM = ("Hat es Fell", ("Bellt es", "Hund", "Katze"), "Amsel")


def main(programm):
    import pyatspi
    from gi.repository import GLib

    with Schreibtisch(programm) as s:
        pfad = f"{s.ordner}/spiel.dat"
        with open(pfad, "wb") as f:
            f.write(wissensdatei(BAUM))
        fenster, app = s.starte_hauptfenster(pfad)

        # "Wissenstruktur" as an outline, beside the main window.
        bild = s.wissenstruktur()
        s.kontextmenue("Down", "Down", "Return")
        s.x("xdotool", "windowmove", str(bild), "0", "0")
        s.x("xdotool", "windowactivate", "--sync", str(fenster))
        warte(lambda: s.aktives_fenster() == fenster, "the main window")

        # What the picture window tells screen readers from now on.
        gehoert = []

        def fenster_von(objekt):
            while objekt is not None and objekt.getRoleName() not in ("frame", "window"):
                objekt = objekt.parent
            return objekt

        def hoere(ereignis):
            if ereignis.type.startswith("object:state-changed") and not ereignis.detail1:
                return
            try:
                oben = fenster_von(ereignis.source)
            except Exception:
                return
            if oben is not None and oben.name == "Wissenstruktur":
                gehoert.append(f"{ereignis.type} {beschreibe(ereignis.source)}")

        arten = ("focus:", "object:state-changed:focused", "object:state-changed:selected",
                 "object:selection-changed", "object:active-descendant-changed")
        pyatspi.Registry.registerEventListener(hoere, *arten)
        kontext = GLib.MainContext.default()

        def pumpe():
            while kontext.pending():
                kontext.iteration(False)

        def gewaehlt():
            """The rows of the outline selected now."""
            pumpe()
            return [o.name for o in alle(fenster_von(finde_zeile()))
                    if o.getRoleName() in ("tree item", "table cell")
                    and o.getState().contains(pyatspi.STATE_SELECTED)]

        def finde_zeile():
            for o in alle(app):
                if o.getRoleName() in ("tree item", "table cell"):
                    return o
            return None

        def folgt(zeile, text):
            warte(lambda: frage(app, text), f"the question {text!r}")
            warte(lambda: gewaehlt() == [zeile],
                  f"the outline to select {zeile!r} (it selects {gewaehlt()})")
            weiter = fokus(app)
            assert weiter is not None and weiter.name == "Weiter", \
                f"the focus is on {beschreibe(weiter)}"
            assert s.aktives_fenster() == fenster, "the main window lost the keyboard"

        def protokoll():
            liste = [o for o in alle(app) if o.getRoleName() == "list" and o.name == "Protokoll"]
            return [z.name for z in liste[0] if z is not None]

        s.tasten("alt+r")
        folgt("Hat es Fell?", "Hat es Fell?")
        # "ja", chosen on the answers.
        s.tasten("Tab", "space", "Tab", "Return")
        folgt("ja: Bellt es?", "Bellt es?")
        s.tasten("Tab", "Right", "space", "Tab", "Return")
        folgt("nein: Katze", "Ist das Tier ein(e) Katze?")
        print("the outline follows the game")

        # Rücktaste: back to "Bellt es?", its line gone, "nein" standing, "Weiter" focused.
        s.tasten("BackSpace")
        folgt("ja: Bellt es?", "Bellt es?")
        assert protokoll() == ["Hat es Fell? |ja"], protokoll()
        nein = [o for o in alle(app) if o.getRoleName() == "radio button" and o.name == "nein"]
        assert nein and nein[0].getState().contains(pyatspi.STATE_CHECKED), "nein is not chosen"
        weiter = fokus(app)
        assert weiter.description == "Bellt es? Antwort: nein", weiter.description
        # Again, back to the first question; there it does nothing.
        s.tasten("BackSpace")
        folgt("Hat es Fell?", "Hat es Fell?")
        s.tasten("BackSpace")
        folgt("Hat es Fell?", "Hat es Fell?")
        assert protokoll() == [], protokoll()
        print("Rücktaste goes back to the question before, and does nothing at the first")

        # The game goes on from there: "ja" stands, to the dog, which is right.
        s.tasten("Return")
        folgt("ja: Bellt es?", "Bellt es?")
        s.tasten("Return")
        folgt("ja: Hund", "Ist das Tier ein(e) Hund?")
        s.tasten("Return")
        warte(lambda: [o for o in alle(app) if o.name == "Ich bin gut..."],
              "the box of a right guess")
        s.tasten("Return")
        warte(lambda: (lambda f: f is not None and f.name.endswith(START))(fokus(app)),
              "the game to end")
        pumpe()
        pyatspi.Registry.deregisterEventListener(hoere, *arten)
        assert not gehoert, f"the picture window told screen readers: {gehoert}"
        print("the main window kept the keyboard; the picture window said nothing")


if __name__ == "__main__":
    main(sys.argv[1])
    print("1 passed, 0 failed")
