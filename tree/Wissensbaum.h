#pragma once

#include "Binbaum.h"
#include "Fehler.h"
#include "Inhalt.h"
#include "Lektion.h"
#include "Satz.h"

#include <cstddef>
#include <optional>
#include <vector>

class TSatzleser;
class TSatzschreiber;
class TRatedialog;
class TSpielbeobachter;

// A node of the knowledge tree: a leaf names an animal, an inner node holds a yes/no question
// that is answered "ja" on its left side.
class TWissensbaum : public TBinBaum
{
public:
    explicit TWissensbaum(const TInhalt& inhalt = {}) : FInhalt(inhalt) {}
    // For texts known to fit Windows-1252; cut to 50 characters.
    explicit TWissensbaum(const QString& text);

    // Nodes come from a pool of their own: no allocator header per node, few page faults.
    static void* operator new(std::size_t groesse);
    static void operator delete(void* knoten, std::size_t groesse) noexcept;

    QString GibInhalt() const override { return FInhalt.Text(); }
    const TInhalt& Inhalt() const { return FInhalt; }
    // For the user's edits of the knowledge; the text must not be empty.
    void SetzeInhalt(const TInhalt& inhalt)
    {
        ZaehleAenderung();
        FInhalt = inhalt;
    }

    // The subtrees of a knowledge node are knowledge nodes: null stays null, anything else is an
    // error (std::bad_cast).
    static TWissensbaum* Als(TBinBaum* knoten);
    TWissensbaum* Links() const { return Als(GibLinks()); }
    TWissensbaum* Rechts() const { return Als(GibRechts()); }
    // The question this node answers; null for the root.
    TWissensbaum* Frage() const { return Als(GibEltern()); }

    // One game from this node down: asks, guesses and, after a wrong guess, asks for the new
    // animal. A step back while a question or the guess is asked goes back to the question
    // before, and while learning to the guess; the end of the program ends the game at once. It
    // changes nothing: what was learned comes back as a lesson, for whoever keeps the knowledge
    // to teach it; nothing where the guess was right or the program ends. beobachter, if any,
    // follows the way of the game.
    std::optional<TLektion> Raten(TRatedialog& dialog, TSpielbeobachter* beobachter = nullptr);
    // How learning ended: with a lesson, with a step back to the guess, or with nothing where
    // the program ends.
    struct TLernausgang
    {
        std::optional<TLektion> lektion;
        bool zurueck = false;
    };
    // Asks for the animal that this leaf is not, and a question that tells the two apart: the
    // new animal on its "ja" side, none of the questions asked on the way here.
    TLernausgang Lernen(TRatedialog& dialog, const std::vector<TInhalt>& gefragt = {});

    // Writes the tree below and including this node to a knowledge file, replacing it.
    void Speichern(const QString& Dateiname) const;
    // Reads a knowledge file into this node, which stays the same object. On any failure the
    // tree stays as it was; so does it when the file begins with an empty record.
    void Laden(const QString& Dateiname);
    // One (sub)tree in preorder, an empty record for every missing subtree; knoten may be null.
    static void KnotenSchreiben(const TWissensbaum* knoten, TSatzschreiber& datei);
    // Reads one tree into this node; an empty first record leaves the node as it was.
    void KnotenLesen(TSatzleser& datei);

private:
    // A node made from a record of a knowledge file, its text taken in place.
    struct TAusSatz
    {
        const char* satz;
    };
    TWissensbaum(TAusSatz aus, TWissensbaum* eltern)
        : TBinBaum(eltern), FInhalt(TInhalt::AusSatz(aus.satz))
    {}

    // A tree read from a foreign file can lack the subtree an answer leads to: the new animal
    // then fills that side.
    TLernausgang LerneTeilbaum(TRatedialog& dialog, TSeite seite);

    TInhalt FInhalt;
};

// The records of a tree in the order of a knowledge file, one at a time: preorder, the "ja"
// side before the "nein" side, an empty record for every missing side. So a tree can be written
// in parts, each part when there is time for it. The tree must not change meanwhile.
class TSatzfolge
{
public:
    // wurzel may be null: then one empty record.
    explicit TSatzfolge(const TWissensbaum* wurzel) : FOffen{wurzel} {}

    // The next record into satz; false once all have been given.
    bool Naechster(TSatz& satz);

    // How many bytes the records of a tree take: 51 for each node and each missing side.
    static qint64 Groesse(const TWissensbaum* wurzel);

private:
    std::vector<const TWissensbaum*> FOffen;
};
