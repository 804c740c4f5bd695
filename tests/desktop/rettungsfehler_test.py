"""A rescue that fails is said on the screen: with the data folder's disk full, an animal
learned brings a message box after the game, which says why and what to do and which a screen
reader reads; the data folder holds no empty or partial file, and closing asks nothing."""

import os
import resource
import signal
import sys

from schreibtisch import HAUPTFENSTER, Schreibtisch, alle, fokus, warte


def voller_datentraeger():
    """In the program's process before it starts: no file grows past 200 bytes, as on a full
    disk. A write beyond fails with EFBIG instead of ending the process."""
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (200, 200))


def meldung(app):
    """The text of the showing message box about the rescue, as a screen reader gets it."""
    for fenster in app:
        if fenster is None or fenster.getRoleName() not in ("alert", "dialog"):
            continue
        for objekt in alle(fenster):
            if objekt.getRoleName() == "label" and "gerettet" in objekt.name:
                return objekt.name
    return None


def main(programm):
    with Schreibtisch(programm) as s:
        prozess = s.starte_programm(vorbereitung=voller_datentraeger)
        fenster = s.fenster(HAUPTFENSTER)
        warte(lambda: s.aktives_fenster() == fenster, "the main window to be active")
        app = s.anwendung()
        # The first game: "nein" to the Amsel, then the animal and its question.
        s.tasten("alt+r", "Tab", "Right", "space", "Tab", "Return")
        warte(lambda: (lambda f: f is not None and f.getRoleName() == "text")(fokus(app)),
              "the learning panel")
        s.tippe("Hund")
        s.tasten("Tab")
        s.tippe("Bellt es")
        s.tasten("Return")

        box = s.fenster("faunadrom")
        warte(lambda: s.aktives_fenster() == box, "the message that the rescue failed")
        text = warte(lambda: meldung(app), "the message's text through the accessibility bus")
        gerettet = os.path.join(s.env["HOME"], ".local", "share", "faunadrom", "Gerettet")
        assert text == ("Das Gelernte kann nicht in „" + gerettet + "“ gerettet werden: Disk "
                        "full. Speichern Sie es mit „Speichern unter...“."), text
        assert os.listdir(gerettet) == [], os.listdir(gerettet)
        print(f"said: {text}")

        s.tasten("Return")
        warte(lambda: s.aktives_fenster() == fenster, "the main window after the message")
        s.tasten("alt+F4")
        warte(lambda: prozess.poll() is not None, "the program to end without a question")
        print("closed without a question")


if __name__ == "__main__":
    main(sys.argv[1])
    print("1 passed, 0 failed")
