"""The main window at its stored size, state by state: no scroll bar shows, the protocol is
585 x 185, the focus is where it belongs, Tab goes round the controls of the state and nothing
else, and Space on "Weiter" goes on. Scroll bars show only while the window is smaller than its
controls. A game of thirteen questions fills the protocol: eleven lines show in full and the top
of the twelfth, and still no scroll bar shows.

    tests/desktop/zustaende_test.py PROGRAMM [ORDNER]

With ORDNER, a screenshot of each state is written there."""

import os
import sys

from schreibtisch import (HAUPTFENSTER, START, Schreibtisch, alle, beschreibe, finde, fokus, frage,
                          hat, warte)

TIER = "Geben Sie den neuen Tiernamen an:"
FRAGE = 'Geben Sie eine für das neue Tier mit "ja" zu beantwortende Unterscheidungsfrage an:'
BREIT = "W" * 50
WEITER = ("push button", "Weiter")


def datensatz(text):
    roh = text.encode("cp1252")
    return bytes([len(roh)]) + roh + bytes(50 - len(roh))


def wissen(*texte):
    """A knowledge file from the texts in preorder; None is the mark of a missing side."""
    return b"".join(datensatz(t) if t else bytes(51) for t in texte)


# Each state: how it is reached from the one before, what shows it, the focus owner, and the
# round that Tab makes from there.
ZUSTAENDE = [
    ("idle", [], ("label", START), [("label", START)]),
    ("asking", ["alt+r"], WEITER, [WEITER, ("radio button", "ja")]),
    # Space on "Weiter" goes on, with the answer standing: "ja", chosen with Space.
    ("asking the longest guess", ["Tab", "space", "Tab", "space"], WEITER,
     [WEITER, ("radio button", "ja")]),
    ("learning", ["Tab", "Right", "space", "Tab", "Return"], ("text", TIER),
     [("text", TIER), ("text", FRAGE), WEITER]),
]

ZEIGT = {
    "idle": lambda app: finde(app, "label", START),
    "asking": lambda app: frage(app, "Ist es breit?"),
    "asking the longest guess": lambda app: frage(app, f"Ist das Tier ein(e) {BREIT}?"),
    "learning": lambda app: finde(app, "text", TIER),
}


def main(programm, ordner=None):
    if ordner:
        os.makedirs(ordner, exist_ok=True)
    with Schreibtisch(programm) as s:
        datei = os.path.join(s.ordner, "breit.dat")
        # "nein" leads down a way of thirteen questions, each answered "ja".
        kette = [f"Frage {i}" for i in range(1, 14)] + ["Tier", None, None]
        for i in range(13, 0, -1):
            kette += [f"Sonst {i}", None, None]
        with open(datei, "wb") as f:
            f.write(wissen("Ist es breit", BREIT, None, None, *kette))
        fenster, app = s.starte_hauptfenster(datei)
        stored = s.rahmen(fenster)

        def ist(objekt, rolle_name):
            return objekt is not None and (objekt.getRoleName(), objekt.name) == rolle_name

        def fokus_auf(rolle_name, was):
            return warte(lambda: ist(fokus(app), rolle_name),
                         f"the focus on {rolle_name} {was} (it is on {beschreibe(fokus(app))})")

        def bedienbar():
            """The showing controls in the window that take the focus."""
            import pyatspi
            client = finde(app, "frame", HAUPTFENSTER)
            return sorted((o.getRoleName(), o.name) for o in alle(client)
                          if o.getRoleName() not in ("menu", "menu item", "menu bar")
                          and all(hat(o, z) for z in (pyatspi.STATE_FOCUSABLE,
                                                      pyatspi.STATE_SENSITIVE,
                                                      pyatspi.STATE_SHOWING)))

        def runde(erster):
            """Tab from the focus owner until the focus comes back to it."""
            gesehen = [erster]
            for _ in range(8):
                vorher = gesehen[-1]
                s.tasten("Tab")
                jetzt = warte(lambda: (lambda f: f if f is not None and not ist(f, vorher)
                                       else None)(fokus(app)),
                              f"the focus to move on Tab from {vorher}")
                paar = (jetzt.getRoleName(), jetzt.name)
                if paar == erster:
                    return gesehen
                gesehen.append(paar)
            raise AssertionError(f"Tab never came back: {gesehen}")

        for name, tasten, fokus_soll, runde_soll in ZUSTAENDE:
            s.tasten(*tasten) if tasten else None
            warte(lambda: ZEIGT[name](app), f"the state {name!r}")
            fokus_auf(fokus_soll, f"in the state {name!r}")
            # The stored size stays, and all controls fit: no scroll bar.
            assert s.rahmen(fenster)["breite"] == stored["breite"]
            balken = finde(app, "scroll bar")
            assert balken is None, f"a scroll bar shows in the state {name!r}"
            groesse = protokoll_groesse(app)
            assert groesse == (585, 185), f"the protocol is {groesse} in the state {name!r}"
            if len(runde_soll) > 1:
                gesehen = runde(fokus_soll)
            else:
                # Tab would leave the focus where it is: nothing else can take it.
                gesehen = bedienbar()
            assert gesehen == runde_soll, f"Tab in the state {name!r} goes {gesehen}"
            print(f"{name}: focus {fokus_soll}, Tab {gesehen}, no scroll bar")
            if ordner:
                s.bildschirmfoto(os.path.join(ordner, name.replace(" ", "-") + ".png"))

        # Smaller than the controls, both scroll bars show; at the stored size again, none.
        def balken():
            return [o for o in alle(app) if o.getRoleName() == "scroll bar"
                    and hat(o, pyatspi.STATE_SHOWING)]
        import pyatspi
        s.x("xdotool", "windowsize", str(fenster), "400", "250")
        warte(lambda: len(balken()) == 2, "both scroll bars in a small window")
        s.x("xdotool", "windowsize", str(fenster), str(stored["breite"]), str(stored["hoehe"]))
        warte(lambda: not balken(), "no scroll bar at the stored size again")
        print("smaller than the controls: both scroll bars; at the stored size: none")

        # The learning ends; the next game answers "nein" to the first question, then "ja" to
        # thirteen more: fourteen protocol lines.
        s.tippe("Wal")
        s.tasten("Tab")
        s.tippe("Ist es groß")
        s.tasten("Return")
        warte(lambda: (lambda f: f is not None and f.name.endswith(START))(fokus(app)),
              "the game to end")
        s.tasten("alt+r")
        warte(lambda: frage(app, "Ist es breit?"), "the first question")
        # "nein" stands from the guess before.
        s.tasten("Return")
        warte(lambda: frage(app, "Frage 1?"), "the long way")
        s.tasten("Tab", "Left", "space", "Tab")
        for i in range(1, 14):
            warte(lambda: frage(app, f"Frage {i}?"), f"question {i}")
            s.tasten("Return")
        warte(lambda: frage(app, "Ist das Tier ein(e) Tier?"), "the guess")
        liste = finde(app, "list", "Protokoll")
        zeilen = warte(lambda: (lambda z: z if len(z) == 14 else None)(
            [k for k in liste if k is not None]), "fourteen protocol lines")
        oben = liste.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        unten = oben[1] + oben[3]
        orte = [z.queryComponent().getExtents(pyatspi.DESKTOP_COORDS) for z in zeilen]
        anfang = [o[1] for o in orte]
        ende = [o[1] + o[3] for o in orte]
        assert protokoll_groesse(app) == (585, 185), protokoll_groesse(app)
        assert ende[10] <= unten, f"the eleventh line ends at {ende[10]}, the list at {unten}"
        assert anfang[11] < unten < ende[11], \
            f"the twelfth line is at {anfang[11]}..{ende[11]}, the list ends at {unten}"
        assert anfang[12] >= unten, f"the thirteenth line begins at {anfang[12]}"
        assert not balken(), "a scroll bar shows with a full protocol"
        print("a full protocol: eleven lines and the top of the twelfth, no scroll bar")
        if ordner:
            s.bildschirmfoto(os.path.join(ordner, "full-protocol.png"))



def protokoll_groesse(app):
    import pyatspi
    liste = finde(app, "list", "Protokoll")
    _, _, breite, hoehe = liste.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return breite, hoehe


if __name__ == "__main__":
    main(*sys.argv[1:3])
    print("1 passed, 0 failed")
