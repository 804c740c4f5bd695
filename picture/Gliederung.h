#pragma once

#include "Anordnung.h"

#include <QAbstractItemModel>

#include <memory>
#include <vector>

// The tree as an outline: each question with its "ja" and "nein" answers below it, for a tree
// view that the keyboard walks and screen readers read.
class TGliederung : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit TGliederung(std::shared_ptr<const TSchnappschuss> baum, QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    // The answers of a node that exist, "ja" first; for no node, the root.
    std::vector<int> Kinder(int knoten) const;
    int Knoten(const QModelIndex& index) const;

    std::shared_ptr<const TSchnappschuss> FBaum;
};
