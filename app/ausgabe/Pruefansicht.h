#pragma once

#include <QDialog>

#include <vector>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class TVerteilungsbild;
class TWissen;
class TWissensbaum;

// "Wissen prüfen": the figures of the knowledge, a chart of the animals by their number of
// questions, and the findings with their places; each place leads to its node in the outline.
// It checks the knowledge as it is: again after every change while it shows, so that a finding
// that was mended goes.
class TPruefansicht : public QDialog
{
    Q_OBJECT

public:
    TPruefansicht(TWissen& wissen, QWidget* parent = nullptr);

    // Checks the knowledge anew and shows the check.
    void Pruefe();

    QLabel& Kennzahlen() { return *FKennzahlen; }
    TVerteilungsbild& Verteilung() { return *FVerteilung; }
    QTreeWidget& Befunde() { return *FBefunde; }

signals:
    // The user asks to see a place of a finding.
    void StelleGewaehlt(const TWissensbaum* knoten);

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void Gewaehlt(QTreeWidgetItem* eintrag);

    TWissen& FWissen;
    QLabel* FKennzahlen;
    TVerteilungsbild* FVerteilung;
    QLabel* FBefundzeile;
    QTreeWidget* FBefunde;
    // The nodes the findings shown lead to; forgotten before the knowledge changes under them.
    std::vector<const TWissensbaum*> FStellen;
    // The check shown no longer fits the knowledge.
    bool FAlt = true;
    bool FGezeigt = false;
};
