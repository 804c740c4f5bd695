#pragma once

#include "Ratedialog.h"

#include <utility>

class TAnsage;
class TF_Tiere;
namespace Ui {
class TAnsage;
class TF_Tiere;
} // namespace Ui

// Guessing and learning as they appear on the controls of the main window.
class TRatefenster final : public TRatedialog
{
public:
    TRatefenster(Ui::TF_Tiere& ui, TF_Tiere& fenster);

    void SetzeFrage(const QString& frage) override;
    QString GibFrage() const override;
    bool JaGewaehlt() const override;
    void Protokolliere(const QString& zeile) override;
    void Melde(const QString& text) override;
    void Warne(const QString& text, TFeld feld) override;
    void ZeigeLernen(bool mitFrage) override;
    void Gelernt(const QString& tier) override;
    QString GibTier() const override;
    QString GibNeueFrage() const override;
    bool WarteAufWeiter() override;

    // What a screen reader says on "Weiter" while asking: the question with the answer that
    // "Weiter" would give.
    void BeschreibeAntwort();
    // Said once when the game is over: what was learned, or nothing.
    QString NimmBestaetigung() { return std::exchange(FBestaetigung, {}); }

private:
    Ui::TF_Tiere& FUi;
    TF_Tiere& FFenster;
    TAnsage* FAnsage;
    QString FBestaetigung;
};
