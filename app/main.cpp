#include "Anwendung.h"
#include "Aufruf.h"
#include "Bildaufruf.h"
#include "Programm.h"

#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    // Read before any window system is touched: --help and --version need no display.
    QStringList argumente;
    for (int i = 0; i < argc; ++i)
        argumente.append(QString::fromLocal8Bit(argv[i]));
    const TAufruf aufruf = LiesAufruf(argumente);
    if (aufruf.art == TAufruf::TArt::Bild) {
        // A picture needs no display: it is made offscreen, wherever the program runs.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication anwendung(argc, argv);
        QTextStream fehler(stderr);
        return BildAufruf(aufruf.datei, aufruf.bild, aufruf.ansicht, fehler);
    }
    if (aufruf.art != TAufruf::TArt::Starten) {
        std::fputs(aufruf.text.toLocal8Bit().constData(),
                   aufruf.art == TAufruf::TArt::Fehler ? stderr : stdout);
        return aufruf.exitCode;
    }

    TAnwendung anwendung(argc, argv);
    TProgramm programm;
    programm.F_Tiere.show();
    if (!aufruf.datei.isEmpty())
        programm.OeffneNachDemStart(aufruf.datei);
    return anwendung.exec();
}
