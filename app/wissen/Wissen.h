#pragma once

#include "Binbaum.h"
#include "Dateistand.h"
#include "Fassungen.h"
#include "Fehler.h"
#include "Hinzunahme.h"
#include "Rettung.h"
#include "Verlauf.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class TAenderungsbeobachter;
class TRatedialog;
class TWissensbaum;

// The knowledge: the one tree of questions and animals, where it came from, and its history.
// Everything that changes the knowledge goes through here, a game's learning included, so the
// history sees every change in the order it happened, and what is not saved is rescued. The
// windows hold a reference and show it; none owns or replaces the tree.
class TWissen : public QObject
{
    Q_OBJECT

public:
    // Keeps what is not saved in rettungsordner and, before a save replaces a file, what it held
    // in fassungsordner.
    TWissen(const TEigenerOrdner& rettungsordner, const TEigenerOrdner& fassungsordner,
            QObject* parent = nullptr);
    ~TWissen() override;

    // The root of the tree; there is one from the start until Beende.
    const TWissensbaum& Baum() const { return *FBaum; }
    // None after Beende.
    TWissensbaum* Wurzel() { return FBaum.get(); }
    // The file the knowledge was read from or last saved to; empty for new knowledge.
    const QString& Herkunft() const { return FHerkunft; }
    // Whether it differs from that file, or from the single "Amsel".
    bool Veraendert() const { return !FVerlauf.Stapel().isClean(); }
    const QUndoStack& Verlauf() const { return FVerlauf.Stapel(); }
    bool SpielLaeuft() const { return FSpielLaeuft; }

    // The tree that every change reports to, step by step, so that it can say which rows change;
    // null for none.
    void SetzeBeobachter(TAenderungsbeobachter* beobachter)
    {
        FVerlauf.SetzeBeobachter(beobachter);
    }

    // The single "Amsel" again.
    void Neu();
    // Reads a knowledge file and takes it over once it is complete. On a failure nothing
    // changes, the history included; a file that begins with an empty record is one.
    void Oeffne(const QString& datei);
    // Writes the knowledge to a file, after keeping what the file held; fortschritt hears how
    // far a long copy of that is. Where the copy fails, a file that would be written in place
    // stays as it was (the error says why); any other is saved, and Hinweis says what was
    // not kept. Hinweis also says where the file had been changed elsewhere since it was read
    // or saved here, and where what was saved there is kept. Written to a device or a FIFO, the
    // knowledge counts as not saved and stays rescued. A file in one of the program's own folders
    // is refused: it would be deleted there.
    void Speichere(const QString& datei, const TFassungen::TFortschritt& fortschritt = {});
    // The files whose save in place was killed part way, left torn, each with its newest
    // earlier version; with datei, those of that file by any of its names.
    std::vector<TFassungen::TUnterbrochen> Unterbrochene(const QString& datei = {}) const
    {
        return FFassungen.Unterbrochene(datei);
    }
    // The user knows of a torn file and has chosen what to do.
    void Erledige(const TFassungen::TUnterbrochen& unterbrochen) const
    {
        FFassungen.Erledige(unterbrochen);
    }
    // Takes over a tree as new knowledge from herkunft.
    void Uebernimm(std::unique_ptr<TWissensbaum> baum, const QString& herkunft = {});
    // Lets go of the knowledge before the program ends; what is not saved is rescued first.
    void Beende();
    // Writes out what is to be rescued; returns once it is on the disk.
    void Rette();

    // One game from the root: asks through dialog, and teaches the tree what the game learned,
    // as a step of the history. Nothing else changes the knowledge meanwhile. The animal
    // learned, or none.
    const TWissensbaum* Raten(TRatedialog& dialog);

    // The changes of the knowledge, each a step of the history. Refused while a game runs.
    // Gives a node a new text, with the checks of learning at its place; the reason where it
    // cannot be taken, or nothing.
    QString Benenne(TWissensbaum& knoten, const QString& text);
    // Why a text cannot be taken for this node, or nothing.
    QString Einwand(const TWissensbaum& knoten, const QString& text) const;
    // Deletes an animal; the reason where it cannot go, or nothing.
    QString Loesche(TWissensbaum& tier);
    void Tausche(TWissensbaum& frage);
    // Takes in the animals of another knowledge file, as one step; frager says what their own
    // ways do not. Nothing changes where the file cannot be read (its error, as Öffnen says it)
    // or where every animal is known or left out. What became of them; its change is done.
    THinzunahme Hinzunehmen(const QString& datei, THinzunahmeFrager& frager);
    // The same for a file read before, named name.
    THinzunahme Hinzunehmen(const TWissensbaum& quelle, const QString& name,
                            THinzunahmeFrager& frager);
    // Reads a knowledge file to take in, with Öffnen's errors.
    static std::unique_ptr<TWissensbaum> Lies(const QString& datei);
    void Rueckgaengig();
    void Wiederhole();

    // Whether a node is one of this knowledge's tree.
    bool Enthaelt(const TWissensbaum& knoten) const;

signals:
    // The knowledge changed by a step of its history; zeigen is the node the step is about.
    void Geaendert(const TWissensbaum* zeigen);
    // Neu, Öffnen or Beende is about to replace the tree, or the views could not follow a change
    // and are to show the tree anew: whoever holds parts of it lets go.
    void WirdErsetzt();
    // The tree was replaced, or is gone after Beende, or is to be shown anew.
    void Ersetzt();
    // A game begins or ends.
    void SpielWechselt(bool laeuft);
    // What the user must know after the fact: something could not be kept (what is not saved,
    // or what a file held before a save; said once for a run of such failures), or a save found
    // its file changed elsewhere. meldung says what happened and what to do.
    void Hinweis(const QString& meldung);
    // The game asks the question or guess of the last node of weg, having come from the root the
    // way before it; again after a step back.
    void SpielFragt(const std::vector<const TWissensbaum*>& weg);

private:
    // A step of the history was done or undone.
    void NachDemSchritt(const TWissensbaum* zeigen);
    // The views could not follow a step: they show the tree anew.
    void ZeigeNeu();
    void Ersetze(std::unique_ptr<TWissensbaum> baum, const QString& herkunft);
    void PruefeFrei() const;
    // Refuses a file in one of the program's own folders.
    void PruefeZiel(const QString& datei) const;
    // Says what a save could not keep, and where it is instead.
    void SageNichtBewahrt(const QString& name, const EInOutError& fehler, const QString& beiseite,
                          bool anderswo);
    // Whether two names lead to one file.
    static bool GleicheDatei(const QString& a, const QString& b);

    // Declared before the history and the rescue, so that both go before the tree does.
    std::unique_ptr<TWissensbaum> FBaum;
    QString FHerkunft;
    // That file as it was when last read or saved here; nothing where that is not known.
    std::optional<TDateistand> FStand;
    TVerlauf FVerlauf;
    TEigenerOrdner FRettungsort;
    TRettung FRettung;
    TFassungen FFassungen;
    bool FFassungGescheitert = false;
    bool FSpielLaeuft = false;
};
