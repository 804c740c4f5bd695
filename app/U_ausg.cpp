#include "U_ausg.h"

#include "Anwendung.h"
#include "Baumbild.h"
#include "Baumout.h"
#include "Binbaum.h"
#include "Dateidialog.h"
#include "Fensterschrift.h"
#include "Gliederungsansicht.h"
#include "Gliederungsbefehle.h"
#include "PaintBox.h"
#include "Pruefansicht.h"
#include "Schnappschuss.h"
#include "Wissen.h"
#include "Wissensbaum.h"
#include "Zielart.h"
#include "ui_TF_AUSGABE.h"

#include <QActionGroup>
#include <QBuffer>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QProgressDialog>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QSvgGenerator>
#include <QTreeView>
#include <QWheelEvent>

#include <cerrno>
#include <cmath>

namespace {

// The way a game took through the knowledge, in the snapshot: from its root, each step to the
// same side. It ends where the snapshot does.
std::vector<int> WegImBild(const TSchnappschuss& bild, const std::vector<const TWissensbaum*>& weg)
{
    std::vector<int> indizes;
    if (bild.knoten.empty() || weg.empty())
        return indizes;
    indizes.push_back(0);
    for (std::size_t i = 1; i < weg.size(); ++i) {
        const TSchnappschuss::TKnoten& oben = bild.knoten[std::size_t(indizes.back())];
        const int kind = weg[i] == weg[i - 1]->GibLinks() ? oben.links : oben.rechts;
        if (kind < 0)
            break;
        indizes.push_back(kind);
    }
    return indizes;
}

} // namespace

TF_Ausgabe::TF_Ausgabe(TWissen& wissen, QWidget* parent)
    : QWidget(parent, Qt::Window), FUi(std::make_unique<Ui::TF_Ausgabe>()), FWissen(wissen),
      FUebersichtlich(new QAction(QStringLiteral("Übersichtlich anordnen"), this)),
      FAlsGliederung(new QAction(QStringLiteral("Als Gliederung zeigen"), this)),
      FKlassisch(new QAction(QStringLiteral("Klassisch zeichnen"), this)),
      FGanz(new QAction(QStringLiteral("Ganz zeigen"), this)),
      FSpeichern(new QAction(QStringLiteral("Bild speichern unter..."), this)),
      FPruefen(new QAction(QStringLiteral("Wissen prüfen"), this))
{
    FUi->setupUi(this);
    FGliederungsbefehle =
        std::make_unique<TGliederungsbefehle>(wissen, *FUi->Gliederung, *FUi->Suchfeld, *this);
    setFont(Fensterschrift());
    // The window colour, not the grey of the main window.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    FUi->PB_Out->setBackgroundRole(QPalette::Base);
    // A painted picture reads as nothing: the outline is the tree to read.
    FUi->PB_Out->setAccessibleDescription(
        QStringLiteral("Zum Lesen: Kontextmenü (Umschalt+F10), „Als Gliederung zeigen“."));
    setAttribute(Qt::WA_QuitOnClose, false);
    // Where it first opens; afterwards wherever the user leaves it.
    move(195, 262);

    // The classic picture, the tidy one in a scroll area, and the outline share the window.
    FUi->Rollbereich->setBackgroundRole(QPalette::Base);
    FUi->Rollbereich->viewport()->installEventFilter(this);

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
    // The commands follow the view shown: "Ganz zeigen" zooms the tidy picture only, and an
    // outline is no picture to save.
    const auto befehleZurAnsicht = [this] {
        QWidget* gezeigt = FUi->Ansichten->currentWidget();
        FUebersichtlich->setChecked(gezeigt == FUi->Rollbereich);
        FAlsGliederung->setChecked(gezeigt == FUi->Gliederungsseite);
        FKlassisch->setChecked(gezeigt == FUi->PB_Out);
        FGanz->setEnabled(gezeigt == FUi->Rollbereich);
        FSpeichern->setEnabled(gezeigt != FUi->Gliederungsseite);
    };
    connect(FUi->Ansichten, &QStackedWidget::currentChanged, this, befehleZurAnsicht);
    connect(FSpeichern, &QAction::triggered, this, &TF_Ausgabe::BildSpeichernUnter);
    connect(FPruefen, &QAction::triggered, this, Abgesichert([this] { WissenPruefen(); }));
    // Zoom from the keyboard, in the tidy picture.
    const auto zoom = [this](QKeySequence::StandardKey taste, double faktor) {
        auto* kuerzel = new QShortcut(taste, FUi->Rollbereich);
        kuerzel->setContext(Qt::WidgetWithChildrenShortcut);
        connect(kuerzel, &QShortcut::activated, this,
                [this, faktor] { FUi->Baumbild->SetzeZoom(FUi->Baumbild->Zoom() * faktor); });
    };
    zoom(QKeySequence::ZoomIn, 1.25);
    zoom(QKeySequence::ZoomOut, 0.8);
    // Shift+F10 opens the context menu, as the Menu key does.
    auto* menue = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
    connect(menue, &QShortcut::activated, this, [this] { ZeigeMenue(MenueOrt()); });
    FUi->Ansichten->setCurrentWidget(FUi->PB_Out);
    befehleZurAnsicht();

    // The tree follows the game: the way to each question and guess, gone when the game ends.
    // A picture that cannot be made says so and leaves the game going.
    connect(&wissen, &TWissen::SpielFragt, this,
            [this](const std::vector<const TWissensbaum*>& weg) {
                FSpielweg = weg;
                Abgesichert([this] { ZeigeSpielweg(); })();
            });
    connect(&wissen, &TWissen::SpielWechselt, this, [this](bool laeuft) {
        if (laeuft)
            return;
        FSpielweg.clear();
        FUi->Baumbild->SetzeWeg({});
    });
    connect(&wissen, &TWissen::Geaendert, this, [this] { FSchnappschussAlt = true; });
    connect(&wissen, &TWissen::WirdErsetzt, this, [this] { FSpielweg.clear(); });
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

void TF_Ausgabe::ZeigeBaum(const TBinBaum& baum)
{
    FNeuesBild = true;
    FSchnappschuss = std::make_shared<const TSchnappschuss>(TSchnappschuss::Von(&baum));
    FSchnappschussAlt = false;
    // The tidy picture is made from it when it is asked for.
    FUi->Ansichten->setCurrentWidget(FUi->PB_Out);
    // Where and as large as the user left it, also when it was minimised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    BaumZeichnen(&baum, *FUi->PB_Out);
}

void TF_Ausgabe::Klassisch()
{
    if (!FSchnappschuss)
        return;
    FUi->Ansichten->setCurrentWidget(FUi->PB_Out);
    // Drawn anew at the window's present size: a new size has erased the surface.
    BaumZeichnen(FSchnappschuss->AlsBaum().get(), *FUi->PB_Out);
}

void TF_Ausgabe::Uebersichtlich()
{
    if (!FSchnappschuss)
        return;
    Auffrischen();
    FUi->Ansichten->setCurrentWidget(FUi->Rollbereich);
    if (FUi->Baumbild->Schnappschuss() != FSchnappschuss) {
        FUi->Baumbild->Zeige(FSchnappschuss);
        // A new picture opens at its top, centred on the root question.
        FUi->Rollbereich->horizontalScrollBar()->setValue(
            qRound(FUi->Baumbild->Wurzel().x()) - FUi->Rollbereich->viewport()->width() / 2);
        FUi->Rollbereich->verticalScrollBar()->setValue(0);
    }
    FUi->Rollbereich->setFocus();
    ZeigeSpielweg();
}

void TF_Ausgabe::Auffrischen()
{
    if (FSpielweg.empty() || !FSchnappschussAlt || !FWissen.Wurzel())
        return;
    FSchnappschuss = std::make_shared<const TSchnappschuss>(TSchnappschuss::Von(FWissen.Wurzel()));
    FSchnappschussAlt = false;
}

void TF_Ausgabe::ZeigeSpielweg()
{
    if (FSpielweg.empty() || !isVisible() || FUi->Ansichten->currentWidget() != FUi->Rollbereich)
        return;
    Auffrischen();
    if (!FSchnappschuss)
        return;
    if (FUi->Baumbild->Schnappschuss() != FSchnappschuss)
        FUi->Baumbild->Zeige(FSchnappschuss);
    std::vector<int> weg = WegImBild(*FSchnappschuss, FSpielweg);
    const int gefragt = weg.empty() ? -1 : weg.back();
    FUi->Baumbild->SetzeWeg(std::move(weg));
    FUi->Baumbild->RolleZu(gefragt);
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
    const QSize ganz = FUi->Baumbild->GanzeGroesse();
    const QSize platz = FUi->Rollbereich->maximumViewportSize();
    FUi->Baumbild->SetzeZoom(
        std::min(double(platz.width()) / ganz.width(), double(platz.height()) / ganz.height()));
}

namespace {

// Where a picture goes: written beside its place and put there only when the picture is
// complete; cancelled or failed, an existing file stays as it was.
std::unique_ptr<QFileDevice> Bildziel(const QString& datei)
{
    return std::make_unique<QSaveFile>(datei);
}

bool Vollende(QFileDevice& ziel)
{
    // What is still buffered is written first: commit() alone would not see it fail.
    const bool geschrieben = ziel.flush() && ziel.error() == QFileDevice::NoError;
    if (auto* neu = qobject_cast<QSaveFile*>(&ziel)) {
        if (!geschrieben) {
            neu->cancelWriting();
            return false;
        }
        return neu->commit();
    }
    ziel.close();
    return geschrieben;
}

// Hands everything on to the file and notes a write that took less than it was given, as a
// full disk does: the SVG writer does not look.
class TGanzSchreiber : public QIODevice
{
public:
    explicit TGanzSchreiber(QIODevice& ziel) : FZiel(ziel)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool Unvollstaendig() const { return FUnvollstaendig; }
    // The system's number of the first write that failed; 0 for none.
    int Fehler() const { return FFehler; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* daten, qint64 laenge) override
    {
        errno = 0;
        const qint64 geschrieben = FZiel.write(daten, laenge);
        if (geschrieben != laenge && !FUnvollstaendig) {
            FUnvollstaendig = true;
            // A write that took part of its bytes without an error ran out of room.
            FFehler = geschrieben < 0 && errno != 0 ? errno : ENOSPC;
        }
        return geschrieben;
    }

private:
    QIODevice& FZiel;
    bool FUnvollstaendig = false;
    int FFehler = 0;
};

void Verwirf(QFileDevice& ziel)
{
    if (auto* neu = qobject_cast<QSaveFile*>(&ziel))
        neu->cancelWriting();
}

} // namespace

TF_Ausgabe::TGespeichert TF_Ausgabe::SpeichereBild(const QString& datei, QString* fehler)
{
    const bool svg = datei.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
    const bool uebersichtlich = FUi->Ansichten->currentWidget() == FUi->Rollbereich;
    const QSize groesse = uebersichtlich ? FUi->Baumbild->GanzeGroesse() : FUi->PB_Out->size();
    // A PNG image has its limits; an SVG picture has none.
    if (!svg && (qint64(groesse.width()) * groesse.height() > (qint64(1) << 28) ||
                 groesse.width() > 32767 || groesse.height() > 32767))
        return TGespeichert::ZuGrossFuerPng;

    // A device would take the picture in no file, a FIFO would keep the program waiting for a
    // reader: a picture goes only into a file, as knowledge does.
    try {
        if (const TZielart art = Zielart(datei); art != TZielart::Fehlt && art != TZielart::Datei) {
            if (fehler)
                *fehler = QString::fromUtf8(KeineDatei(art).what());
            return TGespeichert::Fehler;
        }
    } catch (const EInOutError& e) {
        if (fehler)
            *fehler = QString::fromUtf8(e.what());
        return TGespeichert::Fehler;
    }
    const std::unique_ptr<QFileDevice> ziel = Bildziel(datei);
    TGanzSchreiber ganz(*ziel);
    const auto gescheitert = [&] {
        if (fehler)
            *fehler = ganz.Fehler() != 0
                          ? QString::fromUtf8(EInOutError::AusSystemfehler(ganz.Fehler()).what())
                          : ziel->errorString();
        Verwirf(*ziel);
        return TGespeichert::Fehler;
    };
    // Unbuffered: every write says at once whether it took all.
    if (!ziel->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return gescheitert();
    QProgressDialog fortschritt(QStringLiteral("Das Bild wird gespeichert …"),
                                QStringLiteral("Abbrechen"), 0,
                                uebersichtlich ? int(FSchnappschuss->knoten.size()) : 0, this);
    fortschritt.setWindowModality(Qt::WindowModal);
    fortschritt.setMinimumDuration(500);
    FNeuesBild = false;
    const auto male = [&](QPainter& maler) {
        if (!uebersichtlich) {
            maler.drawImage(0, 0, FUi->PB_Out->Bild());
            return true;
        }
        return FUi->Baumbild->Male(maler, QRectF(QPointF(0, 0), groesse), [&](int gemalt) {
            fortschritt.setValue(gemalt);
            // The windows stay live while a large picture is written.
            QCoreApplication::processEvents();
            return !fortschritt.wasCanceled() && !FNeuesBild;
        });
    };
    bool fertig = false;
    if (svg) {
        QSvgGenerator erzeuger;
        erzeuger.setOutputDevice(&ganz);
        erzeuger.setSize(groesse);
        erzeuger.setViewBox(QRect(QPoint(0, 0), groesse));
        erzeuger.setTitle(QStringLiteral("Wissenstruktur"));
        QPainter maler;
        if (!maler.begin(&erzeuger))
            return gescheitert();
        maler.setFont(font());
        maler.fillRect(QRect(QPoint(0, 0), groesse), palette().color(QPalette::Base));
        fertig = male(maler);
        if (!maler.end() || ganz.Unvollstaendig())
            return gescheitert();
    } else {
        QImage bild(groesse, QImage::Format_RGB32);
        bild.fill(palette().color(QPalette::Base));
        QPainter maler(&bild);
        maler.setFont(font());
        fertig = male(maler);
        maler.end();
        // Encoded in memory first and then written whole: the encoder is not made for a disk
        // that fills up under it.
        if (fertig) {
            QByteArray png;
            QBuffer puffer(&png);
            if (!puffer.open(QIODevice::WriteOnly) || !bild.save(&puffer, "PNG"))
                return gescheitert();
            ganz.write(png);
            if (ganz.Unvollstaendig())
                return gescheitert();
        }
    }
    if (!fertig) {
        Verwirf(*ziel);
        return TGespeichert::Abgebrochen;
    }
    if (!Vollende(*ziel)) {
        if (fehler)
            *fehler = ziel->errorString();
        return TGespeichert::Fehler;
    }
    return TGespeichert::Ja;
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
    const auto warne = [this](const QString& text) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Wissenstruktur"), text,
                        QMessageBox::Ok, this);
        ZeigeModal(box);
    };
    QString fehler;
    switch (SpeichereBild(dialog->selectedFiles().first(), &fehler)) {
    case TGespeichert::ZuGrossFuerPng:
        warne(QStringLiteral("Das Bild ist zu groß für eine PNG-Datei. Speichern Sie es bitte "
                             "als SVG-Bild."));
        break;
    case TGespeichert::Fehler:
        warne(QStringLiteral("Das Bild konnte nicht gespeichert werden: %1").arg(fehler));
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

bool TF_Ausgabe::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // Ctrl and the wheel zoom the tidy picture.
    if (objekt == FUi->Rollbereich->viewport() && ereignis->type() == QEvent::Wheel) {
        auto* rad = static_cast<QWheelEvent*>(ereignis);
        if (rad->modifiers() & Qt::ControlModifier) {
            FUi->Baumbild->SetzeZoom(FUi->Baumbild->Zoom() *
                                     std::pow(1.25, rad->angleDelta().y() / 120.0));
            return true;
        }
    }
    return QWidget::eventFilter(objekt, ereignis);
}
