/*
 * Picks accessibility interfaces for a few widgets by class name and object name. Qt asks the
 * factory for an object's own class, then for its base classes, and null leaves the widget to Qt's
 * other interfaces. The label's interface turns a press into a double click, which takes the
 * mouse's path through the label's event filters.
 */
#include "Zugang.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

namespace {

// The label "Protokoll:": its text, and an action that does what its double click does.
class TProtokollZugang : public QAccessibleWidget
{
public:
    explicit TProtokollZugang(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text art) const override
    {
        // A name set on the widget wins over the label's text.
        if (art == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(art);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& aktion) override
    {
        if (aktion != pressAction())
            return;
        const QPointF mitte = QRectF(widget()->rect()).center();
        QMouseEvent doppelklick(QEvent::MouseButtonDblClick, mitte, widget()->mapToGlobal(mitte),
                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // Delivered before the call returns, so the event may live on the stack.
        QApplication::sendEvent(widget(), &doppelklick);
    }
};

QAccessibleInterface* Zugang(const QString& klasse, QObject* objekt)
{
    auto* widget = qobject_cast<QWidget*>(objekt);
    if (!widget)
        return nullptr;
    const QString name = objekt->objectName();
    // A panel renamed without this prefix loses its grouping.
    if (klasse == QLatin1String("QFrame") && name.startsWith(QLatin1String("Panel_")))
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    if (klasse == QLatin1String("TF_Ausgabe"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (klasse == QLatin1String("TAnsage") ||
        (klasse == QLatin1String("QLabel") && name == QLatin1String("Hinweis")))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    if (klasse == QLatin1String("TVerteilungsbild"))
        return new QAccessibleWidget(widget, QAccessible::Chart);
    if (name == QLatin1String("L_Protokoll"))
        if (auto* label = qobject_cast<QLabel*>(widget))
            return new TProtokollZugang(label);
    return nullptr;
}

} // namespace

void InstalliereZugang()
{
    // The static's initializer runs on the first call only; later calls install nothing.
    static const bool installiert = [] {
        QAccessible::installFactory(Zugang);
        return true;
    }();
    (void)installiert;
}
