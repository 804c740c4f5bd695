/*
 * Searches the tree of an outline through an index that is built by the first search and shared by
 * those after it. The outline's change signals drop the index, and the next search builds it anew.
 */
#include "Gliederungssuche.h"

#include "Gliederung.h"
#include "Suchindex.h"
#include "Wissensbaum.h"

TGliederungssuche::TGliederungssuche(TGliederung& gliederung)
    : QObject(&gliederung), FGliederung(gliederung)
{
    // Every change of the tree reaches the outline: the index of the tree before it is of no use.
    const auto veraltet = [this] { FIndex.reset(); };
    connect(&gliederung, &QAbstractItemModel::rowsInserted, this, veraltet);
    connect(&gliederung, &QAbstractItemModel::rowsRemoved, this, veraltet);
    connect(&gliederung, &QAbstractItemModel::rowsMoved, this, veraltet);
    connect(&gliederung, &QAbstractItemModel::dataChanged, this, veraltet);
    connect(&gliederung, &QAbstractItemModel::modelReset, this, veraltet);
}

// Defined here, where TSuchindex is complete: the unique_ptr cannot delete the type that the
// header only declares.
TGliederungssuche::~TGliederungssuche() = default;

QModelIndex TGliederungssuche::Finde(const QString& text, const QModelIndex& ab,
                                     bool irgendwo) const
{
    const TWissensbaum* wurzel = TWissensbaum::Als(FGliederung.Wurzel());
    if (!wurzel)
        return {};
    if (!FIndex)
        FIndex = std::make_unique<TSuchindex>(wurzel);
    // Without a valid ab, Knoten gives null; a null result becomes an invalid index in Index.
    return FGliederung.Index(
        FIndex->Finde(text, TWissensbaum::Als(FGliederung.Knoten(ab)), irgendwo));
}
