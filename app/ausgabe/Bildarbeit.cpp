#include "Bildarbeit.h"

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
    FFaden->start(QThread::LowPriority);
}

TBildarbeit::~TBildarbeit()
{
    FHalt = true;
    FFaden->wait();
    delete FFaden;
}
