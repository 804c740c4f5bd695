#pragma once

#include "Aenderung.h"

#include <QAbstractItemModel>

#include <memory>
#include <unordered_map>

class TSuchindex;

class TWissensbaum;

// The knowledge as an outline: each question with its "ja" and "nein" answers below it, for a
// tree view that the keyboard walks, screen readers read and the user edits. It shows the live
// tree. As the observer of every change it reports each step with the proper row signals; a tree
// that is replaced is shown anew with Zeige.
class TGliederung : public QAbstractItemModel, public TAenderungsbeobachter
{
    Q_OBJECT

public:
    explicit TGliederung(TWissensbaum* wurzel, QObject* parent = nullptr);
    ~TGliederung() override;

    // A tree, or none while there is no knowledge.
    void Zeige(TWissensbaum* wurzel);
    TWissensbaum* Wurzel() const { return FWurzel; }
    TWissensbaum* Knoten(const QModelIndex& index) const;
    // The question a node answers; null for the root.
    TWissensbaum* Frage(const TWissensbaum& knoten) const;
    // The index of a node that the outline has shown or found.
    QModelIndex Index(const TWissensbaum* knoten) const;
    // The index of any node of the tree, found where the outline has not shown it yet.
    QModelIndex Suche(const TWissensbaum* knoten) const;
    // The first node after ab, in the order of the outline and from the top again after its end,
    // whose text begins with text (or holds it, with irgendwo), in any case; also inside
    // collapsed questions. Invalid where there is none.
    QModelIndex Finde(const QString& text, const QModelIndex& ab, bool irgendwo) const;
    // Whether the texts may be edited in place.
    void SetzeBearbeitbar(bool bearbeitbar) { FBearbeitbar = bearbeitbar; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void NimmtSeite(const TWissensbaum& knoten, TSeite seite) override;
    void SeiteGenommen() override;
    void FuelltSeite(const TWissensbaum& knoten, TSeite seite,
                     const TWissensbaum& teilbaum) override;
    void SeiteGefuellt() override;
    void TextGeaendert(const TWissensbaum& knoten) override;
    void TauschtSeiten(const TWissensbaum& frage) override;
    void SeitenGetauscht() override;

private:
    // The index of a node the search found, its way made known to the view.
    QModelIndex Gefunden(const TWissensbaum* knoten) const;
    // The search's index of the tree as it is now, made when it is first asked for.
    const TSuchindex& Index() const;
    // Whether the view may know the node: it is the root, or the outline has shown it.
    bool Bekannt(const TWissensbaum* knoten) const;
    // The row of a side among the answers of knoten that exist, "ja" first.
    static int Zeile(const TWissensbaum& knoten, TSeite seite);

    TWissensbaum* FWurzel;
    // The question of each node the outline has shown, learnt as the view asks for them: a tree
    // node knows its answers only.
    mutable std::unordered_map<const TWissensbaum*, TWissensbaum*> FFragen;
    // Made anew after every change of the tree.
    mutable std::unique_ptr<TSuchindex> FIndex;
    bool FBearbeitbar = true;
    // The step under way.
    const TWissensbaum* FGenommen = nullptr;
    const TWissensbaum* FGefuellt = nullptr;
    const TWissensbaum* FEltern = nullptr;
    bool FMeldet = false;
};
