#pragma once

#include <QObject>

class QAction;
class QFileDialog;
class QWidget;
class TWissen;

// "Wissen hinzunehmen...": takes the animals of another knowledge file into the knowledge, as
// one step of its history. The file is chosen as Öffnen... chooses it; what an animal's own way
// does not say is asked in small boxes that the keyboard and a screen reader use; a summary
// says what became of the animals. Not while a game runs.
class THinzunahmebefehl : public QObject
{
public:
    THinzunahmebefehl(TWissen& wissen, QWidget& fenster);

    QAction* Befehl() const { return FBefehl; }

private:
    void Nimm();

    TWissen& FWissen;
    QWidget& FFenster;
    QAction* FBefehl;
    QFileDialog* FDialog = nullptr; // made on first use; it keeps the folder last chosen
};
