#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>

class QThread;

// A long computation for a picture on a thread of its own, so that the windows stay live: the
// tidy layout of a large tree, or its picture drawn to the window's size. It works on what it was
// given alone (a snapshot, never the live tree) and asks now and then whether to go on. Abbrechen,
// or the object's end, stops it at its next question and drops what it made.
class TBildarbeit : public QObject
{
    Q_OBJECT

public:
    // arbeit runs on the worker; it asks weiter, with how much is done (0 to 1), whether to go
    // on, and stops where it says no.
    using TArbeit = std::function<void(const std::function<bool(double)>& weiter)>;

    TBildarbeit(TArbeit arbeit, QObject* parent = nullptr);
    ~TBildarbeit() override;

    void Abbrechen() { FHalt = true; }
    bool Abgebrochen() const { return FHalt; }
    // How much is done, 0 to 1.
    double Anteil() const { return FAnteil; }
    // Why the work failed, once it is done: memory that ran out, say; empty where it did not.
    const QString& Fehler() const { return FFehler; }

signals:
    // On the thread of the windows, once the work has run out, done or stopped.
    void Fertig();

private:
    std::atomic<bool> FHalt{false};
    std::atomic<double> FAnteil{0};
    QString FFehler; // written by the worker, read once it has finished
    QThread* FFaden;
};
