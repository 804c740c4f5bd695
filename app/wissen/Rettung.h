#pragma once

#include "Ordner.h"
#include "Wissensbaum.h"

#include <QObject>
#include <QThread>
#include <QTimer>

#include <optional>

class TRettungsschreiber;

// Keeps the knowledge while it differs from what was last loaded or saved: in a folder of the
// program's own, as a knowledge file that Öffnen reads, written anew after each change, so that
// closing, Neu, Öffnen, a crash or a kill lose nothing learned. The records are taken from the
// tree a part at a time between the window's events, and a worker thread writes them, so that the
// window never waits. Each running program writes its own file, private to the user, named after
// the knowledge's file and the time (TZeitname), and there only once it is complete; a file
// written for knowledge that has since gone stays, and goes after 30 days. Nothing else there is
// ever deleted but the hidden remains of writes killed part way, a day later. A rescue that
// fails is said once, until one succeeds again or the knowledge is saved. The tree must stay as
// it is between one call here and the next: whoever changes it says so with Behalte, whoever
// replaces it calls SchreibeAus first.
class TRettung : public QObject
{
    Q_OBJECT

public:
    static constexpr int Tage = 30;

    explicit TRettung(const TEigenerOrdner& ordner, QObject* parent = nullptr);
    ~TRettung() override;

    // The knowledge now comes from this file, or is new where herkunft is empty: the next
    // change is kept in a file of its own.
    void SetzeHerkunft(const QString& herkunft);
    // The knowledge changed: it is kept soon.
    void Behalte(const TWissensbaum& baum);
    // What is pending is written now; returns once it is on the disk.
    void SchreibeAus();
    // The knowledge was saved to this file: its kept copy goes.
    void Gespeichert(const QString& datei);

signals:
    // The knowledge is kept in this file now.
    void Geschrieben(const QString& datei);
    // The knowledge cannot be kept: why, and what to do, in a sentence or two.
    void Gescheitert(const QString& meldung);

private:
    // Hands the next part of the records to the worker.
    void Schritt();

    QThread FFaden;
    TRettungsschreiber* FSchreiber;
    std::optional<TSatzfolge> FFolge;
    QTimer FTakt;
};
