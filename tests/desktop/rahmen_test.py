"""The main window as the window manager frames it: 610 x 382 with frame and title bar, the frame
centred on the screen, no scroll bar, since the client area holds all controls; the boxes "Info"
and "Ich bin gut..." centred on the screen, wide enough for their titles."""

import os
import re
import sys

from schreibtisch import HAUPTFENSTER, Schreibtisch, finde, warte



def aussen(r):
    return (r["x"] - r["links"], r["y"] - r["oben"],
            r["breite"] + r["links"] + r["rechts"], r["hoehe"] + r["oben"] + r["unten"])


def erwarte_mittig(s, fenster, was):
    """Waits until the window's frame is centred on the screen, to the pixel that an odd
    difference leaves; the window is placed again once its frame is known."""
    breite, hoehe = s.groesse
    gesehen = []

    def mittig():
        r = s.rahmen(fenster)
        x, y, b, h = aussen(r)
        gesehen.append((x, y, b, h))
        return r if r["oben"] > 0 and abs(2 * x + b - breite) <= 1 \
            and abs(2 * y + h - hoehe) <= 1 else None
    try:
        return warte(mittig, f"{was} centred on the screen")
    except AssertionError:
        raise AssertionError(f"{was} is not centred on {breite}x{hoehe}: frame (x, y, width, "
                             f"height) {gesehen[-1]}") from None


def main(programm):
    with Schreibtisch(programm) as s:
        s.starte_programm()
        fenster = s.fenster(HAUPTFENSTER)
        # The size is corrected once the frame is known: wait for it, then measure.
        r = warte(lambda: (lambda r: r if aussen(r)[2:] == (610, 382) else None)(
            s.rahmen(fenster)), "an outer size of 610 x 382")
        erwarte_mittig(s, fenster, "the main window")
        print("main window: client", r["breite"], "x", r["hoehe"], "frame", aussen(r))

        # The taskbar groups the window under the desktop entry and shows its icon.
        eintrag = os.path.join(os.path.dirname(__file__), "..", "..", "app", "desktop",
                               "de.faunadrom.Faunadrom.desktop")
        with open(eintrag, encoding="utf-8") as datei:
            klasse = re.search(r"^StartupWMClass=(.*)$", datei.read(), re.M).group(1)
        wm_class = s.x("xprop", "-id", str(fenster), "WM_CLASS")
        assert wm_class.strip().endswith(f'"{klasse}"'), f"{wm_class} is not {klasse}"
        symbol = s.x("xprop", "-id", str(fenster), "-notype", "_NET_WM_ICON")
        assert "not found" not in symbol and len(symbol) > 1000, "the window has no icon"

        anwendung = s.anwendung()
        # The client area holds all controls: no scroll bar shows.
        warte(lambda: finde(anwendung, "push button", "Weiter"), "the window's controls")
        assert finde(anwendung, "scroll bar") is None, "a scroll bar shows at the stored size"

        warte(lambda: s.aktives_fenster() == fenster, "the main window to be active")
        s.klicke_auf(finde(anwendung, "menu item", "?"))
        warte(lambda: finde(anwendung, "menu item", "Info"), "the menu ?")
        s.tasten("i")
        info = s.fenster("Info")
        erwarte_mittig(s, info, "the box Info")
        s.tasten("Return")
        warte(lambda: s.aktives_fenster() == fenster, "the main window back after Info")

        s.tasten("alt+r")
        warte(lambda: finde(anwendung, "radio button", "ja"), "the question")
        # "ja" with the keyboard: from "Weiter" Tab reaches the radio buttons, Space selects.
        s.tasten("Tab", "space", "Tab", "Return")
        box = s.fenster("faunadrom")
        r = erwarte_mittig(s, box, "the box Ich bin gut...")
        print("box Ich bin gut...: client", r["breite"], "x", r["hoehe"])
        s.bildschirmfoto(sys.argv[2]) if len(sys.argv) > 2 else None
        s.tasten("Return")
        warte(lambda: finde(anwendung, "label",
                            "Öffnen Sie eine Wissensdatei oder Raten Sie ein Tier."),
              "the idle state after the box")


if __name__ == "__main__":
    main(sys.argv[1])
    print("1 passed, 0 failed")
