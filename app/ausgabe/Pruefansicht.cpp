#include "Pruefansicht.h"

#include "Anwendung.h"
#include "Pruefung.h"
#include "Verteilungsbild.h"
#include "Wissen.h"
#include "Wissensbaum.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Where an entry of the findings leads: its place among FStellen.
constexpr int StellenRolle = Qt::UserRole;

QLabel* Ueberschrift(const QString& text, QWidget* eltern)
{
    auto* label = new QLabel(text, eltern);
    QFont fett = label->font();
    fett.setBold(true);
    label->setFont(fett);
    return label;
}

} // namespace

TPruefansicht::TPruefansicht(TWissen& wissen, QWidget* parent)
    : QDialog(parent), FWissen(wissen), FKennzahlen(new QLabel(this)),
      FVerteilung(new TVerteilungsbild(this)), FBefundzeile(Ueberschrift({}, this)),
      FBefunde(new QTreeWidget(this))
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

    spalte->addSpacing(8);
    spalte->addWidget(Ueberschrift(QStringLiteral("Tiere nach Zahl der Fragen"), this));
    spalte->addWidget(FVerteilung, 1);

    spalte->addSpacing(8);
    spalte->addWidget(FBefundzeile);
    FBefunde->setHeaderHidden(true);
    FBefunde->setColumnCount(1);
    FBefunde->setRootIsDecorated(true);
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
    // A check of the knowledge as it is: anew after each change while it shows; what it points
    // to is forgotten before the knowledge is replaced.
    const auto neu = [this] {
        FAlt = true;
        if (isVisible())
            Abgesichert([this] { Pruefe(); })();
    };
    connect(&FWissen, &TWissen::Geaendert, this, neu);
    connect(&FWissen, &TWissen::Ersetzt, this, neu);
    connect(&FWissen, &TWissen::WirdErsetzt, this, [this] {
        FAlt = true;
        FBefunde->clear();
        FStellen.clear();
    });
    resize(640, 560);
}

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

void TPruefansicht::Pruefe()
{
    FBefunde->clear();
    FStellen.clear();
    FAlt = false;
    const TWissensbaum* wurzel = FWissen.Wurzel();
    const TPruefung pruefung = ::Pruefe(wurzel);
    FKennzahlen->setText(::Kennzahlen(pruefung).join(u'\n'));
    FVerteilung->Zeige(pruefung.verteilung, pruefung.verteilung.size() > 1 ? 1 : 0);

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
    }
    if (pruefung.befundzahl > int(pruefung.befunde.size()))
        new QTreeWidgetItem(FBefunde,
                            {QStringLiteral("… und %1 weitere")
                                 .arg(pruefung.befundzahl - int(pruefung.befunde.size()))});
    FBefunde->expandAll();
    if (FBefunde->topLevelItemCount() > 0)
        FBefunde->setCurrentItem(FBefunde->topLevelItem(0));
}

void TPruefansicht::Gewaehlt(QTreeWidgetItem* eintrag)
{
    bool gut = false;
    const int stelle = eintrag->data(0, StellenRolle).toInt(&gut);
    if (gut && stelle >= 0 && std::size_t(stelle) < FStellen.size())
        emit StelleGewaehlt(FStellen[std::size_t(stelle)]);
}
