#include "Ratefenster.h"

#include "Anwendung.h"
#include "interakt.h"
#include "ui_TF_TIERE.h"

#include <QMessageBox>

void TRatefenster::SetzeFrage(const QString& frage)
{
    // The label sizes itself to its text; a long guess wraps inside the panel instead of being cut.
    QLabel& label = *FUi.L_Frage;
    const int platz = label.parentWidget()->width() - 2 * label.x();
    label.setText(frage);
    const int breite = std::min(label.fontMetrics().horizontalAdvance(frage) + 1, platz);
    label.resize(breite, std::max(label.heightForWidth(breite), label.fontMetrics().height()));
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

void TRatefenster::Warne(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, AnwendungsTitel(), text, QMessageBox::Ok, &FFenster);
    ZeigeModal(box);
}

void TRatefenster::ZeigeLernen(bool mitFrage)
{
    FUi.Panel_Raten->hide();
    FUi.Panel_Lernen->show();
    FUi.E_Frage->setEnabled(mitFrage);
    FUi.L_EingabeFrage->setEnabled(mitFrage);
    FUi.E_Tier->setFocus();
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
    return !IstProgrammEnde();
}
