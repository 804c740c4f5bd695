#include "Spielansicht.h"

#include "Ansage.h"
#include "Anwendung.h"
#include "Fragelabel.h"
#include "Haken.h"
#include "interakt.h"
#include "ui_TF_TIERE.h"

#include <QMessageBox>

#include <array>
#include <utility>

namespace {

// What the view shows in each state.
struct TZustandsbild
{
    bool start, raten, lernen;
    bool weiter; // "Weiter" is enabled
};
constexpr std::array<TZustandsbild, 3> Zustandsbilder{{
    {true, false, false, false}, // Leerlauf
    {false, true, false, true},  // Fragen
    {false, false, true, true},  // Lernen
}};

// The protocol stays disabled and greyed, but readable: its grey has a contrast of at least
// 4.5 : 1 to its background.
void LesbaresProtokoll(QListWidget& liste)
{
    QPalette farben = liste.palette();
    farben.setColor(QPalette::Disabled, QPalette::Text, QColor(0x60, 0x60, 0x60));
    liste.setPalette(farben);
}

} // namespace

TSpielansicht::TSpielansicht(Ui::TF_Tiere& ui, QWidget& boxeneltern, TInterakt& interakt)
    : QObject(&boxeneltern), FUi(ui), FBoxeneltern(boxeneltern), FInterakt(interakt),
      FAnsage(new TAnsage(FUi.Client, *FUi.B_Weiter))
{
    FUi.B_Weiter->setIcon(HakenSymbol());
    // The window's default button, as screen readers should say; the window clicks it on
    // Enter, since a main window has no default button of its own.
    FUi.B_Weiter->setDefault(true);
    // Between games the welcome text takes the focus, so that it is read out; it is the only
    // control then.
    FUi.L_Start->setFocusPolicy(Qt::TabFocus);
    LesbaresProtokoll(*FUi.Li_Protokoll);
    // Longer than their stored widths in this font: the labels grow to their texts.
    FUi.L_EingabeTier->adjustSize();
    FUi.L_EingabeFrage->adjustSize();
    for (QRadioButton* antwort : {FUi.RB_ja, FUi.RB_nein})
        connect(antwort, &QRadioButton::toggled, this, &TSpielansicht::BeschreibeAntwort);
    connect(FUi.E_Frage, &QLineEdit::textEdited, this, [this] { FFrageGetippt = true; });
    SetzeZustand(TZustand::Leerlauf);
}

void TSpielansicht::Beginne()
{
    FUi.Li_Protokoll->clear();
    SetzeZustand(TZustand::Fragen);
}

void TSpielansicht::Beende()
{
    SetzeZustand(TZustand::Leerlauf);
}

void TSpielansicht::SetzeZustand(TZustand zustand)
{
    FZustand = zustand;
    const TZustandsbild& bild = Zustandsbilder.at(static_cast<std::size_t>(zustand));
    // Hide before show, so that the focus never rests on a panel that is going away.
    for (QWidget* panel : {FUi.Panel_Start, FUi.Panel_Raten, FUi.Panel_Lernen})
        panel->hide();
    FUi.Panel_Start->setVisible(bild.start);
    FUi.Panel_Raten->setVisible(bild.raten);
    FUi.Panel_Lernen->setVisible(bild.lernen);
    FUi.B_Weiter->setEnabled(bild.weiter);

    switch (zustand) {
    case TZustand::Leerlauf:
        // Read out before the welcome text: what the game just learned. In the name, since
        // screen readers leave out the description of a label.
        if (const QString gelernt = std::exchange(FBestaetigung, {}); gelernt.isEmpty())
            FUi.L_Start->setAccessibleName({});
        else
            FUi.L_Start->setAccessibleName(gelernt + QLatin1Char(' ') + FUi.L_Start->text());
        FUi.B_Weiter->setAccessibleDescription({});
        FUi.L_Start->setFocus(Qt::OtherFocusReason);
        break;
    case TZustand::Fragen:
        FUi.B_Weiter->setFocus(Qt::OtherFocusReason);
        break;
    case TZustand::Lernen:
        // Typing replaces what the field kept from last time.
        FUi.E_Tier->setFocus(Qt::OtherFocusReason);
        FUi.E_Tier->selectAll();
        break;
    }
    emit ZustandGewechselt(zustand);
}

void TSpielansicht::SetzeFrage(const QString& frage)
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

QString TSpielansicht::GibFrage() const
{
    return FUi.L_Frage->text();
}

bool TSpielansicht::JaGewaehlt() const
{
    return FUi.RB_ja->isChecked();
}

void TSpielansicht::Protokolliere(const QString& zeile)
{
    FUi.Li_Protokoll->addItem(zeile);
}

void TSpielansicht::Melde(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, AnwendungsTitel(), text, QMessageBox::Ok, &FBoxeneltern);
    ZeigeModal(box);
}

void TSpielansicht::Warne(const QString& text, TFeld feld)
{
    QMessageBox box(QMessageBox::Warning, AnwendungsTitel(), text, QMessageBox::Ok, &FBoxeneltern);
    ZeigeModal(box);
    // The correction goes where the message points, and replaces what is wrong.
    QLineEdit& falsch = feld == TFeld::Tier ? *FUi.E_Tier : *FUi.E_Frage;
    falsch.setFocus(Qt::OtherFocusReason);
    falsch.selectAll();
}

void TSpielansicht::ZeigeLernen(bool mitFrage)
{
    FUi.E_Frage->setEnabled(mitFrage);
    FUi.L_EingabeFrage->setEnabled(mitFrage);
    SetzeZustand(TZustand::Lernen);
}

void TSpielansicht::BeschreibeAntwort()
{
    if (FZustand != TZustand::Fragen)
        return;
    const QString antwort =
        QStringLiteral("Antwort: %1")
            .arg(FUi.RB_ja->isChecked()     ? QStringLiteral("ja")
                 : FUi.RB_nein->isChecked() ? QStringLiteral("nein")
                                            : QStringLiteral("keine, gilt als nein"));
    FUi.B_Weiter->setAccessibleDescription(FUi.L_Frage->text() + QLatin1Char(' ') + antwort);
}

void TSpielansicht::Gelernt(const QString& tier)
{
    FBestaetigung = QStringLiteral("Ich habe „%1“ gelernt.").arg(tier);
    // A lesson without a question leaves the last one's standing.
    if (FUi.E_Frage->isEnabled()) {
        FLetzteFrage = FUi.E_Frage->text();
        FFrageGetippt = false;
    }
}

bool TSpielansicht::FrageWieZuletzt() const
{
    return FLetzteFrage && !FFrageGetippt && FUi.E_Frage->text() == *FLetzteFrage;
}

QString TSpielansicht::GibTier() const
{
    return FUi.E_Tier->text();
}

QString TSpielansicht::GibNeueFrage() const
{
    return FUi.E_Frage->text();
}

TRatedialog::TSchritt TSpielansicht::WarteAufEingabe()
{
    // Escape asks for the step back, as Rücktaste does at a question.
    return WarteAufAntwort();
}

void TSpielansicht::ZeigeRaten()
{
    SetzeZustand(TZustand::Fragen);
}

TRatedialog::TSchritt TSpielansicht::WarteAufAntwort()
{
    const TInterakt::TSchritt schritt = FInterakt.WarteAufSchritt();
    FAnsage->NachDerEingabe();
    if (FInterakt.IstProgrammEnde())
        return TSchritt::Ende;
    return schritt == TInterakt::TSchritt::Zurueck ? TSchritt::Zurueck : TSchritt::Weiter;
}

void TSpielansicht::NimmProtokollZurueck()
{
    QListWidget& protokoll = *FUi.Li_Protokoll;
    delete protokoll.takeItem(protokoll.count() - 1);
}

void TSpielansicht::WaehleAntwort(bool ja)
{
    (ja ? FUi.RB_ja : FUi.RB_nein)->setChecked(true);
}
