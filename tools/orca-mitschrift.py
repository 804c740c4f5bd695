#!/usr/bin/python3
"""Plays a keyboard-only game with the screen reader Orca listening and prints what Orca says.

Starts the program on a private desktop (Xvfb, openbox, the accessibility bus) with Orca beside
it, speaking into its debug log only (speech-dispatcher's dummy output, no sound card needed),
then plays with the keys alone: Tab to the answers, Space or an arrow to choose, Tab back to
"Weiter", Enter or Space to go on. A first game answers "nein", meets two refused inputs and
learns a new animal with a question; two more games ask the learned question and guess right,
one going on from "Weiter", one from an answer. At last the picture opens.

    /usr/bin/python3 tools/orca-mitschrift.py build/release/app/faunadrom

Needs Debian's orca, speech-dispatcher and speech-dispatcher-audio-plugins besides what the
desktop tests need."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "desktop"))
from schreibtisch import Schreibtisch, warte  # noqa: E402

# The game, step by step: what the user does, the keys ("tippe:" types a text), and words Orca
# says once the step has taken effect.
SPIEL = [
    ("program starts", [], "Öffnen Sie eine Wissensdatei"),
    ("Alt+R", ["alt+r"], "Amsel?"),
    ("Tab to the answers", ["Tab"], "ja"),
    ("Right, Space: nein", ["Right", "space"], "nein"),
    ("Tab back to Weiter", ["Tab"], "Weiter"),
    ("Enter", ["Return"], "Tiernamen"),
    ("Enter with the fields empty: refused", ["Return"], "Bitte geben Sie"),
    ("Enter closes the box", ["Return"], "Tiernamen"),
    ("type Amsel, Tab, Fliegt es, Enter: refused",
     ["tippe:Amsel", "Tab", "tippe:Fliegt es", "Return"], "das ich geraten habe"),
    ("Enter closes the box", ["Return"], "Tiernamen"),
    ("type Hund, Tab", ["tippe:Hund", "Tab"], "Unterscheidungsfrage"),
    ("type Bellt es, Enter", ["tippe:Bellt es", "Return"], "gelernt"),
    ("Alt+R, next game", ["alt+r"], "Bellt es?"),
    ("Enter on Weiter: the answer standing is nein", ["Return"], "Amsel?"),
    ("Tab, Left, Space: ja", ["Tab", "Left", "space"], "ja"),
    ("Tab back to Weiter", ["Tab"], "Weiter"),
    ("Space on Weiter: right guess", ["space"], "Ich bin gut"),
    ("Enter closes the box", ["Return"], "Öffnen Sie eine Wissensdatei"),
    ("Alt+R, third game", ["alt+r"], "Bellt es?"),
    ("Tab to the answers: ja stands", ["Tab"], "ja"),
    ("Enter on the answer", ["Return"], "Hund?"),
    ("Enter on Weiter: right guess", ["Return"], "Ich bin gut"),
    ("Enter closes the box", ["Return"], "Öffnen Sie eine Wissensdatei"),
    ("Ctrl+B: the picture", ["ctrl+b"], "Wissenstruktur"),
]


def main(programm):
    with Schreibtisch(programm) as s:
        protokoll = os.path.join(s.ordner, "orca.log")
        # Speech goes nowhere: the dummy voice on ALSA's null device, so no sound card is needed.
        einstellungen = os.path.join(s.env["HOME"], ".config", "speech-dispatcher")
        os.makedirs(einstellungen)
        with open(os.path.join(einstellungen, "speechd.conf"), "w") as datei:
            datei.write('AudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
                        'AddModule "dummy" "sd_dummy" "dummy.conf"\nDefaultModule dummy\n')
        env = s.umgebung(GSETTINGS_BACKEND="memory")
        # Orca writes its log through a buffer; line by line, it can be followed while it speaks.
        # Braille is off: with no braille display, Orca would try to reach one at every object.
        zeilenweise = (
            "import builtins, runpy, sys\n"
            "protokoll = sys.argv[1]\n"
            "oeffne = builtins.open\n"
            "def zeilen(datei, modus='r', *a, **k):\n"
            "    if datei == protokoll and 'w' in modus:\n"
            "        return oeffne(datei, modus, 1, encoding='utf-8')\n"
            "    return oeffne(datei, modus, *a, **k)\n"
            "builtins.open = zeilen\n"
            "import orca.settings\n"
            "orca.settings.enableBraille = False\n"
            "orca.settings.enableBrailleMonitor = False\n"
            "sys.argv = ['orca', '--replace', '--debug-file=' + protokoll]\n"
            "runpy.run_path('/usr/bin/orca', run_name='__main__')\n")
        fehlerausgabe = os.path.join(s.ordner, "orca.stderr")
        with open(fehlerausgabe, "w") as fehler:
            s.starte(["/usr/bin/python3", "-c", zeilenweise, protokoll], env=env,
                     stdout=subprocess.DEVNULL, stderr=fehler)

        def lies(pfad):
            """The file's text, or nothing where it was never written."""
            if not os.path.exists(pfad):
                return ""
            with open(pfad, encoding="utf-8", errors="replace") as datei:
                return datei.read()

        def protokolltext():
            return lies(protokoll)

        def gesagt():
            return re.findall(r"SPEECH OUTPUT: '(.*?)'", protokolltext())

        def gedrueckt():
            """How many key presses Orca has taken so far."""
            return protokolltext().count("type=ATSPI_KEY_PRESSED_EVENT")

        def druecke(befehl):
            """One key down, and wait until Orca has it. Qt hands each key to Orca and holds it
            until Orca answers, but a shortcut such as Alt+R acts at once: pressed faster than
            Orca answers, the menu bar would see Alt only after R, and take Alt's release as a
            call to the keyboard."""
            vorher = gedrueckt()
            s.x("xdotool", *befehl)
            warte(lambda: gedrueckt() > vorher, f"Orca to take {befehl[-1]}")

        try:
            warte(lambda: "Screen reader on." in gesagt(), "Orca to start", frist=60)
        except AssertionError:
            print(protokolltext()[-3000:] or "Orca wrote no log.", file=sys.stderr)
            print(lies(fehlerausgabe)[-3000:], file=sys.stderr)
            raise
        s.starte_hauptfenster()

        gelesen = 0

        def schritt(was, tasten, bis):
            """Presses the keys one by one, as a person would, and waits until Orca has said
            something containing bis."""
            nonlocal gelesen
            print(f"\n## {was}")
            for taste in tasten:
                if taste.startswith("tippe:"):
                    # Slowly: every key goes through Orca before the program sees it.
                    s.x("xdotool", "type", "--delay", "300", taste[6:])
                    continue
                teile = taste.split("+")
                for modifikator in teile[:-1]:
                    druecke(["keydown", modifikator])
                s.x("xdotool", "key", teile[-1])
                for modifikator in reversed(teile[:-1]):
                    s.x("xdotool", "keyup", modifikator)
            try:
                warte(lambda: any(bis in satz for satz in gesagt()[gelesen:]),
                      f"Orca to say {bis!r} after {was}", frist=40)
            except AssertionError:
                # The private desktop goes away with its files; Orca's log is kept for reading.
                behalten = tempfile.NamedTemporaryFile(prefix="orca-", suffix=".log", delete=False)
                with open(protokoll, "rb") as datei:
                    shutil.copyfileobj(datei, behalten)
                behalten.close()
                print(f"Orca's log: {behalten.name}", file=sys.stderr)
                raise
            # What Orca says right after the awaited words belongs to the same step.
            ende = time.monotonic() + 1.5
            anzahl = len(gesagt())
            while time.monotonic() < ende:
                time.sleep(0.1)
                if len(gesagt()) != anzahl:
                    anzahl, ende = len(gesagt()), time.monotonic() + 1.5
            for satz in gesagt()[gelesen:]:
                print("  " + satz)
            gelesen = len(gesagt())

        for was, tasten, bis in SPIEL:
            schritt(was, tasten, bis)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "build/release/app/faunadrom")
