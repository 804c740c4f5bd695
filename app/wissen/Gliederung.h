#pragma once

#include "Aenderung.h"

#include <QAbstractItemModel>

#include <memory>

class TSuchindex;

class TWissensbaum;

// The knowledge as an outline: each question with its "ja" and "nein" answers below it, for a
// tree view that the keyboard walks, screen readers read and the user edits. It shows the live
// tree; a node's row and parent come from the node itself, so any node has its index at once,
// however deep. As the observer of every change it reports each step with the proper row
// signals; a tree that is replaced is shown anew with Zeige.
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
    // The index of a node of the tree shown; invalid for none, or a node of another tree.
    QModelIndex Index(const TWissensbaum* knoten) const;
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
    // The search's index of the tree as it is now, made when it is first asked for.
    const TSuchindex& Suchindex() const;
    // Whether a node hangs in the tree shown, where a change may also move nodes outside it.
    bool Gezeigt(const TWissensbaum& knoten) const;
    // The index of a node known to hang in the tree shown.
    QModelIndex IndexImBaum(const TWissensbaum& knoten) const;
    // The row of a side among the answers of knoten that exist, "ja" first.
    static int Zeile(const TWissensbaum& knoten, TSeite seite);

    TWissensbaum* FWurzel;
    // Made anew after every change of the tree.
    mutable std::unique_ptr<TSuchindex> FIndex;
    bool FBearbeitbar = true;
    // Ends the row change that was begun and not ended: a change went on while the outline could
    // not follow it, and the outline is shown anew.
    void BeendeOffenes();

    // The row change begun and not yet ended, and the question whose answers swap.
    enum class TOffen { Nichts, Entfernen, Einfuegen, Verschieben };
    TOffen FOffen = TOffen::Nichts;
    const TWissensbaum* FFrage = nullptr;
};
