#include "Rahmen.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

TRahmen::TRahmen(QWidget& fenster, std::optional<QSize> aussen)
    : QObject(&fenster), FFenster(fenster), FAussen(aussen)
{
    fenster.installEventFilter(this);
}

bool TRahmen::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == FFenster.windowHandle()) {
        // Mapped: a window manager that frames the window has said so by now. From here on
        // the user may move and size it.
        if (ereignis->type() == QEvent::Expose && !FGezeigt) {
            FGezeigt = true;
            Platziere();
        }
        return false;
    }
    if (objekt != &FFenster)
        return false;
    switch (ereignis->type()) {
    case QEvent::Show:
        if (QWindow* fenster = FFenster.windowHandle(); fenster && !FBeobachtet) {
            fenster->installEventFilter(this);
            FBeobachtet = true;
        }
        // After the window's own show handling, which may still size it (a message box does).
        QMetaObject::invokeMethod(this, &TRahmen::Platziere, Qt::QueuedConnection);
        break;
    case QEvent::Resize:
        // A window of its own size (a message box) sizes itself as late as it likes, and
        // the user cannot; one of a given size is sized by the user once it shows.
        if (!FGezeigt || !FAussen)
            Platziere();
        break;
    case QEvent::Move:
        // The frame became known.
        if (!FGezeigt && !Rahmen().isNull())
            Platziere();
        break;
    default:
        break;
    }
    return false;
}

QMargins TRahmen::Rahmen() const
{
    const QWindow* fenster = FFenster.windowHandle();
    return fenster ? fenster->frameMargins() : QMargins();
}

void TRahmen::Platziere()
{
    const QMargins rahmen = Rahmen();
    if (FAussen)
        FFenster.resize(FAussen->shrunkBy(rahmen));
    const QSize aussen = FFenster.size().grownBy(rahmen);
    const QRect bildschirm = FFenster.screen()->availableGeometry();
    const QPoint oben(bildschirm.x() + (bildschirm.width() - aussen.width()) / 2,
                      bildschirm.y() + (bildschirm.height() - aussen.height()) / 2);
    // Placed by its client area: how a window manager takes a position that includes the
    // frame depends on hints the window may have sent before the frame was known.
    FFenster.setGeometry(QRect(oben + QPoint(rahmen.left(), rahmen.top()), FFenster.size()));
}
