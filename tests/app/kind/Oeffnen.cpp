// A child process for the tests: the program's windows, made as at start, open a knowledge file
// with so many bytes of memory more than they hold once they are up: oeffnen WISSENSDATEI BYTES.
// It says on stdout what became of it: "geladen" and the root's text, or the box that showed and
// whether the knowledge stayed as it was. It closes the box as a user would.
// As oeffnen bild WISSENSDATEI BYTES, the file is opened with all the memory there is, and the
// limit holds for the picture of it asked for then: it says "gezeichnet", or the box and whether
// the picture's window still works at something afterwards.
#include "Adressraum.h"
#include "Anwendung.h"
#include "Programm.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    const bool bild = argc == 4 && QByteArray(argv[1]) == "bild";
    if (argc != 3 && !bild)
        return 3;
    EinHeapFuerAlleFaeden();
    TAnwendung anwendung(argc, argv);
    const QString datei = QString::fromLocal8Bit(argv[argc - 2]);
    const auto bytes = rlim_t(QByteArray(argv[argc - 1]).toULongLong());
    TProgramm programm;
    programm.F_Tiere.show();
    // The knowledge at start, the first animal alone.
    const auto unveraendert = [&] {
        const TWissensbaum& baum = programm.Wissen.Baum();
        return baum.IstBlatt() && baum.GibInhalt() == QStringLiteral("Amsel");
    };
    QTimer nutzer;
    nutzer.setInterval(1);
    bool gewuenscht = false;
    QElapsedTimer seit;
    seit.start();
    QObject::connect(&nutzer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::printf("box %s\n", box->text().toUtf8().constData());
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->reject();
            if (bild)
                std::printf("%s\n", programm.F_Ausgabe.Arbeitet() ? "arbeitet" : "ruhig");
            else
                // What the knowledge is after the box: the same as before, or changed.
                std::printf("wissen %s\n", unveraendert() ? "unverändert" : "verändert");
            QCoreApplication::exit(0);
        } else if (gewuenscht && !programm.F_Ausgabe.Arbeitet()) {
            std::printf("gezeichnet\n");
            QCoreApplication::exit(0);
        } else if (seit.hasExpired(60'000)) {
            // Work that stalls is said, not waited for.
            std::printf("hängt\n");
            QCoreApplication::exit(0);
        }
    });
    const auto begrenze = [&] {
        const rlimit grenze{BelegterAdressraum() + bytes, RLIM_INFINITY};
        ::setrlimit(RLIMIT_AS, &grenze);
        nutzer.start();
    };
    QObject::connect(&programm.Wissen, &TWissen::Ersetzt, [&] {
        if (!bild) {
            std::printf("geladen %s\n", programm.Wissen.Baum().GibInhalt().toUtf8().constData());
            QCoreApplication::exit(0);
            return;
        }
        begrenze();
        emit programm.F_Tiere.BaumBildGewuenscht();
        gewuenscht = true;
    });
    QTimer::singleShot(0, [&] {
        if (!bild)
            begrenze();
        programm.NachDemStart(datei);
    });
    const int ende = QCoreApplication::exec();
    // The windows close as after any run, with the memory the system has.
    const rlimit frei{RLIM_INFINITY, RLIM_INFINITY};
    ::setrlimit(RLIMIT_AS, &frei);
    return ende;
}
