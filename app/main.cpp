#include "Ablage.h"
#include "Adressraum.h"
#include "Anwendung.h"
#include "Aufruf.h"
#include "Bildaufruf.h"
#include "Dateiname.h"
#include "Fassungen.h"
#include "Fehler.h"
#include "Hinzunahmeaufruf.h"
#include "Programm.h"
#include "Pruefaufruf.h"
#include "Wissen.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <cstring>
#include <new>

namespace {

int Lauf(int argc, char** argv, TAufruf::TArt& art)
{
    // Help, version, the check of a knowledge file, a picture and errors are answered before any
    // window system is touched: they need no display.
    const auto argumente = [&] {
        QStringList namen;
        for (int i = 0; i < argc; ++i)
            namen.append(NameAusBytes(argv[i]));
        return namen;
    };
    const TAufruf aufruf = LiesAufruf(argumente());
    art = aufruf.art;
    if (aufruf.art == TAufruf::TArt::Bild) {
        // A picture needs no display: it is made offscreen, wherever the program runs.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication anwendung(argc, argv);
        QTextStream fehler(stderr);
        return BildAufruf(aufruf.datei, aufruf.bild, aufruf.ansicht, fehler);
    }
    if (aufruf.art == TAufruf::TArt::Hinzunehmen) {
        QCoreApplication anwendung(argc, argv);
        TWissen wissen(Rettungsort(), Fassungsort());
        const int ende = NimmHinzu(QFileInfo(argumente().first()).fileName(), aufruf.datei,
                                   aufruf.quellen, wissen, stdin, stdout, stderr);
        wissen.Beende();
        return ende;
    }
    if (aufruf.art != TAufruf::TArt::Starten) {
        if (aufruf.art == TAufruf::TArt::Pruefen)
            return PruefeWissensdatei(QFileInfo(argumente().first()).fileName(), aufruf.datei,
                                      TFassungen(Fassungsort()), stdout, stderr);
        std::fputs(Lesbar(aufruf.text).toUtf8().constData(),
                   aufruf.art == TAufruf::TArt::Fehler ? stderr : stdout);
        return aufruf.exitCode;
    }

    // Qt would abort without a window system.
    if (const QString fehlt = OhneAnzeige(argumente()); !fehlt.isEmpty()) {
        std::fputs(fehlt.toLocal8Bit().constData(), stderr);
        return 1;
    }
    // The application object takes Qt's own options; what is left names the knowledge file.
    TAnwendung anwendung(argc, argv);
    const TAufruf nachQt = LiesAufruf(argumente());
    TProgramm programm;
    programm.F_Tiere.show();
    programm.NachDemStart(nachQt.datei);
    return anwendung.exec();
}

} // namespace

int main(int argc, char** argv)
{
    // Memory that runs out before a window or the work of a command catches it is said in a
    // sentence too, with the exit code of that command's other failures.
    TAufruf::TArt art = TAufruf::TArt::Starten;
    EinHeapFuerAlleFaeden();
    try {
        return Lauf(argc, argv, art);
    } catch (const std::bad_alloc&) {
        // Nothing here may ask for memory again: the name and the sentence as they are.
        const char* programm = argc > 0 ? std::strrchr(argv[0], '/') : nullptr;
        std::fputs(programm ? programm + 1 : (argc > 0 ? argv[0] : "faunadrom"), stderr);
        std::fputs(": ", stderr);
        std::fputs(KeinSpeicherUtf8, stderr);
        std::fputc('\n', stderr);
        return art == TAufruf::TArt::Pruefen || art == TAufruf::TArt::Fehler ? 2 : 1;
    }
}
