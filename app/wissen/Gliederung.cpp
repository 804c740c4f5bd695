/*
 * Presents the live tree as a Qt item model of one column, whose indexes carry the node pointer
 * itself. A view's questions are answered from the node, its parent and its side, with the root as
 * the single top-level row. Changes of the rows come as pairs of observer calls around the change
 * of the tree: the first begins a row change and notes it in FOffen, the second ends whatever is
 * noted there. A change in a part that does not hang in the shown tree begins nothing, so its
 * second call finds nothing to end.
 */
#include "Gliederung.h"

#include <array>
#include <utility>
#include <vector>

namespace {

// The answers of a node that exist, "ja" first.
std::array<TBinBaum*, 2> Antworten(const TBinBaum& knoten, int& anzahl)
{
    // Filled from the front, so that a row number is also the position here: a node with only a
    // "nein" gives that answer at 0, a null at 1 and anzahl 1.
    std::array<TBinBaum*, 2> antworten{};
    anzahl = 0;
    for (TBinBaum* antwort : {knoten.GibLinks(), knoten.GibRechts()})
        if (antwort)
            antworten[std::size_t(anzahl++)] = antwort;
    return antworten;
}

} // namespace

TGliederung::TGliederung(TBinBaum* wurzel, QObject* parent)
    : QAbstractItemModel(parent), FWurzel(wurzel)
{}

void TGliederung::Zeige(TBinBaum* wurzel)
{
    // A row change still open has to be ended before the reset begins, as Qt does not let the two
    // overlap.
    BeendeOffenes();
    beginResetModel();
    FWurzel = wurzel;
    endResetModel();
}

TBinBaum* TGliederung::Knoten(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<TBinBaum*>(index.internalPointer()) : nullptr;
}

bool TGliederung::Gezeigt(const TBinBaum& knoten) const
{
    return FWurzel && &knoten.Wurzel() == FWurzel;
}

int TGliederung::Zeile(const TBinBaum& knoten, TSeite seite)
{
    // "nein" is in row 1 only below an existing "ja", otherwise in row 0. This also holds for a
    // side about to be filled: a new "ja" goes into row 0 and pushes the "nein" there down to 1.
    return seite == TSeite::Nein && knoten.GibLinks() ? 1 : 0;
}

QModelIndex TGliederung::IndexImBaum(const TBinBaum& knoten) const
{
    auto* k = const_cast<TBinBaum*>(&knoten);
    const TBinBaum* frage = knoten.GibEltern();
    if (!frage || k == FWurzel)
        return createIndex(0, 0, k);
    return createIndex(Zeile(*frage, SeiteVon(knoten)), 0, k);
}

QModelIndex TGliederung::Index(const TBinBaum* knoten) const
{
    if (!knoten || !Gezeigt(*knoten))
        return {};
    return IndexImBaum(*knoten);
}

QModelIndex TGliederung::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row == 0 && FWurzel ? createIndex(0, 0, FWurzel) : QModelIndex();
    int anzahl = 0;
    const auto antworten = Antworten(*Knoten(parent), anzahl);
    if (row >= anzahl)
        return {};
    return createIndex(row, 0, antworten[std::size_t(row)]);
}

QModelIndex TGliederung::parent(const QModelIndex& child) const
{
    const TBinBaum* knoten = Knoten(child);
    if (!knoten || knoten == FWurzel || !knoten->GibEltern())
        return {};
    return IndexImBaum(*knoten->GibEltern());
}

int TGliederung::rowCount(const QModelIndex& parent) const
{
    // By Qt's convention only column 0 has children.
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
    const TBinBaum* knoten = Knoten(index);
    if (!knoten)
        return {};
    // The editor gets the bare text, since the "ja: " and the question mark shown are not part of
    // the knowledge.
    if (role == Qt::EditRole)
        return knoten->GibInhalt();
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    // A question "Kann es fliegen" that is the "ja" answer of another is shown as "ja: Kann es
    // fliegen?"; the root has no side in front.
    QString text = knoten->IstBlatt() ? knoten->GibInhalt() : knoten->GibInhalt() + u'?';
    if (knoten != FWurzel && knoten->GibEltern())
        text =
            (SeiteVon(*knoten) == TSeite::Ja ? QStringLiteral("ja: ") : QStringLiteral("nein: ")) +
            text;
    return text;
}

Qt::ItemFlags TGliederung::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags immer = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return FBearbeitbar ? immer | Qt::ItemIsEditable : immer;
}

void TGliederung::BeendeOffenes()
{
    // FOffen is cleared before the end call sends its signals, and a second call, or one with
    // nothing begun, does nothing.
    switch (std::exchange(FOffen, TOffen::Nichts)) {
    case TOffen::Entfernen:
        endRemoveRows();
        break;
    case TOffen::Einfuegen:
        endInsertRows();
        break;
    case TOffen::Verschieben:
        endMoveRows();
        break;
    case TOffen::Nichts:
        break;
    }
}

void TGliederung::NimmtSeite(const TBinBaum& knoten, TSeite seite)
{
    // Nothing to take, or a part of the tree that a change holds outside it: no row the view
    // knows of.
    if ((seite == TSeite::Ja ? knoten.GibLinks() : knoten.GibRechts()) && Gezeigt(knoten)) {
        const int zeile = Zeile(knoten, seite);
        beginRemoveRows(IndexImBaum(knoten), zeile, zeile);
        FOffen = TOffen::Entfernen;
    }
}

void TGliederung::SeiteGenommen()
{
    BeendeOffenes();
}

void TGliederung::FuelltSeite(const TBinBaum& knoten, TSeite seite, const TBinBaum&)
{
    if (Gezeigt(knoten)) {
        const int zeile = Zeile(knoten, seite);
        beginInsertRows(IndexImBaum(knoten), zeile, zeile);
        FOffen = TOffen::Einfuegen;
    }
}

void TGliederung::SeiteGefuellt()
{
    BeendeOffenes();
}

void TGliederung::TextGeaendert(const TBinBaum& knoten)
{
    if (Gezeigt(knoten)) {
        const QModelIndex index = IndexImBaum(knoten);
        emit dataChanged(index, index);
    }
}

void TGliederung::TauschtSeiten(const TBinBaum& frage)
{
    // Kept because SeitenGetauscht is not told which question it was.
    FFrage = &frage;
    if (frage.GibLinks() && frage.GibRechts() && Gezeigt(frage)) {
        const QModelIndex index = IndexImBaum(frage);
        // Qt takes the target as the row to insert before: the "nein" in row 1 moves before row 0
        // and is the "ja" after the swap.
        beginMoveRows(index, 1, 1, index, 0);
        FOffen = TOffen::Verschieben;
    }
}

void TGliederung::SeitenGetauscht()
{
    if (FOffen == TOffen::Verschieben) {
        BeendeOffenes();
        return;
    }
    // A single answer keeps its row and changes its side.
    if (!Gezeigt(*FFrage))
        return;
    // Its text changes from "ja: " to "nein: " or back, so the view has to read it again.
    for (const TBinBaum* antwort : {FFrage->GibLinks(), FFrage->GibRechts()})
        if (antwort) {
            const QModelIndex index = IndexImBaum(*antwort);
            emit dataChanged(index, index);
        }
}
