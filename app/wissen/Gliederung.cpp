#include "Gliederung.h"

#include "Suchindex.h"
#include "Wissensbaum.h"

#include <array>
#include <utility>
#include <vector>

namespace {

// The answers of a node that exist, "ja" first.
std::array<TWissensbaum*, 2> Antworten(const TWissensbaum& knoten, int& anzahl)
{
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

TGliederung::~TGliederung() = default;

void TGliederung::Zeige(TWissensbaum* wurzel)
{
    BeendeOffenes();
    beginResetModel();
    FWurzel = wurzel;
    FIndex.reset();
    endResetModel();
}

const TSuchindex& TGliederung::Suchindex() const
{
    if (!FIndex)
        FIndex = std::make_unique<TSuchindex>(FWurzel);
    return *FIndex;
}

TWissensbaum* TGliederung::Knoten(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<TWissensbaum*>(index.internalPointer()) : nullptr;
}

bool TGliederung::Gezeigt(const TWissensbaum& knoten) const
{
    return FWurzel && &knoten.Wurzel() == FWurzel;
}

int TGliederung::Zeile(const TWissensbaum& knoten, TSeite seite)
{
    return seite == TSeite::Nein && knoten.Links() ? 1 : 0;
}

QModelIndex TGliederung::IndexImBaum(const TWissensbaum& knoten) const
{
    auto* k = const_cast<TWissensbaum*>(&knoten);
    const TWissensbaum* frage = knoten.Frage();
    if (!frage || k == FWurzel)
        return createIndex(0, 0, k);
    return createIndex(Zeile(*frage, SeiteVon(knoten)), 0, k);
}

QModelIndex TGliederung::Index(const TWissensbaum* knoten) const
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
    const TWissensbaum* knoten = Knoten(child);
    if (!knoten || knoten == FWurzel || !knoten->Frage())
        return {};
    return IndexImBaum(*knoten->Frage());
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
    QString text = knoten->IstBlatt() ? knoten->GibInhalt() : knoten->GibInhalt() + u'?';
    if (knoten != FWurzel && knoten->Frage())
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

void TGliederung::NimmtSeite(const TWissensbaum& knoten, TSeite seite)
{
    // Nothing to take, or a part of the tree that a change holds outside it: no row the view
    // knows of.
    if ((seite == TSeite::Ja ? knoten.Links() : knoten.Rechts()) && Gezeigt(knoten)) {
        const int zeile = Zeile(knoten, seite);
        beginRemoveRows(IndexImBaum(knoten), zeile, zeile);
        FOffen = TOffen::Entfernen;
    }
}

void TGliederung::SeiteGenommen()
{
    FIndex.reset();
    BeendeOffenes();
}

void TGliederung::FuelltSeite(const TWissensbaum& knoten, TSeite seite, const TWissensbaum&)
{
    if (Gezeigt(knoten)) {
        const int zeile = Zeile(knoten, seite);
        beginInsertRows(IndexImBaum(knoten), zeile, zeile);
        FOffen = TOffen::Einfuegen;
    }
}

void TGliederung::SeiteGefuellt()
{
    FIndex.reset();
    BeendeOffenes();
}

void TGliederung::TextGeaendert(const TWissensbaum& knoten)
{
    FIndex.reset();
    if (Gezeigt(knoten)) {
        const QModelIndex index = IndexImBaum(knoten);
        emit dataChanged(index, index);
    }
}

void TGliederung::TauschtSeiten(const TWissensbaum& frage)
{
    FFrage = &frage;
    if (frage.Links() && frage.Rechts() && Gezeigt(frage)) {
        const QModelIndex index = IndexImBaum(frage);
        beginMoveRows(index, 1, 1, index, 0);
        FOffen = TOffen::Verschieben;
    }
}

void TGliederung::SeitenGetauscht()
{
    FIndex.reset();
    if (FOffen == TOffen::Verschieben) {
        BeendeOffenes();
        return;
    }
    // A single answer keeps its row and changes its side.
    if (!Gezeigt(*FFrage))
        return;
    for (const TWissensbaum* antwort : {FFrage->Links(), FFrage->Rechts()})
        if (antwort) {
            const QModelIndex index = IndexImBaum(*antwort);
            emit dataChanged(index, index);
        }
}

QModelIndex TGliederung::Finde(const QString& text, const QModelIndex& ab, bool irgendwo) const
{
    if (!FWurzel)
        return {};
    return Index(Suchindex().Finde(text, Knoten(ab), irgendwo));
}
