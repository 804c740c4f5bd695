#pragma once

#include "Ratedialog.h"

#include <QObject>

#include <optional>

class QWidget;
class TAnsage;
class TInterakt;
namespace Ui {
class TF_Tiere;
}

// The game as it appears on the controls of the main window: the three panels, "Weiter" and the
// protocol, what each shows in each state, and what screen readers get of it. The window keeps
// its menus, files and keys and asks this view for the state.
class TSpielansicht : public QObject, public TRatedialog
{
    Q_OBJECT

public:
    // Between games, while a question or guess is asked, while a new animal is learned.
    enum class TZustand { Leerlauf, Fragen, Lernen };

    // Boxes open over boxeneltern; waits go through the step gate.
    TSpielansicht(Ui::TF_Tiere& ui, QWidget& boxeneltern, TInterakt& interakt);

    TZustand Zustand() const { return FZustand; }
    // A game begins: the protocol is cleared and the first question is asked.
    void Beginne();
    // The game is over, also when it ended with an error: the idle state comes back.
    void Beende();
    // The game has taught the knowledge this animal: said when the game is over.
    void Gelernt(const QString& tier);

    void SetzeFrage(const QString& frage) override;
    QString GibFrage() const override;
    bool JaGewaehlt() const override;
    void Protokolliere(const QString& zeile) override;
    void Melde(const QString& text) override;
    void Warne(const QString& text, TFeld feld) override;
    void ZeigeLernen(bool mitFrage) override;
    QString GibTier() const override;
    QString GibNeueFrage() const override;
    bool FrageWieZuletzt() const override;
    TSchritt WarteAufEingabe() override;
    void ZeigeRaten() override;
    TSchritt WarteAufAntwort() override;
    void NimmProtokollZurueck() override;
    void WaehleAntwort(bool ja) override;

signals:
    void ZustandGewechselt(TZustand zustand);

private:
    // Shows the state: panels, "Weiter" and focus, all from one table.
    void SetzeZustand(TZustand zustand);
    // What a screen reader says on "Weiter" while asking: the question with the answer that
    // "Weiter" would give.
    void BeschreibeAntwort();

    Ui::TF_Tiere& FUi;
    QWidget& FBoxeneltern;
    TInterakt& FInterakt;
    TAnsage* FAnsage;
    TZustand FZustand = TZustand::Leerlauf;
    // Said once when the game is over: what was learned, or nothing.
    QString FBestaetigung;
    // The question the last lesson of this run took, and whether the user has typed in the
    // question field since.
    std::optional<QString> FLetzteFrage;
    bool FFrageGetippt = false;
};
