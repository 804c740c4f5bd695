#include "U_ausg.h"

#include "Anwendung.h"
#include "Aufnahmelauf.h"
#include "Baumbild.h"
#include "Baumout.h"
#include "Bildexport.h"
#include "Bildwerkstatt.h"
#include "Dateidialog.h"
#include "Fehler.h"
#include "Fensterschrift.h"
#include "Fortschrittsfuss.h"
#include "Gliederungsansicht.h"
#include "Gliederungsbefehle.h"
#include "Hinzunahmebefehl.h"
#include "PaintBox.h"
#include "Pruefansicht.h"
#include "Schnappschuss.h"
#include "Spielspur.h"
#include "Wissen.h"
#include "Wissensbaum.h"
#include "ui_TF_AUSGABE.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeView>

#include <utility>

TF_Ausgabe::TF_Ausgabe(TWissen& wissen, QWidget* parent)
    : QWidget(parent, Qt::Window), FUi(std::make_unique<Ui::TF_Ausgabe>()), FWissen(wissen),
      FUebersichtlich(new QAction(QStringLiteral("Übersichtlich anordnen"), this)),
      FAlsGliederung(new QAction(QStringLiteral("Als Gliederung zeigen"), this)),
      FKlassisch(new QAction(QStringLiteral("Klassisch zeichnen"), this)),
      FGanz(new QAction(QStringLiteral("Ganz zeigen"), this)),
      FSpeichern(new QAction(QStringLiteral("Bild speichern unter..."), this)),
      FPruefen(new QAction(QStringLiteral("Wissen prüfen"), this)),
      FWerkstatt(new TBildwerkstatt(this))
{
    FUi->setupUi(this);
    FSpur = std::make_unique<TSpielspur>(*FUi->Baumbild);
    FGliederungsbefehle = std::make_unique<TGliederungsbefehle>(
        wissen, *FUi->Gliederung, *FUi->Suchfeld, *FUi->Hinweis, *this);
    FHinzunahme = new THinzunahmebefehl(wissen, *this);
    setFont(Fensterschrift());
    // The window colour, not the grey of the main window.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    FUi->PB_Out->setBackgroundRole(QPalette::Base);
    // A painted picture reads as nothing: the outline is the tree to read.
    const QString zumLesen =
        QStringLiteral("Zum Lesen: Kontextmenü (Umschalt+F10), „Als Gliederung zeigen“.");
    FUi->PB_Out->setAccessibleDescription(zumLesen);
    FUi->Baumbild->setAccessibleDescription(
        QStringLiteral("Pfeiltasten und Bild auf/ab rollen, Pos1 zeigt die erste Frage, Strg++ "
                       "und Strg+− zoomen. ") +
        zumLesen);
    setAttribute(Qt::WA_QuitOnClose, false);
    // Where it first opens; afterwards wherever the user leaves it.
    move(195, 262);

    FUebersichtlich->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    FGanz->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(FUebersichtlich, &QAction::triggered, this, &TF_Ausgabe::Uebersichtlich);
    connect(FAlsGliederung, &QAction::triggered, this, &TF_Ausgabe::Gliederung);
    connect(FKlassisch, &QAction::triggered, this, &TF_Ausgabe::Klassisch);
    connect(FGanz, &QAction::triggered, this, &TF_Ausgabe::GanzZeigen);
    // The menu marks the view shown.
    auto* ansichten = new QActionGroup(this);
    for (QAction* ansicht : {FUebersichtlich, FAlsGliederung, FKlassisch}) {
        ansicht->setCheckable(true);
        ansichten->addAction(ansicht);
    }
    connect(FUi->Ansichten, &QStackedWidget::currentChanged, this, &TF_Ausgabe::ZeigeFortschritt);
    connect(FSpeichern, &QAction::triggered, this, &TF_Ausgabe::BildSpeichernUnter);
    connect(FPruefen, &QAction::triggered, this, Abgesichert([this] { WissenPruefen(); }));
    // Zoom from the keyboard, in the tidy picture.
    const auto zoom = [this](QKeySequence::StandardKey taste, double faktor) {
        auto* kuerzel = new QShortcut(taste, FUi->Baumbild);
        kuerzel->setContext(Qt::WidgetWithChildrenShortcut);
        connect(kuerzel, &QShortcut::activated, this,
                [this, faktor] { FUi->Baumbild->SetzeZoom(FUi->Baumbild->Zoom() * faktor); });
    };
    zoom(QKeySequence::ZoomIn, 1.25);
    zoom(QKeySequence::ZoomOut, 0.8);
    // Shift+F10 opens the context menu, as the Menu key does.
    auto* menue = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
    connect(menue, &QShortcut::activated, this, [this] { ZeigeMenue(MenueOrt()); });

    // The foot that shows a picture's progress; it cancels the work for the view shown.
    FFuss = new TFortschrittsfuss(*this);
    connect(FFuss, &TFortschrittsfuss::Abbrechen, this, [this] {
        if (FAufnahme) {
            BeendeAufnahme();
            return;
        }
        FWerkstatt->Abbrechen(FUi->Ansichten->currentWidget() == FUi->PB_Out
                                  ? TBildwerkstatt::TBild::Klassisch
                                  : TBildwerkstatt::TBild::Uebersichtlich);
    });
    connect(FFuss, &TFortschrittsfuss::Takt, this, &TF_Ausgabe::ZeigeFortschritt);
    // What the workers make is shown once it is complete; drawn for the surface's size when it
    // was asked for, a picture lost to a new size is drawn anew by the next request.
    connect(FWerkstatt, &TBildwerkstatt::Gezeichnet, FUi->PB_Out, &TPaintBox::ZeigeBild);
    connect(FWerkstatt, &TBildwerkstatt::Geordnet, this,
            [this](const std::shared_ptr<const TBaumplan>& plan) {
                FUi->Baumbild->Zeige(plan);
                // A game that asks meanwhile has its way marked on the picture once it is there.
                Abgesichert([this] { ZeigeSpielweg(); })();
            });
    connect(FWerkstatt, &TBildwerkstatt::Beendet, this,
            [this](TBildwerkstatt::TBild, const QString& fehler) {
                ZeigeFortschritt();
                if (!fehler.isEmpty())
                    Warne(QStringLiteral("Das Bild konnte nicht gemacht werden: %1").arg(fehler));
            });

    FUi->Ansichten->setCurrentWidget(FUi->PB_Out);
    ZeigeFortschritt();

    // The tree follows the game: the way to each question and guess, gone when the game ends.
    // A picture that cannot be made says so and leaves the game going.
    connect(&wissen, &TWissen::SpielFragt, this,
            [this](const std::vector<const TWissensbaum*>& weg) {
                FSpur->Fragt(*weg.back(), weg.size());
                Abgesichert([this] { ZeigeSpielweg(); })();
            });
    connect(&wissen, &TWissen::SpielWechselt, this, [this](bool laeuft) {
        if (!laeuft)
            FSpur->Vergiss();
    });
    connect(&wissen, &TWissen::Geaendert, this, [this] { FSchnappschussAlt = true; });
    // The tree that a snapshot is being taken of goes: the taking ends before it does.
    connect(&wissen, &TWissen::WirdErsetzt, this, [this] {
        FSpur->Vergiss();
        if (FAufnahme)
            AufnahmeVeraltet();
    });
    connect(&wissen, &TWissen::Ersetzt, this, [this] { FSchnappschussAlt = true; });
}

TF_Ausgabe::~TF_Ausgabe() = default;

TPaintBox& TF_Ausgabe::PB_Out()
{
    return *FUi->PB_Out;
}

TBaumbild& TF_Ausgabe::Baumbild()
{
    return *FUi->Baumbild;
}

QTreeView& TF_Ausgabe::Gliederungsansicht()
{
    return *FUi->Gliederung;
}

QList<QAction*> TF_Ausgabe::Befehle() const
{
    return {FUebersichtlich, FAlsGliederung, FKlassisch,           FGanz,
            FSpeichern,      FPruefen,       FHinzunahme->Befehl()};
}

void TF_Ausgabe::WissenPruefen()
{
    if (!FPruefansicht) {
        FPruefansicht = std::make_unique<TPruefansicht>(FWissen);
        FPruefansicht->setFont(font());
        // A place of a finding shows in the outline, where it can be mended.
        connect(FPruefansicht.get(), &TPruefansicht::StelleGewaehlt, this,
                [this](const TWissensbaum* knoten) {
                    Gliederung();
                    FGliederungsbefehle->Zeige(knoten);
                    raise();
                    activateWindow();
                });
    }
    FPruefansicht->show();
    FPruefansicht->raise();
    FPruefansicht->activateWindow();
}

bool TF_Ausgabe::Arbeitet() const
{
    return FAufnahme || FWerkstatt->Arbeitet(TBildwerkstatt::TBild::Klassisch) ||
           FWerkstatt->Arbeitet(TBildwerkstatt::TBild::Uebersichtlich);
}

void TF_Ausgabe::ZeigeFortschritt()
{
    QWidget& gezeigt = *FUi->Ansichten->currentWidget();
    const bool klassisch = &gezeigt == FUi->PB_Out;
    const bool uebersichtlich = &gezeigt == FUi->Baumbild;
    const auto bild =
        klassisch ? TBildwerkstatt::TBild::Klassisch : TBildwerkstatt::TBild::Uebersichtlich;
    const bool arbeit = (klassisch || uebersichtlich) && FWerkstatt->Arbeitet(bild);
    // The snapshot comes first, for either picture.
    const bool vorbereitung = FAufnahme && (klassisch || uebersichtlich);
    // The commands follow the view shown: "Ganz zeigen" zooms the tidy picture only, an outline
    // is no picture to save, and a picture still being made cannot be saved yet.
    FUebersichtlich->setChecked(uebersichtlich);
    FAlsGliederung->setChecked(&gezeigt == FUi->Gliederungsseite);
    FKlassisch->setChecked(klassisch);
    FGanz->setEnabled(uebersichtlich && !arbeit && !vorbereitung);
    FSpeichern->setEnabled((klassisch || (uebersichtlich && FUi->Baumbild->Plan())) && !arbeit &&
                           !vorbereitung);
    if (!arbeit && !vorbereitung) {
        FFuss->Verberge(gezeigt);
        return;
    }
    FFuss->Zeige(vorbereitung ? QStringLiteral("Das Bild wird vorbereitet …")
                 : klassisch  ? QStringLiteral("Das Bild wird gezeichnet …")
                              : QStringLiteral("Das Bild wird angeordnet …"),
                 vorbereitung ? FAufnahme->Anteil() : FWerkstatt->Anteil(bild), gezeigt);
}

void TF_Ausgabe::Warne(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Wissenstruktur"), text, QMessageBox::Ok,
                    this);
    ZeigeModal(box);
}

void TF_Ausgabe::ZeigeBaum(const TWissensbaum& baum)
{
    FNeuesBild = true;
    // Work for an older picture is of no use any more.
    FWerkstatt->Verwirf(TBildwerkstatt::TBild::Klassisch);
    FWerkstatt->Verwirf(TBildwerkstatt::TBild::Uebersichtlich);
    FUebersichtlichGewuenscht = false;
    // The tidy picture is made from the snapshot when it is asked for.
    FSchnappschussAlt = false;
    FUi->Ansichten->setCurrentWidget(FUi->PB_Out);
    // Where and as large as the user left it, also when it was minimised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    // A small tree is taken and drawn at once; a large one step by step, the windows live
    // between the steps, and then drawn on a thread of its own.
    if (FAufnahme)
        LasseAufnahme();
    auto aufnahme = std::make_unique<TAufnahmelauf>(baum, SofortGrenze);
    FNurUebersichtlich = false;
    if (aufnahme->Fertig()) {
        FAngefordert = FSchnappschuss = aufnahme->Nimm();
        BaumZeichnen(&baum, *FUi->PB_Out);
    } else {
        FAngefordert = FSchnappschuss = nullptr;
        FUi->PB_Out->Refresh();
        Nimm(std::move(aufnahme));
    }
    ZeigeFortschritt();
}

void TF_Ausgabe::Nimm(std::unique_ptr<TAufnahmelauf> aufnahme)
{
    FAufnahme = std::move(aufnahme);
    connect(FAufnahme.get(), &TAufnahmelauf::Genommen, this,
            Abgesichert([this] { AufnahmeFertig(); }));
    connect(FAufnahme.get(), &TAufnahmelauf::Veraltet, this,
            Abgesichert([this] { AufnahmeVeraltet(); }));
    connect(FAufnahme.get(), &TAufnahmelauf::OhneSpeicher, this, Abgesichert([this] {
                BeendeAufnahme();
                Warne(
                    QStringLiteral("Das Bild konnte nicht gemacht werden: %1").arg(KeinSpeicher()));
            }));
}

void TF_Ausgabe::BeendeAufnahme()
{
    LasseAufnahme();
    FUebersichtlichGewuenscht = false;
    FNurUebersichtlich = false;
    ZeigeFortschritt();
}

void TF_Ausgabe::LasseAufnahme()
{
    FAufnahme->Beende();
    // It goes once its signal, if any, is done.
    FAufnahme.release()->deleteLater();
}

void TF_Ausgabe::AufnahmeFertig()
{
    std::shared_ptr<const TSchnappschuss> bild = FAufnahme->Nimm();
    LasseAufnahme();
    if (std::exchange(FNurUebersichtlich, false)) {
        FSchnappschuss = std::move(bild);
        FSchnappschussAlt = false;
    } else {
        FAngefordert = FSchnappschuss = std::move(bild);
        ZeichneKlassisch();
    }
    if (std::exchange(FUebersichtlichGewuenscht, false))
        OrdneUebersichtlich();
    ZeigeFortschritt();
}

void TF_Ausgabe::AufnahmeVeraltet()
{
    LasseAufnahme();
    FUebersichtlichGewuenscht = false;
    ZeigeFortschritt();
    // Taken for a game, whose learning changed the knowledge: the next game takes it anew.
    if (std::exchange(FNurUebersichtlich, false))
        return;
    // Said once the change that ended it is over.
    QTimer::singleShot(0, this, [this] {
        Warne(QStringLiteral("Das Wissen hat sich geändert, während das Bild vorbereitet wurde. "
                             "Strg+B zeichnet es neu."));
    });
}

void TF_Ausgabe::ZeichneKlassisch()
{
    TPaintBox& flaeche = *FUi->PB_Out;
    if (FAngefordert->knoten.size() <= SofortGrenze) {
        BaumZeichnen(*FAngefordert, flaeche);
        return;
    }
    // The surface shows nothing meanwhile: the picture that was there belongs to an older tree
    // or size.
    flaeche.Refresh();
    FWerkstatt->Zeichne(FAngefordert, flaeche);
}

void TF_Ausgabe::Klassisch()
{
    if (!FAngefordert && !FAufnahme)
        return;
    FUi->Ansichten->setCurrentWidget(FUi->PB_Out);
    // Drawn anew at the window's present size: a new size has erased the surface. A snapshot
    // still being taken is drawn once it is complete.
    FWerkstatt->Verwirf(TBildwerkstatt::TBild::Klassisch);
    if (FAngefordert)
        ZeichneKlassisch();
    ZeigeFortschritt();
}

void TF_Ausgabe::Uebersichtlich()
{
    if (!FSchnappschuss && !FAufnahme)
        return;
    FUi->Ansichten->setCurrentWidget(FUi->Baumbild);
    FUi->Baumbild->setFocus();
    Auffrischen();
    if (FSchnappschuss)
        OrdneUebersichtlich();
    else
        FUebersichtlichGewuenscht = true;
    ZeigeFortschritt();
    ZeigeSpielweg();
}

void TF_Ausgabe::OrdneUebersichtlich()
{
    if (FUi->Baumbild->Schnappschuss() == FSchnappschuss ||
        FWerkstatt->Arbeitet(TBildwerkstatt::TBild::Uebersichtlich))
        return;
    if (FSchnappschuss->knoten.size() <= SofortGrenze) {
        FUi->Baumbild->Zeige(FSchnappschuss);
        return;
    }
    FWerkstatt->Ordne(FSchnappschuss, TBaumplan::TMasse::Von(FUi->Baumbild->font()));
}

void TF_Ausgabe::Auffrischen()
{
    if (!FSpur->Laeuft() || !FSchnappschussAlt || !FWissen.Wurzel() || FAufnahme)
        return;
    // A layout of the old snapshot is of no use any more.
    FWerkstatt->Verwirf(TBildwerkstatt::TBild::Uebersichtlich);
    auto aufnahme = std::make_unique<TAufnahmelauf>(*FWissen.Wurzel(), SofortGrenze);
    if (!aufnahme->Fertig()) {
        // A large tree is taken step by step, as for Strg+B, the windows live between the
        // steps; the way shows once the new picture is laid out. The window-sized picture stays.
        Nimm(std::move(aufnahme));
        FNurUebersichtlich = true;
        FUebersichtlichGewuenscht = true;
        ZeigeFortschritt();
        return;
    }
    FSchnappschuss = aufnahme->Nimm();
    FSchnappschussAlt = false;
    ZeigeFortschritt();
}

void TF_Ausgabe::ZeigeSpielweg()
{
    if (!FSpur->Laeuft() || !isVisible() || FUi->Ansichten->currentWidget() != FUi->Baumbild)
        return;
    Auffrischen();
    if (FSchnappschuss && !FSchnappschussAlt && FUi->Baumbild->Schnappschuss() != FSchnappschuss)
        OrdneUebersichtlich();
    // A picture of other knowledge, or one still being made, shows no way.
    if (!FSchnappschuss || FSchnappschussAlt || FUi->Baumbild->Schnappschuss() != FSchnappschuss) {
        FSpur->Loesche();
        return;
    }
    FSpur->Markiere();
}

void TF_Ausgabe::Gliederung()
{
    // The outline shows the knowledge as it is now, to be read and changed.
    if (!FUi->Gliederung->currentIndex().isValid())
        FUi->Gliederung->setCurrentIndex(FUi->Gliederung->model()->index(0, 0));
    FUi->Ansichten->setCurrentWidget(FUi->Gliederungsseite);
    FUi->Gliederung->setFocus();
}

void TF_Ausgabe::GanzZeigen()
{
    FUi->Baumbild->GanzZeigen();
}

TF_Ausgabe::TGespeichert TF_Ausgabe::SpeichereBild(const QString& datei, QString* fehler)
{
    const bool uebersichtlich = FUi->Ansichten->currentWidget() == FUi->Baumbild;
    // The picture shown, kept while it is written: a new one may come meanwhile.
    const std::shared_ptr<const TBaumplan> plan = FUi->Baumbild->Plan();
    if (uebersichtlich && !plan)
        return TGespeichert::Abgebrochen;
    QProgressDialog fortschritt(QStringLiteral("Das Bild wird gespeichert …"),
                                QStringLiteral("Abbrechen"), 0, 1000, this);
    fortschritt.setWindowModality(Qt::WindowModal);
    fortschritt.setMinimumDuration(500);
    FNeuesBild = false;
    const auto weiter = [&](double anteil) {
        fortschritt.setValue(int(anteil * 1000));
        // The windows stay live while a large picture is written.
        QCoreApplication::processEvents();
        return !fortschritt.wasCanceled() && !FNeuesBild;
    };
    const TBildergebnis ergebnis =
        uebersichtlich ? SpeichereUebersichtlich(*plan, FUi->Baumbild->Farben(), datei, weiter)
                       : ::SpeichereBild(FUi->PB_Out->Bild(), datei, weiter);
    if (fehler)
        *fehler = ergebnis.grund;
    switch (ergebnis.art) {
    case TBildergebnis::TArt::Gespeichert:
        return TGespeichert::Ja;
    case TBildergebnis::TArt::Abgebrochen:
        return TGespeichert::Abgebrochen;
    case TBildergebnis::TArt::ZuGrossFuerPng:
        return TGespeichert::ZuGrossFuerPng;
    case TBildergebnis::TArt::Fehler:
        break;
    }
    return TGespeichert::Fehler;
}

void TF_Ausgabe::BildSpeichernUnter()
{
    const std::unique_ptr<QFileDialog> dialog(NeuerDateidialog(this, QFileDialog::AcceptSave));
    dialog->setWindowTitle(QStringLiteral("Bild speichern unter"));
    dialog->setObjectName(QStringLiteral("BildDialog"));
    dialog->setNameFilters(
        {QStringLiteral("PNG-Bild (*.png)"), QStringLiteral("SVG-Bild (*.svg)")});
    dialog->setDefaultSuffix(QStringLiteral("png"));
    connect(dialog.get(), &QFileDialog::filterSelected, dialog.get(),
            [&dialog](const QString& filter) {
                dialog->setDefaultSuffix(filter.contains(QStringLiteral("svg"))
                                             ? QStringLiteral("svg")
                                             : QStringLiteral("png"));
            });
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return;
    QString fehler;
    switch (SpeichereBild(dialog->selectedFiles().first(), &fehler)) {
    case TGespeichert::ZuGrossFuerPng:
        Warne(fehler);
        break;
    case TGespeichert::Fehler:
        Warne(QStringLiteral("Das Bild konnte nicht gespeichert werden: %1").arg(fehler));
        break;
    case TGespeichert::Ja:
    case TGespeichert::Abgebrochen:
        break;
    }
}

QPoint TF_Ausgabe::MenueOrt() const
{
    // From the keyboard the menu opens at the current row of the outline, else in the middle.
    if (FUi->Ansichten->currentWidget() == FUi->Gliederungsseite) {
        const QTreeView& ansicht = *FUi->Gliederung;
        if (const QRect zeile = ansicht.visualRect(ansicht.currentIndex()); zeile.isValid())
            return ansicht.viewport()->mapTo(this, zeile.center());
    }
    return rect().center();
}

void TF_Ausgabe::ZeigeMenue(const QPoint& ort)
{
    QMenu menue(this);
    menue.addActions({FUebersichtlich, FAlsGliederung, FKlassisch});
    menue.addSeparator();
    menue.addActions({FGanz, FSpeichern});
    menue.addSeparator();
    menue.addActions({FPruefen, FHinzunahme->Befehl()});
    // The outline changes the knowledge.
    if (FUi->Ansichten->currentWidget() == FUi->Gliederungsseite) {
        menue.addSeparator();
        menue.addActions(FGliederungsbefehle->Befehle());
    }
    menue.exec(mapToGlobal(ort));
}

void TF_Ausgabe::contextMenuEvent(QContextMenuEvent* ereignis)
{
    ZeigeMenue(ereignis->reason() == QContextMenuEvent::Mouse ? ereignis->pos() : MenueOrt());
}
