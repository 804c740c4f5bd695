#include "Pruefansicht.h"

#include "Ansage.h"
#include "Anwendung.h"
#include "Pruefung.h"
#include "Verteilungsbild.h"
#include "Wissen.h"
#include "Wissensbaum.h"

#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QThreadPool>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <new>
#include <utility>

namespace {

// Where an entry of the findings leads: its place among FStellen.
constexpr int StellenRolle = Qt::UserRole;
// The places of a finding shown at most: those of an animal that occurs many thousand times are
// enough to mend it, and how many more there are.
constexpr std::size_t MaxStellen = 100;
// The nodes or findings a step takes before it looks at the clock, and the least the first step
// takes: a tree of a thousand nodes or so is checked at once.
constexpr std::size_t Happen = 1024;
constexpr std::size_t Mindestens = 8 * Happen;

QLabel* Ueberschrift(const QString& text, QWidget* eltern)
{
    auto* label = new QLabel(text, eltern);
    QFont fett = label->font();
    fett.setBold(true);
    label->setFont(fett);
    return label;
}

// A check lets go of what it kept, a name or a way for each node of a large tree, on a thread of
// its own: the windows do not wait for it. It reads no node meanwhile.
template <class T> void Entsorge(std::unique_ptr<T> alt)
{
    if (!alt)
        return;
    T* weg = alt.get();
    try {
        QThreadPool::globalInstance()->start([weg] { delete weg; });
        (void)alt.release();
    } catch (const std::bad_alloc&) {
        // Then here: it goes at the end of this call.
    }
}

} // namespace

TPruefansicht::TPruefansicht(TWissen& wissen, QWidget* parent)
    : QDialog(parent), FWissen(wissen), FKennzahlen(new QLabel(this)),
      FVerteilung(new TVerteilungsbild(this)), FBefundzeile(Ueberschrift({}, this)),
      FBefunde(new QTreeWidget(this)), FFortschritt(new QProgressBar(this)),
      FAnsage(new TAnsage(this, *FKennzahlen)), FTakt(new QTimer(this))
{
    setWindowTitle(QStringLiteral("Wissen prüfen"));
    setObjectName(QStringLiteral("Pruefansicht"));
    // It never keeps the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* spalte = new QVBoxLayout(this);

    spalte->addWidget(Ueberschrift(QStringLiteral("Kennzahlen"), this));
    // Plain text, and one stop of the keyboard, so that a screen reader reads it.
    FKennzahlen->setTextFormat(Qt::PlainText);
    FKennzahlen->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    FKennzahlen->setFocusPolicy(Qt::StrongFocus);
    spalte->addWidget(FKennzahlen);
    // How far a long check is; screen readers say it as it grows.
    FFortschritt->setRange(0, 100);
    FFortschritt->setAccessibleName(QStringLiteral("Das Wissen wird geprüft"));
    FFortschritt->hide();
    spalte->addWidget(FFortschritt);

    spalte->addSpacing(8);
    spalte->addWidget(Ueberschrift(QStringLiteral("Tiere nach Zahl der Fragen"), this));
    spalte->addWidget(FVerteilung, 1);

    spalte->addSpacing(8);
    spalte->addWidget(FBefundzeile);
    FBefunde->setHeaderHidden(true);
    FBefunde->setColumnCount(1);
    FBefunde->setRootIsDecorated(true);
    // Each finding and way is one line: the rows need not be measured one by one.
    FBefunde->setUniformRowHeights(true);
    // A long finding or way is shown whole, and scrolls.
    FBefunde->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    FBefunde->header()->setStretchLastSection(false);
    FBefunde->setAccessibleName(QStringLiteral("Befunde"));
    FBefunde->setAccessibleDescription(
        QStringLiteral("Eingabetaste oder Doppelklick zeigt die Stelle in der Gliederung."));
    spalte->addWidget(FBefunde, 2);

    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Enter in the findings leads to a place; it does not close the window.
    for (QAbstractButton* knopf : knoepfe->buttons())
        if (auto* druck = qobject_cast<QPushButton*>(knopf)) {
            druck->setAutoDefault(false);
            druck->setDefault(false);
        }
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    spalte->addWidget(knoepfe);
    // The keyboard goes from the figures to the chart, the findings and the button; it begins
    // at the figures, which a screen reader reads first.
    setTabOrder(FKennzahlen, FVerteilung);
    setTabOrder(FVerteilung, FBefunde);
    setTabOrder(FBefunde, knoepfe);
    FKennzahlen->setFocus();

    connect(FBefunde, &QTreeWidget::itemActivated, this, &TPruefansicht::Gewaehlt);
    // A check of the knowledge as it is: anew after each change while it shows, a check under
    // way of the tree as it was stopped first; what it points to is forgotten before the
    // knowledge is replaced.
    const auto neu = [this] {
        Halte();
        FAlt = true;
        if (isVisible())
            Abgesichert([this] { Pruefe(); })();
    };
    connect(&FWissen, &TWissen::Geaendert, this, neu);
    connect(&FWissen, &TWissen::Ersetzt, this, neu);
    connect(&FWissen, &TWissen::WirdErsetzt, this, [this] {
        Halte();
        FAlt = true;
    });
    // Each step as the window's events allow.
    FTakt->setInterval(0);
    connect(FTakt, &QTimer::timeout, this, Abgesichert([this] { Weiter(); }));
    resize(640, 560);
}

TPruefansicht::~TPruefansicht() = default;

void TPruefansicht::showEvent(QShowEvent* ereignis)
{
    if (FAlt)
        Pruefe();
    // The first time wide enough for the longest way, as far as the screen allows.
    if (!std::exchange(FGezeigt, true)) {
        const int befunde = FBefunde->header()->sectionSize(0) + 2 * FBefunde->frameWidth() +
                            FBefunde->verticalScrollBar()->sizeHint().width();
        const int platz = std::min(960, screen()->availableGeometry().width() * 9 / 10);
        const int rand = width() - FBefunde->width();
        resize(std::clamp(befunde + rand, width(), std::max(width(), platz)), height());
    }
    QDialog::showEvent(ereignis);
}

void TPruefansicht::hideEvent(QHideEvent* ereignis)
{
    // Nobody waits for a check of a window that was closed: it begins anew when the window shows
    // again. One that is only minimised goes on.
    if (Prueft() && !ereignis->spontaneous()) {
        Halte();
        FAlt = true;
    }
    QDialog::hideEvent(ereignis);
}

void TPruefansicht::Halte()
{
    FTakt->stop();
    Entsorge(std::move(FPruefer));
    FBefunde->clear();
    FStellen.clear();
    FFortschritt->hide();
}

void TPruefansicht::Pruefe()
{
    Halte();
    FAlt = false;
    FInSchritten = false;
    FPruefer = std::make_unique<TPruefer>(FWissen.Wurzel(), MaxStellen);
    // The first step takes its least whatever the clock says, so that a small tree is checked
    // at once on any machine; of a large one it only counts the first nodes.
    Weiter(Mindestens);
}

void TPruefansicht::Weiter(std::size_t mindestens)
{
    if (!FPruefer)
        return;
    QElapsedTimer uhr;
    uhr.start();
    try {
        // Each step does a piece at least, however short its time.
        for (std::size_t einheiten = 0;
             !FPruefer->Fertig() &&
             (einheiten < std::max(mindestens, Happen) || uhr.elapsed() < FSchrittdauer);
             einheiten += Happen)
            // A tree changed unheard of: the check begins anew on the knowledge as it is.
            if (!FPruefer->Schritt(Happen))
                Entsorge(std::exchange(FPruefer,
                                       std::make_unique<TPruefer>(FWissen.Wurzel(), MaxStellen)));
        if (FPruefer->Fertig()) {
            TPruefung pruefung = FPruefer->Nimm();
            Halte();
            Zeige(std::move(pruefung));
            return;
        }
    } catch (...) {
        // A check that failed, for want of memory say, shows nothing half done.
        Halte();
        FKennzahlen->setText(QStringLiteral("Die Prüfung ist gescheitert."));
        throw;
    }
    ZeigeFortschritt();
    if (!std::exchange(FInSchritten, true)) {
        FKennzahlen->setText(QStringLiteral("Das Wissen wird geprüft …"));
        FVerteilung->Leere(QStringLiteral("Das Wissen wird geprüft."));
        FBefundzeile->setText(QStringLiteral("Befunde: das Wissen wird geprüft …"));
        FTakt->start();
    }
}

void TPruefansicht::ZeigeFortschritt()
{
    FFortschritt->setValue(int(FPruefer->Anteil() * 100));
    FFortschritt->show();
}

void TPruefansicht::Zeige(TPruefung pruefung)
{
    FKennzahlen->setText(::Kennzahlen(pruefung).join(u'\n'));
    const int ab = pruefung.verteilung.size() > 1 ? 1 : 0;
    FVerteilung->Zeige(std::move(pruefung.verteilung), ab);

    FBefundzeile->setText(pruefung.befundzahl == 0 ? QStringLiteral("Keine Befunde")
                          : pruefung.befundzahl == 1
                              ? QStringLiteral("1 Befund")
                              : QStringLiteral("%1 Befunde").arg(pruefung.befundzahl));
    FBefunde->setEnabled(pruefung.befundzahl > 0);
    for (const TPruefung::TBefund& befund : pruefung.befunde) {
        auto* eintrag = new QTreeWidgetItem(FBefunde, {befund.text});
        // The finding itself leads to its first place.
        eintrag->setData(0, StellenRolle, int(FStellen.size()));
        for (const TPruefung::TStelle& stelle : befund.stellen) {
            auto* ort = new QTreeWidgetItem(eintrag, {stelle.weg});
            ort->setData(0, StellenRolle, int(FStellen.size()));
            FStellen.push_back(stelle.knoten);
        }
        if (befund.stellenzahl > befund.stellen.size())
            new QTreeWidgetItem(eintrag, {QStringLiteral("… und %1 weitere Stellen")
                                              .arg(befund.stellenzahl - befund.stellen.size())});
    }
    if (pruefung.befundzahl > int(pruefung.befunde.size()))
        new QTreeWidgetItem(FBefunde,
                            {QStringLiteral("… und %1 weitere")
                                 .arg(pruefung.befundzahl - int(pruefung.befunde.size()))});
    FBefunde->expandAll();
    if (FBefunde->topLevelItemCount() > 0)
        FBefunde->setCurrentItem(FBefunde->topLevelItem(0));
    // Whoever waited for a long check hears that it is done, and what it found.
    if (FInSchritten) {
        FAnsage->NachDerEingabe();
        FAnsage->Sage(QStringLiteral("Das Wissen ist geprüft: %1.").arg(FBefundzeile->text()));
    }
    Entsorge(std::make_unique<TPruefung>(std::move(pruefung)));
}

void TPruefansicht::Gewaehlt(QTreeWidgetItem* eintrag)
{
    bool gut = false;
    const int stelle = eintrag->data(0, StellenRolle).toInt(&gut);
    if (gut && stelle >= 0 && std::size_t(stelle) < FStellen.size())
        emit StelleGewaehlt(FStellen[std::size_t(stelle)]);
}
