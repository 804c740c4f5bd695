#include "Bildarbeit.h"

#include "Adressraum.h"
#include "Fehler.h"

#include <QThread>

#include <exception>

TBildarbeit::TBildarbeit(TArbeit arbeit, QObject* parent)
    : QObject(parent), FFaden(QThread::create([this, arbeit = std::move(arbeit)] {
          // What fails on the worker, memory that runs out above all, ends the work: no picture
          // is better than a program that ends.
          try {
              arbeit([this](double anteil) {
                  FAnteil = anteil;
                  return !FHalt;
              });
          } catch (const std::exception& fehler) {
              FFehler = Fehlertext(fehler);
              FHalt = true;
          }
      }))
{
    connect(FFaden, &QThread::finished, this, &TBildarbeit::Fertig);
    // A thread that starts at a limit of the address space cannot make even its own event loop,
    // and ends the program: then it does not start, and the work fails as if it had run out.
    if (AdressraumKnapp(0)) {
        FFehler = KeinSpeicher();
        FHalt = true;
        QMetaObject::invokeMethod(this, &TBildarbeit::Fertig, Qt::QueuedConnection);
        return;
    }
    FFaden->start(QThread::LowPriority);
}

TBildarbeit::~TBildarbeit()
{
    FHalt = true;
    FFaden->wait();
    delete FFaden;
}
