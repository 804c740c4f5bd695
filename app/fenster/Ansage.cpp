#include "Ansage.h"

#include <QEvent>

TAnsage::TAnsage(QWidget* parent, QWidget& fokus) : QWidget(parent), FFokus(fokus)
{
    setObjectName(QStringLiteral("Ansage"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Nothing to see and no room taken: the controls around it keep their places.
    setGeometry(0, 0, 0, 0);
    hide();
    FFokus.installEventFilter(this);
}

void TAnsage::Sage(const QString& text)
{
    if (FFokusGenommen)
        return;
    hide();
    setAccessibleName(text);
    show();
}

bool TAnsage::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == &FFokus && ereignis->type() == QEvent::FocusIn)
        FFokusGenommen = true;
    return QWidget::eventFilter(objekt, ereignis);
}
