#include "U_ausg.h"

#include "Anwendung.h"
#include "Baumbild.h"
#include "Baumout.h"
#include "Bildarbeit.h"
#include "Bildexport.h"
#include "Dateidialog.h"
#include "Fensterschrift.h"
#include "Gliederungsansicht.h"
#include "Gliederungsbefehle.h"
#include "Leinwand.h"
#include "PaintBox.h"
#include "Pruefansicht.h"
#include "Schnappschuss.h"
#include "Spielspur.h"
#include "Wissen.h"
#include "Wissensbaum.h"
#include "ui_TF_AUSGABE.h"

#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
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
      FFortschritt(new QWidget(this)), FFortschrittText(new QLabel(FFortschritt)),
      FBalken(new QProgressBar(FFortschritt)),
      FAbbrechen(new QPushButton(QStringLiteral("Abbrechen"), FFortschritt)),
      FTakt(new QTimer(this)), FPruefen(new QAction(QStringLiteral("Wissen prüfen"), this))
{
    FUi->setupUi(this);
    FSpur = std::make_unique<TSpielspur>(*FUi->Baumbild);
    FGliederungsbefehle = std::make_unique<TGliederungsbefehle>(
        wissen, *FUi->Gliederung, *FUi->Suchfeld, *FUi->Hinweis, *this);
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

    // The foot that shows a picture's progress: over the views, so that their size, and with
    // it the window-sized picture, stays as it is.
    FFortschritt->setObjectName(QStringLiteral("Fortschritt"));
    FFortschritt->setAutoFillBackground(true);
    FFortschritt->setBackgroundRole(QPalette::Window);
    auto* reihe = new QHBoxLayout(FFortschritt);
    reihe->addWidget(FFortschrittText);
    reihe->addWidget(FBalken, 1);
    reihe->addWidget(FAbbrechen);
    FBalken->setRange(0, 1000);
    FBalken->setTextVisible(false);
    FFortschritt->hide();
    connect(FAbbrechen, &QPushButton::clicked, this, [this] {
        if (FAufnahme) {
            FAufnahme.reset();
            FUebersichtlichGewuenscht = false;
            FNurUebersichtlich = false;
            ZeigeFortschritt();
            return;
        }
        const bool klassisch = FUi->Ansichten->currentWidget() == FUi->PB_Out;
        TBildarbeit* arbeit = klassisch ? FKlassischeArbeit.get() : FOrdnendeArbeit.get();
        if (arbeit)
            arbeit->Abbrechen();
    });
    // Escape cancels, too, where the focus is on the foot.
    auto* abbrechen = new QShortcut(QKeySequence(Qt::Key_Escape), FFortschritt);
    abbrechen->setContext(Qt::WidgetWithChildrenShortcut);
    connect(abbrechen, &QShortcut::activated, FAbbrechen, &QPushButton::click);
    connect(FTakt, &QTimer::timeout, this, &TF_Ausgabe::ZeigeFortschritt);
    FTakt->setInterval(100);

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
    return {FUebersichtlich, FAlsGliederung, FKlassisch, FGanz, FSpeichern, FPruefen};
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
    return FAufnahme || FKlassischeArbeit || FOrdnendeArbeit;
}

void TF_Ausgabe::ZeigeFortschritt()
{
    QWidget* gezeigt = FUi->Ansichten->currentWidget();
    const bool klassisch = gezeigt == FUi->PB_Out;
    const bool uebersichtlich = gezeigt == FUi->Baumbild;
    TBildarbeit* arbeit = klassisch        ? FKlassischeArbeit.get()
                          : uebersichtlich ? FOrdnendeArbeit.get()
                                           : nullptr;
    // The snapshot comes first, for either picture.
    const bool vorbereitung = FAufnahme && (klassisch || uebersichtlich);
    // The commands follow the view shown: "Ganz zeigen" zooms the tidy picture only, an outline
    // is no picture to save, and a picture still being made cannot be saved yet.
    FUebersichtlich->setChecked(uebersichtlich);
    FAlsGliederung->setChecked(gezeigt == FUi->Gliederungsseite);
    FKlassisch->setChecked(klassisch);
    FGanz->setEnabled(uebersichtlich && !arbeit && !vorbereitung);
    FSpeichern->setEnabled((klassisch || (uebersichtlich && FUi->Baumbild->Plan())) && !arbeit &&
                           !vorbereitung);
    if (!arbeit && !vorbereitung) {
        FTakt->stop();
        if (FFortschritt->isVisible()) {
            const bool fokus = FFortschritt->isAncestorOf(QApplication::focusWidget());
            FFortschritt->hide();
            if (fokus)
                gezeigt->setFocus();
        }
        return;
    }
    FFortschrittText->setText(vorbereitung ? QStringLiteral("Das Bild wird vorbereitet …")
                              : klassisch  ? QStringLiteral("Das Bild wird gezeichnet …")
                                           : QStringLiteral("Das Bild wird angeordnet …"));
    FBalken->setAccessibleName(FFortschrittText->text());
    FBalken->setValue(int((vorbereitung ? FAufnahme->Anteil() : arbeit->Anteil()) * 1000));
    if (!FFortschritt->isVisible()) {
        FFortschritt->setGeometry(0, height() - FFortschritt->sizeHint().height(), width(),
                                  FFortschritt->sizeHint().height());
        FFortschritt->show();
        FFortschritt->raise();
        // Whoever works in the picture meets "Abbrechen", and a screen reader says what runs.
        if (gezeigt->hasFocus() || !QApplication::focusWidget())
            FAbbrechen->setFocus();
        FTakt->start();
    }
}

void TF_Ausgabe::resizeEvent(QResizeEvent* ereignis)
{
    QWidget::resizeEvent(ereignis);
    FFortschritt->setGeometry(0, height() - FFortschritt->sizeHint().height(), width(),
                              FFortschritt->sizeHint().height());
}

void TF_Ausgabe::Warne(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Wissenstruktur"), text, QMessageBox::Ok,
                    this);
    ZeigeModal(box);
}

void TF_Ausgabe::ArbeitFertig(TBildarbeit* arbeit)
{
    const QString fehler = arbeit->Fehler();
    const bool klassisch = arbeit == FKlassischeArbeit.get();
    const bool abgebrochen = arbeit->Abgebrochen();
    // It goes once its signal is done.
    if (klassisch) {
        const std::shared_ptr<QImage> bild = std::exchange(FKlassischesBild, nullptr);
        FKlassischeArbeit.release()->deleteLater();
        // Drawn for the surface's size when it was asked for; a new size has lost it anyway.
        if (!abgebrochen)
            FUi->PB_Out->ZeigeBild(*bild);
    } else {
        const auto plan = std::exchange(FPlan, nullptr);
        FOrdnendeArbeit.release()->deleteLater();
        if (!abgebrochen && *plan) {
            FUi->Baumbild->Zeige(*plan);
            // A game that asks meanwhile has its way marked on the picture once it is there.
            Abgesichert([this] { ZeigeSpielweg(); })();
        }
    }
    ZeigeFortschritt();
    if (!fehler.isEmpty())
        Warne(QStringLiteral("Das Bild konnte nicht gemacht werden: %1").arg(fehler));
}

void TF_Ausgabe::ZeigeBaum(const TWissensbaum& baum)
{
    FNeuesBild = true;
    // Work for an older picture is of no use any more.
    FKlassischeArbeit.reset();
    FOrdnendeArbeit.reset();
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
    // Counting and copying each node: a tree of up to SofortGrenze nodes is taken in one step.
    FAufnahme = std::make_unique<TAufnahme>(&baum);
    FNurUebersichtlich = false;
    FAufnahme->Schritt(2 * SofortGrenze);
    if (FAufnahme->Fertig()) {
        FAngefordert = FSchnappschuss = std::make_shared<const TSchnappschuss>(FAufnahme->Nimm());
        FAufnahme.reset();
        BaumZeichnen(&baum, *FUi->PB_Out);
    } else {
        FAngefordert = FSchnappschuss = nullptr;
        FUi->PB_Out->Refresh();
        QTimer::singleShot(0, this, &TF_Ausgabe::NimmAuf);
    }
    ZeigeFortschritt();
}

void TF_Ausgabe::NimmAuf()
{
    if (!FAufnahme)
        return;
    // Some milliseconds' worth at a time.
    if (!FAufnahme->Schritt(100'000)) {
        AufnahmeVeraltet();
        return;
    }
    if (!FAufnahme->Fertig()) {
        QTimer::singleShot(0, this, &TF_Ausgabe::NimmAuf);
        ZeigeFortschritt();
        return;
    }
    auto bild = std::make_shared<const TSchnappschuss>(FAufnahme->Nimm());
    FAufnahme.reset();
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
    FAufnahme.reset();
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
    const QSize groesse = flaeche.size();
    const qreal verhaeltnis = flaeche.devicePixelRatioF();
    QFont geraeteschrift = flaeche.font();
    geraeteschrift.setPixelSize(qRound(QFontInfo(flaeche.font()).pixelSize() * verhaeltnis));
    auto bild = std::make_shared<QImage>();
    FKlassischesBild = bild;
    FKlassischeArbeit = std::make_unique<TBildarbeit>(
        [baum = FAngefordert, bild, groesse, verhaeltnis, schrift = flaeche.font(), geraeteschrift,
         farbe = flaeche.Schriftfarbe(), grund = flaeche.Grundfarbe()](const auto& weiter) {
            // The fonts are made on the worker, which uses them.
            TSchriftsatz mass(schrift);
            TSchriftsatz satz(verhaeltnis == 1 ? schrift : geraeteschrift);
            TLeinwand leinwand(groesse, verhaeltnis, mass, satz, farbe, grund);
            const auto anzahl = double(baum->knoten.size());
            if (BaumZeichnen(*baum, leinwand, [&](qint64 gezeichnet) {
                    return weiter(double(gezeichnet) / anzahl);
                }))
                *bild = leinwand.Bild();
        });
    connect(FKlassischeArbeit.get(), &TBildarbeit::Fertig, this,
            [this, arbeit = FKlassischeArbeit.get()] { ArbeitFertig(arbeit); });
}

void TF_Ausgabe::Klassisch()
{
    if (!FAngefordert && !FAufnahme)
        return;
    FUi->Ansichten->setCurrentWidget(FUi->PB_Out);
    // Drawn anew at the window's present size: a new size has erased the surface. A snapshot
    // still being taken is drawn once it is complete.
    FKlassischeArbeit.reset();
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
    if (FUi->Baumbild->Schnappschuss() == FSchnappschuss || FOrdnendeArbeit)
        return;
    if (FSchnappschuss->knoten.size() <= SofortGrenze) {
        FUi->Baumbild->Zeige(FSchnappschuss);
        return;
    }
    auto plan = std::make_shared<std::shared_ptr<const TBaumplan>>();
    FPlan = plan;
    FOrdnendeArbeit = std::make_unique<TBildarbeit>(
        [baum = FSchnappschuss, plan, masse = TBaumplan::TMasse::Von(FUi->Baumbild->font())](
            const auto& weiter) { *plan = TBaumplan::Ordne(baum, masse, weiter); });
    connect(FOrdnendeArbeit.get(), &TBildarbeit::Fertig, this,
            [this, arbeit = FOrdnendeArbeit.get()] { ArbeitFertig(arbeit); });
}

void TF_Ausgabe::Auffrischen()
{
    if (!FSpur->Laeuft() || !FSchnappschussAlt || !FWissen.Wurzel() || FAufnahme)
        return;
    // A layout of the old snapshot is of no use any more.
    FOrdnendeArbeit.reset();
    FPlan.reset();
    auto aufnahme = std::make_unique<TAufnahme>(FWissen.Wurzel());
    aufnahme->Schritt(2 * SofortGrenze);
    if (!aufnahme->Fertig()) {
        // A large tree is taken step by step, as for Strg+B, the windows live between the
        // steps; the way shows once the new picture is laid out. The window-sized picture stays.
        FAufnahme = std::move(aufnahme);
        FNurUebersichtlich = true;
        FUebersichtlichGewuenscht = true;
        QTimer::singleShot(0, this, &TF_Ausgabe::NimmAuf);
        ZeigeFortschritt();
        return;
    }
    FSchnappschuss = std::make_shared<const TSchnappschuss>(aufnahme->Nimm());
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
    menue.addAction(FPruefen);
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
