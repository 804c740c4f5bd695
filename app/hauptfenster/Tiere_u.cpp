#include "Tiere_u.h"

#include "Anwendung.h"
#include "Fensterschrift.h"
#include "Rahmen.h"
#include "Spielansicht.h"
#include "Wissen.h"
#include "Wissensbaum.h"
#include "Wissensdialog.h"
#include "Zerrissen.h"
#include "Zugang.h"
#include "Zugriffstasten.h"
#include "interakt.h"
#include "ui_TF_TIERE.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QShortcut>

namespace {

const QKeySequence BildTaste(Qt::CTRL | Qt::Key_B);
// Enter and Rücktaste act only without these; held with one, they are other keys.
constexpr Qt::KeyboardModifiers Umschalter =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

bool IstEnter(const QKeyEvent& taste)
{
    return taste.key() == Qt::Key_Return || taste.key() == Qt::Key_Enter;
}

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

} // namespace

TF_Tiere::TF_Tiere(TInterakt& interakt, TWissen& wissen, QWidget* parent)
    : QMainWindow(parent), FUi(std::make_unique<Ui::TF_Tiere>()), FInterakt(interakt),
      FWissen(wissen)
{
    InstalliereZugang();
    FUi->setupUi(this);
    setFont(Fensterschrift());
    // The game's controls are laid out in this font.
    FSpiel = new TSpielansicht(*FUi, *this, FInterakt);
    // Only the controls take the focus, never the area that scrolls them.
    FUi->Rollbereich->setFocusPolicy(Qt::NoFocus);
    SetzeZugriffstasten(*FUi->M_Datei);
    SetzeZugriffstasten(*FUi->M_Fragezeichen);
    FUi->L_Protokoll->installEventFilter(this);
    FUi->B_Weiter->installEventFilter(this);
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
    // The commands that must not run inside a game are offered between games only.
    const auto befehleZumZustand = [this] {
        const bool leerlauf = FSpiel->Zustand() == TSpielansicht::TZustand::Leerlauf;
        for (QAction* befehl : {FUi->M_Datei->menuAction(), FUi->M_Neu, FUi->M_Oeffnen,
                                FUi->M_Speichern, FUi->M_Beenden, FUi->M_Raten})
            befehl->setEnabled(leerlauf);
    };
    connect(FSpiel, &TSpielansicht::ZustandGewechselt, this, befehleZumZustand);
    befehleZumZustand();
    // What could not be kept is said in a box, which a screen reader reads; after a game, not in
    // the middle of it, and never as a question at closing.
    connect(&FWissen, &TWissen::Hinweis, this, [this](const QString& meldung) {
        FHinweise.append(meldung);
        QMetaObject::invokeMethod(this, &TF_Tiere::ZeigeHinweise, Qt::QueuedConnection);
    });

    // 610 x 382 with frame and title bar, centred on the screen.
    new TRahmen(*this, QSize(610, 382));
}

TF_Tiere::~TF_Tiere() = default;

void TF_Tiere::M_NeuClick()
{
    FWissen.Neu();
    FInterakt.InteraktInit();
}

void TF_Tiere::M_BeendenClick()
{
    FWissen.Beende();
    close();
}

void TF_Tiere::ImLeerlauf(QAction* befehl, void (TF_Tiere::*handler)())
{
    connect(befehl, &QAction::triggered, this, Abgesichert([this, handler] {
                // A command that lets the window's events through (a long save) lets no other one
                // run meanwhile.
                if (FSpiel->Zustand() != TSpielansicht::TZustand::Leerlauf || FBeschaeftigt)
                    return;
                FBeschaeftigt = true;
                const auto fertig = qScopeGuard([this] {
                    FBeschaeftigt = false;
                    QMetaObject::invokeMethod(this, &TF_Tiere::ZeigeHinweise, Qt::QueuedConnection);
                });
                (this->*handler)();
            }));
}

void TF_Tiere::ZeigeHinweise()
{
    if (FHinweise.isEmpty() || FBeschaeftigt ||
        FSpiel->Zustand() != TSpielansicht::TZustand::Leerlauf)
        return;
    QMessageBox box(QMessageBox::Warning, AnwendungsTitel(),
                    std::exchange(FHinweise, {}).join(QStringLiteral("\n\n")), QMessageBox::Ok,
                    this);
    ZeigeModal(box);
}

void TF_Tiere::M_RatenClick()
{
    FSpiel->Beginne();
    const auto ende = qScopeGuard([this] { FSpiel->Beende(); });
    if (const TWissensbaum* tier = FWissen.Raten(*FSpiel))
        FSpiel->Gelernt(tier->GibInhalt());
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
    if (const auto name = Waehle(Dialog(OpenDialog1, "OpenDialog1", QFileDialog::AcceptOpen));
        name && SageUnterbrochene(*name))
        FWissen.Oeffne(*name);
}

QFileDialog& TF_Tiere::Dialog(QFileDialog*& dialog, const char* name, QFileDialog::AcceptMode modus)
{
    // Made on first use: a window that starts without them starts sooner, in less memory, and
    // no dialog watches a folder before one is asked for.
    if (!dialog)
        dialog = NeuerWissensdialog(this, name, modus);
    return *dialog;
}

void TF_Tiere::NachDemStart(const QString& datei)
{
    // Said before anything is read: the file named may be the torn one. Where the user took an
    // earlier version instead, that is the knowledge now.
    if (SageUnterbrochene({}) && !datei.isEmpty())
        FWissen.Oeffne(datei);
}

bool TF_Tiere::SageUnterbrochene(const QString& datei)
{
    for (const TFassungen::TUnterbrochen& unterbrochen : FWissen.Unterbrochene(datei)) {
        switch (FrageNachZerrissener(*this, unterbrochen)) {
        case TZerrissenWahl::Zurueckholen:
            FWissen.Oeffne(unterbrochen.fassung);
            FWissen.Speichere(unterbrochen.vermerk.datei);
            return false;
        case TZerrissenWahl::Oeffnen:
            // The file stays torn, and is said again.
            FWissen.Oeffne(unterbrochen.fassung);
            return false;
        case TZerrissenWahl::Gesagt:
            FWissen.Erledige(unterbrochen);
            break;
        case TZerrissenWahl::Spaeter:
            break;
        }
    }
    return true;
}

void TF_Tiere::M_SpeichernClick()
{
    const auto name = Waehle(Dialog(SaveDialog1, "SaveDialog1", QFileDialog::AcceptSave));
    if (!name)
        return;
    // A large file's earlier version takes a while to copy: the window stays drawn meanwhile,
    // and the box that shows how far it is keeps the commands locked.
    std::unique_ptr<QProgressDialog> fortschritt;
    FWissen.Speichere(*name, [&](qint64 kopiert, qint64 gesamt) {
        constexpr qint64 Gross = qint64(64) << 20;
        if (gesamt < Gross)
            return;
        if (!fortschritt) {
            fortschritt = std::make_unique<QProgressDialog>(
                QStringLiteral("Die frühere Fassung der Datei wird aufbewahrt …"), QString(), 0,
                1000, this);
            fortschritt->setCancelButton(nullptr);
            fortschritt->setWindowModality(Qt::WindowModal);
            fortschritt->setMinimumDuration(0);
        }
        fortschritt->setValue(int(kopiert * 1000 / gesamt));
        QCoreApplication::processEvents();
    });
}

void TF_Tiere::B_weiterClick()
{
    FInterakt.SetzeWeiter();
}

void TF_Tiere::closeEvent(QCloseEvent* ereignis)
{
    // A game waiting for "Weiter" runs out at once, and the main loop ends after it. Asked for
    // here rather than left to the last window closing: a box the game still opens would
    // otherwise cancel that.
    FInterakt.SetzeEnde();
    QCoreApplication::quit();
    // What was learned and not saved stays in the data folder.
    FWissen.Rette();
    ereignis->accept();
}

void TF_Tiere::keyPressEvent(QKeyEvent* ereignis)
{
    // A main window has no default button: Enter clicks "Weiter" wherever the focus is, since
    // no control here takes Enter for itself.
    if (IstEnter(*ereignis) && !(ereignis->modifiers() & Umschalter)) {
        if (FUi->B_Weiter->isEnabled())
            FUi->B_Weiter->click();
        ereignis->accept();
        return;
    }
    // Rücktaste goes back to the question before while a question or the guess is asked; while
    // learning it belongs to the fields, and Escape goes back to the guess.
    const TSpielansicht::TZustand zustand = FSpiel->Zustand();
    if (!(ereignis->modifiers() & Umschalter) &&
        ((ereignis->key() == Qt::Key_Backspace && zustand == TSpielansicht::TZustand::Fragen) ||
         (ereignis->key() == Qt::Key_Escape && zustand == TSpielansicht::TZustand::Lernen))) {
        FInterakt.SetzeZurueck();
        ereignis->accept();
        return;
    }
    QMainWindow::keyPressEvent(ereignis);
}

bool TF_Tiere::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // Only the left button's double click shows the picture, as a double click opens things
    // everywhere else.
    if (objekt == FUi->L_Protokoll && ereignis->type() == QEvent::MouseButtonDblClick &&
        static_cast<const QMouseEvent&>(*ereignis).button() == Qt::LeftButton) {
        emit BaumBildGewuenscht();
        return true;
    }
    // Being the default button, "Weiter" would take Enter with Shift, Ctrl or Alt as a click,
    // too: it goes on at a plain Enter only, as the rest of the window does.
    if (objekt == FUi->B_Weiter && ereignis->type() == QEvent::KeyPress) {
        const auto& taste = static_cast<const QKeyEvent&>(*ereignis);
        if (IstEnter(taste) && (taste.modifiers() & Umschalter))
            return true;
    }
    return QMainWindow::eventFilter(objekt, ereignis);
}
