#pragma once

#include "Aenderungsbeobachter.h"

#include <QAbstractItemModel>

// The knowledge as an outline: each question with its "ja" and "nein" answers below it, for a
// tree view that the keyboard walks, screen readers read and the user edits. It shows the live
// tree and, like the drawing, knows its nodes as TBinBaum only; a node's row and parent come
// from the node itself, so no map of the tree is kept: Index makes sure a node is shown by a
// walk up to its root, a pointer a level, and IndexImBaum trusts it is. As the observer of
// every change it reports each step with the proper row signals; a tree that is replaced is
// shown anew with Zeige.
class TGliederung : public QAbstractItemModel, public TAenderungsbeobachter
{
    Q_OBJECT

public:
    explicit TGliederung(TBinBaum* wurzel, QObject* parent = nullptr);

    // A tree, or none while there is no knowledge.
    void Zeige(TBinBaum* wurzel);
    TBinBaum* Wurzel() const { return FWurzel; }
    TBinBaum* Knoten(const QModelIndex& index) const;
    // The index of a node of the tree shown; invalid for none, or a node of another tree.
    QModelIndex Index(const TBinBaum* knoten) const;
    // Whether the texts may be edited in place.
    void SetzeBearbeitbar(bool bearbeitbar) { FBearbeitbar = bearbeitbar; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void NimmtSeite(const TBinBaum& knoten, TSeite seite) override;
    void SeiteGenommen() override;
    void FuelltSeite(const TBinBaum& knoten, TSeite seite, const TBinBaum& teilbaum) override;
    void SeiteGefuellt() override;
    void TextGeaendert(const TBinBaum& knoten) override;
    void TauschtSeiten(const TBinBaum& frage) override;
    void SeitenGetauscht() override;

private:
    // Whether a node hangs in the tree shown, where a change may also move nodes outside it.
    bool Gezeigt(const TBinBaum& knoten) const;
    // The index of a node known to hang in the tree shown.
    QModelIndex IndexImBaum(const TBinBaum& knoten) const;
    // The row of a side among the answers of knoten that exist, "ja" first.
    static int Zeile(const TBinBaum& knoten, TSeite seite);
    // Ends the row change that was begun and not ended: a change went on while the outline could
    // not follow it, and the outline is shown anew.
    void BeendeOffenes();

    TBinBaum* FWurzel;
    bool FBearbeitbar = true;
    // The row change begun and not yet ended, and the question whose answers swap.
    enum class TOffen { Nichts, Entfernen, Einfuegen, Verschieben };
    TOffen FOffen = TOffen::Nichts;
    const TBinBaum* FFrage = nullptr;
};
