#include "Bildarbeit.h"

#include <QThread>

#include <exception>
#include <new>

TBildarbeit::TBildarbeit(TArbeit arbeit, QObject* parent)
    : QObject(parent), FFaden(QThread::create([this, arbeit = std::move(arbeit)] {
          // What fails on the worker, memory that runs out above all, ends the work: no picture
          // is better than a program that ends.
          try {
              arbeit([this](double anteil) {
                  FAnteil = anteil;
                  return !FHalt;
              });
          } catch (const std::bad_alloc&) {
              FFehler = QStringLiteral("Der Arbeitsspeicher reicht dafür nicht aus.");
              FHalt = true;
          } catch (const std::exception& fehler) {
              FFehler = QString::fromUtf8(fehler.what());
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
