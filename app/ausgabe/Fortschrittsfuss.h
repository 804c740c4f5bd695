#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// The foot of a window that shows how far a long piece of work is: its text, a bar and
// "Abbrechen", which Escape on it clicks too. It lies over the bottom of the window, so that the
// views there keep their size, and with it a picture drawn to that size.
class TFortschrittsfuss : public QWidget
{
    Q_OBJECT

public:
    explicit TFortschrittsfuss(QWidget& fenster);

    // Shows what runs and how much of it is done, 0 to 1. Shown the first time, it takes the
    // focus from ansicht, the view the work is for, or where nothing has it: whoever works in
    // the view meets "Abbrechen", and a screen reader says what runs.
    void Zeige(const QString& text, double anteil, QWidget& ansicht);
    // Hides it; the focus it had goes back to ansicht.
    void Verberge(QWidget& ansicht);

signals:
    void Abbrechen();
    // While it shows, every tenth of a second: time to say how far the work is.
    void Takt();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    // Its place at the window's foot, as wide as the window.
    void Lege();

    QWidget& FFenster;
    QLabel* FText;
    QProgressBar* FBalken;
    QPushButton* FAbbrechen;
    QTimer* FTakt;
};
