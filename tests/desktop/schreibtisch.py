"""A private desktop for one test: Xvfb, a session bus with the accessibility bus, openbox and
the program, all ended again when the test ends. Keys and clicks go in through xdotool; what the
program shows comes back through AT-SPI and the X server's window properties.

Every wait is on a condition, polled with a deadline, never a bare sleep."""

import contextlib
import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

FRIST = 20.0  # seconds any condition may take on a busy machine
HAUPTFENSTER = "Expertensystem Faunadrom, Version 2.0  (OOP)"
START = "Öffnen Sie eine Wissensdatei oder Raten Sie ein Tier."

PR_SET_PDEATHSIG = 1


def _stirbt_mit_dem_test():
    """In a child before it runs its program: it gets SIGKILL when the test dies, so that a test
    killed from outside, which has no chance to clean up, leaves nothing behind."""
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


# Watches the test from outside: told the process group of each program started and the folder of
# the desktop, it kills those groups and removes the folder once the test is gone without saying
# "fertig". Programs that the started ones start themselves (the accessibility bus, say) stay in
# their groups and go too.
_WAECHTER = """
import os, shutil, signal, sys
gruppen, ordner = [], None
for zeile in sys.stdin:
    art, _, wert = zeile.strip().partition(" ")
    if art == "fertig":
        sys.exit(0)
    if art == "gruppe":
        gruppen.append(int(wert))
    if art == "ordner":
        ordner = wert
for gruppe in gruppen:
    try:
        os.killpg(gruppe, signal.SIGKILL)
    except OSError:
        pass
if ordner:
    shutil.rmtree(ordner, ignore_errors=True)
"""


def _endet_bei_sigterm():
    """SIGTERM ends the test as a failure would, so that its desktop is taken down in order."""
    def beende(nummer, _rahmen):
        raise SystemExit(128 + nummer)
    signal.signal(signal.SIGTERM, beende)


class Zeitueberschreitung(AssertionError):
    pass


def warte(bedingung, was, frist=FRIST):
    """Polls until bedingung() gives something true and returns it."""
    ende = time.monotonic() + frist
    letzter_fehler = None
    while time.monotonic() < ende:
        try:
            ergebnis = bedingung()
            if ergebnis:
                return ergebnis
        except Exception as fehler:  # the object may not exist yet
            letzter_fehler = fehler
        time.sleep(0.02)
    raise Zeitueberschreitung(f"waited {frist} s for: {was} (last error: {letzter_fehler})")


class Schreibtisch(contextlib.AbstractContextManager):
    def __init__(self, programm, breite=1280, hoehe=1024):
        self.programm = os.path.abspath(programm)
        self.groesse = (breite, hoehe)
        self.prozesse = []
        self.ordner = tempfile.mkdtemp(prefix="faunadrom-desktop-")
        self.env = {}

    # --- setting up -----------------------------------------------------------------------

    def __enter__(self):
        _endet_bei_sigterm()
        self._waechter = subprocess.Popen([sys.executable, "-c", _WAECHTER],
                                          stdin=subprocess.PIPE, text=True,
                                          start_new_session=True)
        self._melde("ordner", self.ordner)
        try:
            self._starte_x()
            self._starte_busse()
            self._starte_fenstermanager()
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise
        return self

    def __exit__(self, *fehler):
        for prozess in reversed(self.prozesse):
            with contextlib.suppress(ProcessLookupError):
                os.killpg(prozess.pid, signal.SIGTERM)
        for prozess in reversed(self.prozesse):
            try:
                prozess.wait(timeout=5)
            except subprocess.TimeoutExpired:
                with contextlib.suppress(ProcessLookupError):
                    os.killpg(prozess.pid, signal.SIGKILL)
                prozess.wait()
        shutil.rmtree(self.ordner, ignore_errors=True)
        self._melde("fertig")
        self._waechter.stdin.close()
        self._waechter.wait()
        return False

    def _melde(self, art, wert=""):
        self._waechter.stdin.write(f"{art} {wert}\n")
        self._waechter.stdin.flush()

    def starte(self, befehl, env=None, vorbereitung=None, **weiter):
        """Starts a program on this desktop, in a process group of its own, which ends with the
        desktop and dies with the test. vorbereitung runs in the child before the program, to
        set its limits, say."""
        def vorher():
            _stirbt_mit_dem_test()
            if vorbereitung:
                vorbereitung()
        prozess = subprocess.Popen(
            befehl, env=env or self.umgebung(), start_new_session=True,
            preexec_fn=vorher, **weiter)
        self.prozesse.append(prozess)
        self._melde("gruppe", prozess.pid)
        return prozess

    def _starte_x(self):
        lesen, schreiben = os.pipe()
        breite, hoehe = self.groesse
        self.starte(["Xvfb", "-displayfd", str(schreiben), "-screen", "0",
                      f"{breite}x{hoehe}x24", "-nolisten", "tcp", "-noreset"],
                     env=dict(os.environ), pass_fds=(schreiben,),
                     stderr=subprocess.DEVNULL)
        os.close(schreiben)
        with os.fdopen(lesen) as kanal:
            nummer = kanal.readline().strip()
        if not nummer:
            raise RuntimeError("Xvfb did not start")
        home = os.path.join(self.ordner, "home")
        laufzeit = os.path.join(self.ordner, "run")
        os.makedirs(home)
        os.makedirs(laufzeit, mode=0o700)
        self.env = {
            "DISPLAY": f":{nummer}",
            "HOME": home,
            "XDG_RUNTIME_DIR": laufzeit,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "LANG": "C.UTF-8",
        }

    def _starte_busse(self):
        bus = self.starte(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
        # The accessibility bus, which the program and the test both find through the session bus.
        self.starte(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.environ.update(self.env)
        warte(lambda: subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"], env=self.umgebung(), capture_output=True).returncode == 0,
            "the accessibility bus")

    def _starte_fenstermanager(self):
        self.starte(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                     stderr=subprocess.DEVNULL)
        warte(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.x(
            "xprop", "-root", "_NET_SUPPORTING_WM_CHECK"), "openbox")

    def umgebung(self, **mehr):
        env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "DBUS_"))}
        env.update(self.env)
        env.update(mehr)
        return env

    def x(self, *befehl):
        return subprocess.run(befehl, env=self.umgebung(), capture_output=True, text=True,
                              check=True).stdout

    # --- the program ----------------------------------------------------------------------

    def starte_programm(self, *argumente, cwd=None, vorbereitung=None):
        env = self.umgebung(QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                            QT_ACCESSIBILITY="1")
        self.prozess = self.starte([self.programm, *argumente], env=env, cwd=cwd or self.ordner,
                                   vorbereitung=vorbereitung)
        return self.prozess

    def starte_hauptfenster(self, *argumente):
        """Starts the program and waits until its main window is active and its accessibility
        tree is there; the window's X id and the application's accessible."""
        self.starte_programm(*argumente)
        fenster = self.fenster(HAUPTFENSTER)
        warte(lambda: self.aktives_fenster() == fenster, "the main window to be active")
        return fenster, self.anwendung()

    def lehre_nach_amsel(self, app, tier, frage):
        """The first game on the knowledge of one Amsel: "nein" to the guess, then the animal
        and its question are learned by keys."""
        self.tasten("alt+r", "Tab", "Right", "space", "Tab", "Return")
        warte(lambda: (lambda f: f is not None and f.getRoleName() == "text")(fokus(app)),
              "the learning panel")
        self.tippe(tier)
        self.tasten("Tab")
        self.tippe(frage)
        self.tasten("Return")
        warte(lambda: (lambda f: f is not None and f.name.endswith(START))(fokus(app)),
              "the game to end")

    def fenster(self, titel):
        """The X window of the program's top-level window with this title, once it is mapped."""
        def suche():
            ausgabe = subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--name", "^" + re.escape(titel) + "$"],
                env=self.umgebung(), capture_output=True, text=True).stdout.split()
            return int(ausgabe[0]) if ausgabe else None
        return warte(suche, f"window {titel!r}")

    def rahmen(self, fenster):
        """The window's client geometry and the frame extents the window manager reports."""
        info = self.x("xwininfo", "-id", str(fenster))
        werte = {k: int(v) for k, v in re.findall(r"Absolute upper-left (X|Y):\s+(-?\d+)", info)}
        breite = int(re.search(r"Width: (\d+)", info).group(1))
        hoehe = int(re.search(r"Height: (\d+)", info).group(1))
        text = self.x("xprop", "-id", str(fenster), "_NET_FRAME_EXTENTS")
        treffer = re.search(r"= (\d+), (\d+), (\d+), (\d+)", text)
        links, rechts, oben, unten = map(int, treffer.groups()) if treffer else (0, 0, 0, 0)
        return {"x": werte["X"], "y": werte["Y"], "breite": breite, "hoehe": hoehe,
                "links": links, "rechts": rechts, "oben": oben, "unten": unten}

    def aktives_fenster(self):
        return int(self.x("xdotool", "getactivewindow").strip())

    def wissenstruktur(self):
        """Opens "Wissenstruktur" with Strg+B and waits until it is active; its X id."""
        self.tasten("ctrl+b")
        bild = self.fenster("Wissenstruktur")
        warte(lambda: self.aktives_fenster() == bild, "Wissenstruktur to be active")
        return bild

    def kontextmenue(self, *tasten):
        """Opens the context menu with Shift+F10 and presses the keys in it. The menu is a popup
        that the accessibility tree does not list: it is there once the program shows another
        window."""
        self.tasten("shift+F10")
        warte(lambda: len(self.x("xdotool", "search", "--onlyvisible", "--pid",
                                 str(self.prozess.pid), "").split()) > 2, "the context menu")
        self.tasten(*tasten)

    def tasten(self, *tasten):
        self.x("xdotool", "key", "--clearmodifiers", *tasten)

    def tippe(self, text):
        self.x("xdotool", "type", "--delay", "20", text)

    def klicke(self, x, y, knopf=1, doppelt=False):
        self.x("xdotool", "mousemove", "--sync", str(x), str(y))
        self.x("xdotool", "click", *(["--repeat", "2"] if doppelt else []), str(knopf))

    def klicke_auf(self, objekt, doppelt=False):
        """A real click in the middle of what AT-SPI says the object covers on the screen."""
        import pyatspi
        x, y, breite, hoehe = objekt.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        self.klicke(x + breite // 2, y + hoehe // 2, doppelt=doppelt)

    def bildschirmfoto(self, pfad):
        self.x("import", "-window", "root", pfad)

    # --- what the program shows, through AT-SPI ---------------------------------------------

    def anwendung(self, name="faunadrom"):
        import pyatspi

        def suche():
            for anwendung in pyatspi.Registry.getDesktop(0):
                if anwendung is not None and anwendung.name == name and anwendung.childCount:
                    return anwendung
            return None
        return warte(suche, f"application {name!r} on the accessibility bus")


# --- knowledge files ---------------------------------------------------------------------------

def _datensatz(text):
    roh = text.encode("cp1252")
    return bytes([len(roh)]) + roh + bytes(50 - len(roh))


def wissensdatei(knoten):
    """The bytes of a knowledge file: an animal is a name, a question (text, ja, nein)."""
    if isinstance(knoten, str):
        return _datensatz(knoten) + bytes(102)
    text, ja, nein = knoten
    return _datensatz(text) + wissensdatei(ja) + wissensdatei(nein)


# --- reading the accessibility tree ------------------------------------------------------------

def alle(wurzel):
    """Every object below wurzel, wurzel included, in preorder."""
    offen = [wurzel]
    while offen:
        objekt = offen.pop()
        yield objekt
        offen.extend(reversed([kind for kind in objekt if kind is not None]))


def hat(objekt, zustand):
    return objekt.getState().contains(zustand)


def finde(wurzel, rolle, name=None):
    """The first showing object with this role (and name), or None."""
    import pyatspi
    for objekt in alle(wurzel):
        if objekt.getRoleName() == rolle and (name is None or objekt.name == name) \
                and hat(objekt, pyatspi.STATE_SHOWING):
            return objekt
    return None


def frage(wurzel, text=None):
    """The showing question or guess (with this text), or None: the label beside the group of
    the answers."""
    import pyatspi
    for objekt in alle(wurzel):
        if objekt.getRoleName() == "radio button" and hat(objekt, pyatspi.STATE_SHOWING):
            for nachbar in objekt.parent.parent:
                if nachbar.getRoleName() == "label" and (text is None or nachbar.name == text):
                    return nachbar
            return None
    return None


def gliederung(app):
    """The rows of the outline in "Wissenstruktur", as a screen reader reads them. Only that
    window's: a file dialog once shown and hidden still calls its rows showing."""
    import pyatspi
    return [o.name for f in app if f is not None and f.name == "Wissenstruktur" for o in alle(f)
            if o.getRoleName() in ("tree item", "table cell") and hat(o, pyatspi.STATE_SHOWING)]


def fokus(wurzel):
    """The object that has the keyboard focus, or None. The innermost one: Qt calls a widget
    focused whose focus proxy has the focus, as a button box for its button. Of an application,
    only its active window counts: Qt calls the current row of an outline focused in a window
    that is not active, too."""
    import pyatspi
    bereiche = [wurzel]
    if wurzel.getRoleName() == "application":
        bereiche = [f for f in wurzel if f is not None and hat(f, pyatspi.STATE_ACTIVE)] or bereiche
    gefunden = None
    for bereich in bereiche:
        for objekt in alle(bereich):
            if hat(objekt, pyatspi.STATE_FOCUSED):
                gefunden = objekt
    return gefunden


def beschreibe(objekt):
    return "nothing" if objekt is None else f"{objekt.getRoleName()} {objekt.name!r}"
