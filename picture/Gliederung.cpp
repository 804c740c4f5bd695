/*
 * Serves a binary tree of questions and answers to Qt's views as a one-column item model. An index
 * carries its node's pointer, and since a node doesn't know its question, index() notes it in
 * FFragen, from which parent() and Index() find the way up. Changes of sides arrive as pairs of
 * calls, one before and one after the step; the first leaves in FMeldet whether the second has to
 * close a row signal. The search index is built on demand and dropped whenever the tree or a text
 * changes.
 */
#include "Gliederung.h"

#include "Suchindex.h"
#include "Wissensbaum.h"

#include <array>
#include <vector>

namespace {

// The answers of a node that exist, "ja" first.
std::array<TWissensbaum*, 2> Antworten(const TWissensbaum& knoten, int& anzahl)
{
    // Filled from the front: a "nein" answer alone lands at place 0 with anzahl 1, so a row number
    // serves directly as the place.
    std::array<TWissensbaum*, 2> antworten{};
    anzahl = 0;
    for (TWissensbaum* antwort : {knoten.Links(), knoten.Rechts()})
        if (antwort)
            antworten[std::size_t(anzahl++)] = antwort;
    return antworten;
}

} // namespace

TGliederung::TGliederung(TWissensbaum* wurzel, QObject* parent)
    : QAbstractItemModel(parent), FWurzel(wurzel)
{}

// Defined here, where TSuchindex is complete: the unique_ptr in FIndex can't delete a type that is
// merely declared, as in the header.
TGliederung::~TGliederung() = default;

void TGliederung::Zeige(TWissensbaum* wurzel)
{
    beginResetModel();
    FWurzel = wurzel;
    // The entries are keyed by nodes of the old tree, so they go together with the root, inside
    // the reset, before a view asks again.
    FFragen.clear();
    FIndex.reset();
    endResetModel();
}

const TSuchindex& TGliederung::Index() const
{
    if (!FIndex)
        FIndex = std::make_unique<TSuchindex>(FWurzel);
    return *FIndex;
}

TWissensbaum* TGliederung::Knoten(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<TWissensbaum*>(index.internalPointer()) : nullptr;
}

TWissensbaum* TGliederung::Frage(const TWissensbaum& knoten) const
{
    const auto eintrag = FFragen.find(&knoten);
    return eintrag == FFragen.end() ? nullptr : eintrag->second;
}

bool TGliederung::Bekannt(const TWissensbaum* knoten) const
{
    return knoten && (knoten == FWurzel || FFragen.count(knoten) > 0);
}

int TGliederung::Zeile(const TWissensbaum& knoten, TSeite seite)
{
    // The "nein" side is row 1 beside a "ja" answer and row 0 without one. Whether the side itself
    // exists isn't checked, so this also names the row a side is about to get.
    return seite == TSeite::Nein && knoten.Links() ? 1 : 0;
}

QModelIndex TGliederung::Index(const TWissensbaum* knoten) const
{
    if (!knoten || !Bekannt(knoten))
        return {};
    if (knoten == FWurzel)
        return createIndex(0, 0, FWurzel);
    // A known node other than the root has an entry, so at() finds it.
    const TWissensbaum* frage = FFragen.at(knoten);
    return createIndex(frage->Links() == knoten ? 0 : Zeile(*frage, TSeite::Nein), 0,
                       const_cast<TWissensbaum*>(knoten));
}

QModelIndex TGliederung::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row == 0 && FWurzel ? createIndex(0, 0, FWurzel) : QModelIndex();
    TWissensbaum* frage = Knoten(parent);
    int anzahl = 0;
    const auto antworten = Antworten(*frage, anzahl);
    if (row >= anzahl)
        return {};
    TWissensbaum* antwort = antworten[std::size_t(row)];
    // Without this entry parent() would take the answer for a top-level row.
    FFragen[antwort] = frage;
    return createIndex(row, 0, antwort);
}

QModelIndex TGliederung::parent(const QModelIndex& child) const
{
    const TWissensbaum* knoten = Knoten(child);
    if (!knoten || knoten == FWurzel)
        return {};
    return Index(Frage(*knoten));
}

int TGliederung::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    if (!parent.isValid())
        return FWurzel ? 1 : 0;
    int anzahl = 0;
    Antworten(*Knoten(parent), anzahl);
    return anzahl;
}

int TGliederung::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant TGliederung::data(const QModelIndex& index, int role) const
{
    const TWissensbaum* knoten = Knoten(index);
    if (!knoten)
        return {};
    if (role == Qt::EditRole)
        return knoten->GibInhalt();
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    // A leaf "Amsel" under "ja" reads "ja: Amsel", a question "Singt er" under "nein" reads "nein:
    // Singt er?". EditRole above gives the text without these additions, so an editor doesn't take
    // them up.
    QString text = knoten->IstBlatt() ? knoten->GibInhalt() : knoten->GibInhalt() + u'?';
    if (const TWissensbaum* frage = Frage(*knoten); frage && knoten != FWurzel)
        text =
            (frage->Links() == knoten ? QStringLiteral("ja: ") : QStringLiteral("nein: ")) + text;
    return text;
}

Qt::ItemFlags TGliederung::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags immer = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return FBearbeitbar ? immer | Qt::ItemIsEditable : immer;
}

void TGliederung::NimmtSeite(const TWissensbaum& knoten, TSeite seite)
{
    // Kept for SeiteGenommen, when the side no longer leads to the node. With nothing to take it
    // is null, and erasing that key changes nothing.
    FGenommen = seite == TSeite::Ja ? knoten.Links() : knoten.Rechts();
    // Nothing to take, or a node the view has never shown: no row the view knows of.
    FMeldet = FGenommen && Bekannt(&knoten);
    if (FMeldet) {
        const int zeile = Zeile(knoten, seite);
        beginRemoveRows(Index(&knoten), zeile, zeile);
    }
}

void TGliederung::SeiteGenommen()
{
    FFragen.erase(FGenommen);
    FIndex.reset();
    if (FMeldet)
        endRemoveRows();
}

void TGliederung::FuelltSeite(const TWissensbaum& knoten, TSeite seite,
                              const TWissensbaum& teilbaum)
{
    FGefuellt = &teilbaum;
    FEltern = &knoten;
    FMeldet = Bekannt(&knoten);
    if (FMeldet) {
        const int zeile = Zeile(knoten, seite);
        beginInsertRows(Index(&knoten), zeile, zeile);
    }
}

void TGliederung::SeiteGefuellt()
{
    // Entered before endInsertRows, whose signal may make a view ask for the new row's parent at
    // once.
    FFragen[FGefuellt] = const_cast<TWissensbaum*>(FEltern);
    FIndex.reset();
    if (FMeldet)
        endInsertRows();
}

void TGliederung::TextGeaendert(const TWissensbaum& knoten)
{
    FIndex.reset();
    if (const QModelIndex index = Index(&knoten); index.isValid())
        emit dataChanged(index, index);
}

void TGliederung::TauschtSeiten(const TWissensbaum& frage)
{
    FEltern = &frage;
    FMeldet = Bekannt(&frage) && frage.Links() && frage.Rechts();
    if (FMeldet) {
        const QModelIndex index = Index(&frage);
        // Putting row 1 in front of row 0 swaps the two, so one move is enough.
        beginMoveRows(index, 1, 1, index, 0);
    }
}

void TGliederung::SeitenGetauscht()
{
    FIndex.reset();
    if (FMeldet) {
        endMoveRows();
        return;
    }
    // A single answer keeps its row and changes its side.
    for (const TWissensbaum* antwort : {FEltern->Links(), FEltern->Rechts()})
        if (const QModelIndex index = Index(antwort); index.isValid())
            emit dataChanged(index, index);
}

QModelIndex TGliederung::Gefunden(const TWissensbaum* knoten) const
{
    if (!knoten)
        return {};
    // The view may now ask for every node on the way.
    const std::vector<const TWissensbaum*> weg = Index().Weg(knoten);
    // A way W, A, B enters W as the question of A and A as that of B, so parent() can climb from
    // the found node to the top.
    for (std::size_t i = 1; i < weg.size(); ++i)
        FFragen[weg[i]] = const_cast<TWissensbaum*>(weg[i - 1]);
    return Index(knoten);
}

QModelIndex TGliederung::Finde(const QString& text, const QModelIndex& ab, bool irgendwo) const
{
    if (!FWurzel)
        return {};
    return Gefunden(Index().Finde(text, Knoten(ab), irgendwo));
}

QModelIndex TGliederung::Suche(const TWissensbaum* knoten) const
{
    // A known node needs no search, so the search index isn't built for it.
    if (Bekannt(knoten))
        return Index(knoten);
    return FWurzel ? Gefunden(knoten) : QModelIndex();
}
