#pragma once

#include <QMargins>
#include <QObject>
#include <QSize>

#include <optional>

class QWidget;

// Places a top-level window as the user sees it: its outer size, frame and title bar included,
// and its frame centred on the screen. The window manager tells the frame's size only once the
// window is mapped, so the window is placed by its client area first and corrected then. Where
// no window manager draws a frame, the client area is the outer size.
class TRahmen : public QObject
{
public:
    // Without an outer size the window keeps its own and is only centred.
    TRahmen(QWidget& fenster, std::optional<QSize> aussen);

    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    QMargins Rahmen() const;
    void Platziere();

    QWidget& FFenster;
    std::optional<QSize> FAussen;
    bool FBeobachtet = false;
    bool FGezeigt = false;
};
