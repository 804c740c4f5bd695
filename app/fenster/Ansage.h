#pragma once

#include <QWidget>

// Says a text to screen readers at a control that keeps the focus. Readers follow the focus and
// present a shown notification, but say nothing of a name or description that changes beside
// the focus. So the text is shown anew as a notification, unless the control has taken the focus
// since the user's last input: readers then say its description, which carries the same text.
// The widget has no looks and takes no input.
class TAnsage : public QWidget
{
    Q_OBJECT

public:
    TAnsage(QWidget* parent, QWidget& fokus);

    // The user's input has been taken: a focus the control takes from now on answers it.
    void NachDerEingabe() { FFokusGenommen = false; }
    void Sage(const QString& text);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    QWidget& FFokus;
    bool FFokusGenommen = false;
};
