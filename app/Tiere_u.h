#pragma once

#include "Fassungen.h"
#include "Rettung.h"

#include <QMainWindow>

#include <memory>

class QFileDialog;
class TInterakt;
class TSpielansicht;
class TWissensbaum;
namespace Ui {
class TF_Tiere;
}

// The main window: owns the current knowledge tree, the menus, the file commands and the keys;
// the game shows in its game view. A click on "Weiter" and closing go to the step gate.
class TF_Tiere : public QMainWindow
{
    Q_OBJECT

public:
    explicit TF_Tiere(TInterakt& interakt, QWidget* parent = nullptr);
    ~TF_Tiere() override;

    // The root of the current tree; there is one from creation until "Beenden".
    const TWissensbaum& Baum() const { return *FBaum; }
    TWissensbaum& Baum() { return *FBaum; }
    // None after "Beenden".
    TWissensbaum* BaumOderNichts() { return FBaum.get(); }

    // Reads a knowledge file into the tree, as "Öffnen..." does once a name is chosen; the
    // open dialog proposes it next time. Only between games.
    void Oeffne(const QString& datei);

    // The knowledge was mended elsewhere: it is kept as any change is.
    void Bearbeitet();

signals:
    // A double click on "Protokoll:" asks for the picture of the current tree.
    void BaumBildGewuenscht();
    // A game begins or ends.
    void SpielLaeuft(bool laeuft);
    // A game has learned a new animal.
    void WissenGelernt();
    // Neu, Öffnen... or Beenden is about to replace the knowledge or let it go: whoever holds
    // parts of it lets go now.
    void WissenGehtFort();
    // Neu or Öffnen... has replaced the knowledge; or there is none left, before the window
    // closes.
    void WissenErsetzt();

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void M_NeuClick();
    void M_BeendenClick();
    void M_RatenClick();
    void M_InfoClick();
    void M_OeffnenClick();
    void M_SpeichernClick();
    void B_weiterClick();
    // Connects a menu command that runs only between games.
    void ImLeerlauf(class QAction* befehl, void (TF_Tiere::*handler)());

    std::unique_ptr<Ui::TF_Tiere> FUi;
    TInterakt& FInterakt;
    TSpielansicht* FSpiel;
    std::unique_ptr<TWissensbaum> FBaum;
    // Declared after the tree, so that it writes out what is pending while the tree still is.
    TRettung FRettung;
    TFassungen FFassungen;
    QFileDialog* OpenDialog1;
    QFileDialog* SaveDialog1;
};
