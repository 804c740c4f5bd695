#include "Tiere_u.h"

#include "Anwendung.h"
#include "Dateidialog.h"
#include "Fensterschrift.h"
#include "Haken.h"
#include "Rahmen.h"
#include "Ratefenster.h"
#include "Wissensbaum.h"
#include "Zugang.h"
#include "Zugriffstasten.h"
#include "interakt.h"
#include "ui_TF_TIERE.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>
#include <QUrl>

#include <array>
#include <optional>

namespace {

const QString StartTier = QStringLiteral("Amsel");
const QString Endung = QStringLiteral("dat");
const QKeySequence BildTaste(Qt::CTRL | Qt::Key_B);

void SetzeZugriffstasten(QMenu& menue)
{
    QList<QAction*> eintraege = menue.actions();
    QStringList texte;
    for (const QAction* eintrag : eintraege)
        texte.append(eintrag->isSeparator() ? QStringLiteral("-") : eintrag->text());
    const QStringList neu = MitZugriffstasten(texte);
    for (qsizetype i = 0; i < eintraege.size(); ++i)
        if (!eintraege[i]->isSeparator())
            eintraege[i]->setText(neu[i]);
}

// Like a classic list box, the protocol shows whole lines only: it takes the greatest height
// of whole lines that fits its stored height.
void NurGanzeZeilen(QListWidget& liste)
{
    liste.addItem(QStringLiteral("Zeile"));
    const int zeile = liste.sizeHintForRow(0);
    liste.clear();
    const int rahmen = 2 * liste.frameWidth();
    if (zeile > 0)
        liste.setFixedHeight((liste.height() - rahmen) / zeile * zeile + rahmen);
}

// The protocol stays disabled and greyed, but readable: its grey has a contrast of at least
// 4.5 : 1 to its background.
void LesbaresProtokoll(QListWidget& liste)
{
    QPalette farben = liste.palette();
    farben.setColor(QPalette::Disabled, QPalette::Text, QColor(0x60, 0x60, 0x60));
    liste.setPalette(farben);
}

// What the window shows in each state.
struct TZustandsbild
{
    bool start, raten, lernen;
    // "Weiter" is enabled, and the commands that must not run inside a game are not.
    bool spiel;
};
constexpr std::array<TZustandsbild, 3> Zustandsbilder{{
    {true, false, false, false}, // Leerlauf
    {false, true, false, true},  // Fragen
    {false, false, true, true},  // Lernen
}};

// The open dialog takes names of files that do not exist, and the save dialog replaces a file
// without asking. Each proposes "*.dat" at first and then the name last chosen in it.
QFileDialog* Wissensdialog(QWidget* fenster, const char* name, QFileDialog::AcceptMode modus)
{
    QFileDialog* dialog = NeuerDateidialog(fenster, modus);
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setFileMode(QFileDialog::AnyFile);
    // Opening adds the suffix only to a name that does not exist as typed (see Waehle).
    if (modus == QFileDialog::AcceptSave)
        dialog->setDefaultSuffix(Endung);
    dialog->setNameFilters(
        {QStringLiteral("Wissensbäume (*.dat)"), QStringLiteral("(Alle Dateien) (*)")});
    dialog->selectFile(QStringLiteral("*.dat"));
    // The starter knowledge is one click away.
    if (const QString startwissen = StartwissenOrdner(); !startwissen.isEmpty())
        dialog->setSidebarUrls(dialog->sidebarUrls() << QUrl::fromLocalFile(startwissen));
    return dialog;
}

// Runs a file dialog; the chosen name, or nothing when it was cancelled. The dialog keeps the
// name for next time.
std::optional<QString> Waehle(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    QString name = dialog.selectedFiles().first();
    const QFileInfo info(name);
    if (dialog.acceptMode() == QFileDialog::AcceptOpen && !info.exists() &&
        !info.fileName().contains(u'.'))
        name += u'.' + Endung;
    dialog.selectFile(name);
    return name;
}

} // namespace

TF_Tiere::TF_Tiere(QWidget* parent)
    : QMainWindow(parent), FUi(std::make_unique<Ui::TF_Tiere>()),
      FBaum(std::make_unique<TWissensbaum>(StartTier)),
      OpenDialog1(Wissensdialog(this, "OpenDialog1", QFileDialog::AcceptOpen)),
      SaveDialog1(Wissensdialog(this, "SaveDialog1", QFileDialog::AcceptSave))
{
    InstalliereZugang();
    FUi->setupUi(this);
    FDialog = std::make_unique<TRatefenster>(*FUi, *this);
    setFont(Fensterschrift());
    // Only the controls take the focus, never the area that scrolls them.
    FUi->Rollbereich->setFocusPolicy(Qt::NoFocus);
    FUi->B_Weiter->setIcon(HakenSymbol());
    // The window's default button, as screen readers should say; Enter is handled below, since
    // a main window has no default button of its own.
    FUi->B_Weiter->setDefault(true);
    // Between games the welcome text takes the focus, so that it is read out; it is the only
    // control then.
    FUi->L_Start->setFocusPolicy(Qt::TabFocus);
    LesbaresProtokoll(*FUi->Li_Protokoll);
    NurGanzeZeilen(*FUi->Li_Protokoll);
    // Longer than their stored widths in this font: the labels grow to their texts.
    FUi->L_EingabeTier->adjustSize();
    FUi->L_EingabeFrage->adjustSize();
    SetzeZugriffstasten(*FUi->M_Datei);
    SetzeZugriffstasten(*FUi->M_Fragezeichen);
    FUi->L_Protokoll->installEventFilter(this);
    // The picture from the keyboard, too.
    auto* bild = new QShortcut(BildTaste, this);
    connect(bild, &QShortcut::activated, this, &TF_Tiere::BaumBildGewuenscht);
    FUi->L_Protokoll->setAccessibleDescription(
        QStringLiteral("Doppelklick oder Strg+B zeigt die Wissenstruktur."));

    ImLeerlauf(FUi->M_Neu, &TF_Tiere::M_NeuClick);
    ImLeerlauf(FUi->M_Beenden, &TF_Tiere::M_BeendenClick);
    ImLeerlauf(FUi->M_Raten, &TF_Tiere::M_RatenClick);
    ImLeerlauf(FUi->M_Oeffnen, &TF_Tiere::M_OeffnenClick);
    ImLeerlauf(FUi->M_Speichern, &TF_Tiere::M_SpeichernClick);
    connect(FUi->M_Info, &QAction::triggered, this, Abgesichert([this] { M_InfoClick(); }));
    connect(FUi->B_Weiter, &QPushButton::clicked, this, Abgesichert([this] { B_weiterClick(); }));
    for (QRadioButton* antwort : {FUi->RB_ja, FUi->RB_nein})
        connect(antwort, &QRadioButton::toggled, this, [this] { FDialog->BeschreibeAntwort(); });
    SetzeZustand(TZustand::Leerlauf);

    // 610 x 382 with frame and title bar, centred on the screen.
    new TRahmen(*this, QSize(610, 382));
}

TF_Tiere::~TF_Tiere() = default;

void TF_Tiere::M_NeuClick()
{
    FBaum = std::make_unique<TWissensbaum>(StartTier);
    InteraktInit();
}

void TF_Tiere::M_BeendenClick()
{
    FBaum.reset();
    close();
}

void TF_Tiere::ImLeerlauf(QAction* befehl, void (TF_Tiere::*handler)())
{
    connect(befehl, &QAction::triggered, this, Abgesichert([this, handler] {
                if (FZustand == TZustand::Leerlauf)
                    (this->*handler)();
            }));
}

void TF_Tiere::SetzeZustand(TZustand zustand)
{
    FZustand = zustand;
    const TZustandsbild& bild = Zustandsbilder.at(static_cast<std::size_t>(zustand));
    // Hide before show, so that the focus never rests on a panel that is going away.
    for (QWidget* panel : {FUi->Panel_Start, FUi->Panel_Raten, FUi->Panel_Lernen})
        panel->hide();
    FUi->Panel_Start->setVisible(bild.start);
    FUi->Panel_Raten->setVisible(bild.raten);
    FUi->Panel_Lernen->setVisible(bild.lernen);
    FUi->B_Weiter->setEnabled(bild.spiel);
    for (QAction* befehl : {FUi->M_Datei->menuAction(), FUi->M_Neu, FUi->M_Oeffnen,
                            FUi->M_Speichern, FUi->M_Beenden, FUi->M_Raten})
        befehl->setEnabled(!bild.spiel);

    switch (zustand) {
    case TZustand::Leerlauf:
        // Read out before the welcome text: what the game just learned. In the name, since
        // screen readers leave out the description of a label.
        if (const QString gelernt = FDialog->NimmBestaetigung(); gelernt.isEmpty())
            FUi->L_Start->setAccessibleName({});
        else
            FUi->L_Start->setAccessibleName(gelernt + QLatin1Char(' ') + FUi->L_Start->text());
        FUi->B_Weiter->setAccessibleDescription({});
        FUi->L_Start->setFocus(Qt::OtherFocusReason);
        break;
    case TZustand::Fragen:
        FUi->B_Weiter->setFocus(Qt::OtherFocusReason);
        break;
    case TZustand::Lernen:
        // Typing replaces what the field kept from last time.
        FUi->E_Tier->setFocus(Qt::OtherFocusReason);
        FUi->E_Tier->selectAll();
        break;
    }
}

void TF_Tiere::M_RatenClick()
{
    FUi->Li_Protokoll->clear();
    SetzeZustand(TZustand::Fragen);
    // The idle state comes back also when the game ends with an error.
    const auto leerlauf = qScopeGuard([this] { SetzeZustand(TZustand::Leerlauf); });
    FBaum->Raten(*FDialog);
}

void TF_Tiere::M_InfoClick()
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Info"),
                    QStringLiteral("Expertensystem Faunadrom\nVersion 2.0\n\n"
                                   "Faunadrom errät das Tier, an das Sie denken, mit Fragen, die "
                                   "Sie mit ja oder nein beantworten, und lernt aus jedem Irrtum "
                                   "ein neues Tier dazu."),
                    QMessageBox::Ok, this);
    ZeigeModal(box);
}

void TF_Tiere::M_OeffnenClick()
{
    if (const auto name = Waehle(*OpenDialog1))
        Oeffne(*name);
}

void TF_Tiere::Oeffne(const QString& datei)
{
    if (FZustand != TZustand::Leerlauf)
        return;
    OpenDialog1->selectFile(datei);
    FBaum->Laden(datei);
}

void TF_Tiere::M_SpeichernClick()
{
    if (const auto name = Waehle(*SaveDialog1))
        FBaum->Speichern(*name);
}

void TF_Tiere::B_weiterClick()
{
    SetzeWeiter();
}

void TF_Tiere::closeEvent(QCloseEvent* ereignis)
{
    // A game waiting for "Weiter" runs out at once, and the main loop ends after it. Asked for
    // here rather than left to the last window closing: a box the game still opens would
    // otherwise cancel that.
    SetzeEnde();
    QCoreApplication::quit();
    ereignis->accept();
}

void TF_Tiere::keyPressEvent(QKeyEvent* ereignis)
{
    // A main window has no default button: Enter clicks "Weiter" wherever the focus is, since
    // no control here takes Enter for itself.
    const bool enter = ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter;
    const auto andere = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (enter && !(ereignis->modifiers() & andere)) {
        if (FUi->B_Weiter->isEnabled())
            FUi->B_Weiter->click();
        ereignis->accept();
        return;
    }
    QMainWindow::keyPressEvent(ereignis);
}

bool TF_Tiere::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == FUi->L_Protokoll && ereignis->type() == QEvent::MouseButtonDblClick) {
        emit BaumBildGewuenscht();
        return true;
    }
    return QMainWindow::eventFilter(objekt, ereignis);
}
