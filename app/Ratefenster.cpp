#include "Ratefenster.h"

#include "Ansage.h"
#include "Anwendung.h"
#include "Fragelabel.h"
#include "Tiere_u.h"
#include "interakt.h"
#include "ui_TF_TIERE.h"

#include <QMessageBox>

TRatefenster::TRatefenster(Ui::TF_Tiere& ui, TF_Tiere& fenster)
    : FUi(ui), FFenster(fenster), FAnsage(new TAnsage(FUi.Client, *FUi.B_Weiter))
{}

void TRatefenster::SetzeFrage(const QString& frage)
{
    // The label sizes itself to its text; a long guess wraps inside the panel instead of being cut.
    TFragelabel& label = *FUi.L_Frage;
    label.setText(frage);
    label.Passe(label.parentWidget()->width() - 2 * label.x());
    // The group of the answers carries the question.
    FUi.Panel_Antwort->setAccessibleName(frage);
    BeschreibeAntwort();
    // "Weiter" has the focus at every question; the question is announced there, with the
    // answer standing.
    FUi.B_Weiter->setFocus(Qt::OtherFocusReason);
    FAnsage->Sage(FUi.B_Weiter->accessibleDescription());
}

QString TRatefenster::GibFrage() const
{
    return FUi.L_Frage->text();
}

bool TRatefenster::JaGewaehlt() const
{
    return FUi.RB_ja->isChecked();
}

void TRatefenster::Protokolliere(const QString& zeile)
{
    FUi.Li_Protokoll->addItem(zeile);
}

void TRatefenster::Melde(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, AnwendungsTitel(), text, QMessageBox::Ok, &FFenster);
    ZeigeModal(box);
}

void TRatefenster::Warne(const QString& text, TFeld feld)
{
    QMessageBox box(QMessageBox::Warning, AnwendungsTitel(), text, QMessageBox::Ok, &FFenster);
    ZeigeModal(box);
    // The correction goes where the message points, and replaces what is wrong.
    QLineEdit& falsch = feld == TFeld::Tier ? *FUi.E_Tier : *FUi.E_Frage;
    falsch.setFocus(Qt::OtherFocusReason);
    falsch.selectAll();
}

void TRatefenster::ZeigeLernen(bool mitFrage)
{
    FUi.E_Frage->setEnabled(mitFrage);
    FUi.L_EingabeFrage->setEnabled(mitFrage);
    FFenster.SetzeZustand(TF_Tiere::TZustand::Lernen);
}

void TRatefenster::BeschreibeAntwort()
{
    if (FFenster.Zustand() != TF_Tiere::TZustand::Fragen)
        return;
    const QString antwort =
        QStringLiteral("Antwort: %1")
            .arg(FUi.RB_ja->isChecked()     ? QStringLiteral("ja")
                 : FUi.RB_nein->isChecked() ? QStringLiteral("nein")
                                            : QStringLiteral("keine, gilt als nein"));
    FUi.B_Weiter->setAccessibleDescription(FUi.L_Frage->text() + QLatin1Char(' ') + antwort);
}

void TRatefenster::Gelernt(const QString& tier)
{
    FBestaetigung = QStringLiteral("Ich habe „%1“ gelernt.").arg(tier);
}

QString TRatefenster::GibTier() const
{
    return FUi.E_Tier->text();
}

QString TRatefenster::GibNeueFrage() const
{
    return FUi.E_Frage->text();
}

bool TRatefenster::WarteAufWeiter()
{
    ::WarteAufWeiter();
    FAnsage->NachDerEingabe();
    return !IstProgrammEnde();
}
