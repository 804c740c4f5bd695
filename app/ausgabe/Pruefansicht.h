#pragma once

#include <QDialog>

#include <cstddef>
#include <memory>
#include <vector>

class QLabel;
class QProgressBar;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class TAnsage;
class TPruefer;
struct TPruefung;
class TVerteilungsbild;
class TWissen;
class TWissensbaum;

// "Wissen prüfen": the figures of the knowledge, a chart of the animals by their number of
// questions, and the findings with their places; each place leads to its node in the outline.
// It checks the knowledge as it is: again after every change while it shows, so that a finding
// that was mended goes. A large tree is checked in steps between the window's events, with a
// progress bar, so that both windows stay live; a change of the knowledge meanwhile begins the
// check anew.
class TPruefansicht : public QDialog
{
    Q_OBJECT

public:
    TPruefansicht(TWissen& wissen, QWidget* parent = nullptr);
    ~TPruefansicht() override;

    // Checks the knowledge anew: at once as far as a moment allows, the rest in steps.
    void Pruefe();
    // Whether a check is under way.
    bool Prueft() const { return FPruefer != nullptr; }

    QLabel& Kennzahlen() { return *FKennzahlen; }
    TVerteilungsbild& Verteilung() { return *FVerteilung; }
    QTreeWidget& Befunde() { return *FBefunde; }
    QProgressBar& Fortschritt() { return *FFortschritt; }

    // The most a step of the check after its first takes, in milliseconds; at 0 each step does
    // its least, as on the slowest machine.
    void SetzeSchrittdauer(int ms) { FSchrittdauer = ms; }

signals:
    // The user asks to see a place of a finding.
    void StelleGewaehlt(const TWissensbaum* knoten);

protected:
    void showEvent(QShowEvent* ereignis) override;
    void hideEvent(QHideEvent* ereignis) override;

private:
    void Gewaehlt(QTreeWidgetItem* eintrag);
    // The next step of the check under way, of so many units of work at least.
    void Weiter(std::size_t mindestens = 0);
    // Stops a check under way and forgets the places of the findings shown.
    void Halte();
    void ZeigeFortschritt();
    void Zeige(TPruefung pruefung);

    TWissen& FWissen;
    QLabel* FKennzahlen;
    TVerteilungsbild* FVerteilung;
    QLabel* FBefundzeile;
    QTreeWidget* FBefunde;
    QProgressBar* FFortschritt;
    TAnsage* FAnsage;
    QTimer* FTakt;
    int FSchrittdauer = 20;
    std::unique_ptr<TPruefer> FPruefer;
    // The check under way took more than its first step: its end is said.
    bool FInSchritten = false;
    // The nodes the findings shown lead to; forgotten before the knowledge changes under them.
    std::vector<const TWissensbaum*> FStellen;
    // The check shown no longer fits the knowledge.
    bool FAlt = true;
    bool FGezeigt = false;
};
