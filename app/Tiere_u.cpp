#include "Tiere_u.h"

#include "Anwendung.h"
#include "Fensterschrift.h"
#include "Haken.h"
#include "Ratefenster.h"
#include "Wissensbaum.h"
#include "Zugriffstasten.h"
#include "interakt.h"
#include "ui_TF_TIERE.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

#include <optional>

namespace {

const QString StartTier = QStringLiteral("Amsel");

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

// Qt's own dialog, so that it behaves alike on every desktop: the open dialog takes names of
// files that do not exist, and the save dialog replaces a file without asking.
QFileDialog* Dateidialog(QWidget* fenster, const char* name, QFileDialog::AcceptMode modus)
{
    auto* dialog = new QFileDialog(fenster);
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog->setAcceptMode(modus);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QStringLiteral("dat"));
    dialog->setNameFilters(
        {QStringLiteral("Wissensbäume (*.dat)"), QStringLiteral("(Alle Dateien) (*)")});
    dialog->selectFile(QStringLiteral("*.dat"));
    // Room for the columns of the file list at the window font.
    dialog->resize(760, 480);
    // The installed starter knowledge is one click away.
    const QString startwissen =
        QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("faunadrom"),
                               QStandardPaths::LocateDirectory);
    if (!startwissen.isEmpty())
        dialog->setSidebarUrls(dialog->sidebarUrls() << QUrl::fromLocalFile(startwissen));
    return dialog;
}

// Runs a file dialog; the chosen name, or nothing when it was cancelled. The dialog keeps the
// name for next time.
std::optional<QString> Waehle(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString name = dialog.selectedFiles().first();
    dialog.selectFile(name);
    return name;
}

} // namespace

TF_Tiere::TF_Tiere(QWidget* parent)
    : QMainWindow(parent), FUi(std::make_unique<Ui::TF_Tiere>()),
      FBaum(std::make_unique<TWissensbaum>(StartTier)),
      OpenDialog1(Dateidialog(this, "OpenDialog1", QFileDialog::AcceptOpen)),
      SaveDialog1(Dateidialog(this, "SaveDialog1", QFileDialog::AcceptSave))
{
    FUi->setupUi(this);
    FDialog = std::make_unique<TRatefenster>(*FUi, *this);
    setFont(Fensterschrift());
    FUi->Panel_Raten->hide();
    FUi->Panel_Lernen->hide();
    FUi->B_Weiter->setIcon(HakenSymbol());
    NurGanzeZeilen(*FUi->Li_Protokoll);
    // Longer than its stored width in this font: the label grows to its text inside the panel.
    FUi->L_EingabeFrage->adjustSize();
    SetzeZugriffstasten(*FUi->M_Datei);
    SetzeZugriffstasten(*FUi->M_Fragezeichen);
    FUi->L_Protokoll->installEventFilter(this);

    connect(FUi->M_Neu, &QAction::triggered, this, Abgesichert([this] { M_NeuClick(); }));
    connect(FUi->M_Beenden, &QAction::triggered, this, Abgesichert([this] { M_BeendenClick(); }));
    connect(FUi->M_Raten, &QAction::triggered, this, Abgesichert([this] { M_RatenClick(); }));
    connect(FUi->M_Oeffnen, &QAction::triggered, this, Abgesichert([this] { M_OeffnenClick(); }));
    connect(FUi->M_Speichern, &QAction::triggered, this,
            Abgesichert([this] { M_SpeichernClick(); }));
    connect(FUi->M_Info, &QAction::triggered, this, Abgesichert([this] { M_InfoClick(); }));
    connect(FUi->B_Weiter, &QPushButton::clicked, this, Abgesichert([this] { B_weiterClick(); }));

    resize(610, 382);
    move(screen()->availableGeometry().center() - rect().center());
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

void TF_Tiere::M_RatenClick()
{
    FUi->Li_Protokoll->clear();
    FUi->Panel_Start->hide();
    FUi->Panel_Raten->show();
    FUi->B_Weiter->setEnabled(true);
    FUi->B_Weiter->setFocus();
    FUi->M_Raten->setEnabled(false);
    FUi->M_Datei->menuAction()->setEnabled(false);
    // The idle state comes back also when the game ends with an error.
    const auto leerlauf = qScopeGuard([this] { ZeigeLeerlauf(); });
    FBaum->Raten(*FDialog);
}

void TF_Tiere::ZeigeLeerlauf()
{
    FUi->M_Raten->setEnabled(true);
    FUi->M_Datei->menuAction()->setEnabled(true);
    FUi->Panel_Start->show();
    FUi->Panel_Raten->hide();
    FUi->Panel_Lernen->hide();
    FUi->B_Weiter->setEnabled(false);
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
        FBaum->Laden(*name);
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
