#pragma once

#include <QModelIndex>
#include <QObject>

#include <memory>

class QString;
class TGliederung;
class TSuchindex;

// Finds an animal or question anywhere in the tree an outline shows, also inside collapsed
// questions: from a search index of the tree as it is, made when it is first asked for and
// dropped whenever the outline changes.
class TGliederungssuche : public QObject
{
public:
    explicit TGliederungssuche(TGliederung& gliederung);
    ~TGliederungssuche() override;

    // The first node after ab, in the order of the outline and from the top again after its end,
    // whose text begins with text (or holds it, with irgendwo), in any case. Invalid where
    // there is none.
    QModelIndex Finde(const QString& text, const QModelIndex& ab, bool irgendwo) const;

private:
    TGliederung& FGliederung;
    mutable std::unique_ptr<TSuchindex> FIndex;
};
