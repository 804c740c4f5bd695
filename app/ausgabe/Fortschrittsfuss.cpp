/*
 * Keeps a progress strip on the bottom edge of a window: the first Zeige places it and starts the
 * timer whose Takt asks for the next state, later calls only update text and bar, and Verberge
 * stops the timer and hides the strip.
 */
#include "Fortschrittsfuss.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

TFortschrittsfuss::TFortschrittsfuss(QWidget& fenster)
    : QWidget(&fenster), FFenster(fenster), FText(new QLabel(this)),
      FBalken(new QProgressBar(this)),
      FAbbrechen(new QPushButton(QStringLiteral("Abbrechen"), this)), FTakt(new QTimer(this))
{
    setObjectName(QStringLiteral("Fortschritt"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    auto* reihe = new QHBoxLayout(this);
    reihe->addWidget(FText);
    reihe->addWidget(FBalken, 1);
    reihe->addWidget(FAbbrechen);
    FBalken->setRange(0, 1000);
    FBalken->setTextVisible(false);
    hide();
    connect(FAbbrechen, &QPushButton::clicked, this, &TFortschrittsfuss::Abbrechen);
    // Escape cancels, too, where the focus is on the foot.
    auto* abbrechen = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    abbrechen->setContext(Qt::WidgetWithChildrenShortcut);
    connect(abbrechen, &QShortcut::activated, FAbbrechen, &QPushButton::click);
    FTakt->setInterval(100);
    connect(FTakt, &QTimer::timeout, this, &TFortschrittsfuss::Takt);
    FFenster.installEventFilter(this);
}

void TFortschrittsfuss::Zeige(const QString& text, double anteil, QWidget& ansicht)
{
    FText->setText(text);
    FBalken->setAccessibleName(text);
    // The bar counts in thousandths and the cast cuts off the rest: 0.0625 gives 62.
    FBalken->setValue(int(anteil * 1000));
    // Updates end here, so they neither pull the focus back to the button nor restart the timer.
    if (isVisible())
        return;
    Lege();
    show();
    raise();
    if (ansicht.hasFocus() || !QApplication::focusWidget())
        FAbbrechen->setFocus();
    FTakt->start();
}

void TFortschrittsfuss::Verberge(QWidget& ansicht)
{
    FTakt->stop();
    if (!isVisible())
        return;
    // Asked before hide(), which takes the focus away from the button.
    const bool fokus = isAncestorOf(QApplication::focusWidget());
    hide();
    if (fokus)
        ansicht.setFocus();
}

bool TFortschrittsfuss::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == &FFenster && ereignis->type() == QEvent::Resize)
        Lege();
    // The resize is only watched, so the window still handles it.
    return QWidget::eventFilter(objekt, ereignis);
}

void TFortschrittsfuss::Lege()
{
    const int hoehe = sizeHint().height();
    // No layout places the foot: 40 high in a window of 600, it starts at 560.
    setGeometry(0, FFenster.height() - hoehe, FFenster.width(), hoehe);
}
