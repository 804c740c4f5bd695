#pragma once

#include <QFileDialog>
#include <QMainWindow>
#include <QStringList>

#include <memory>

class TInterakt;
class TSpielansicht;
class TWissen;
namespace Ui {
class TF_Tiere;
}

// The main window: the menus, the file commands and the keys over the knowledge; the game shows
// in its game view. A click on "Weiter" and closing go to the step gate.
class TF_Tiere : public QMainWindow
{
    Q_OBJECT

public:
    TF_Tiere(TInterakt& interakt, TWissen& wissen, QWidget* parent = nullptr);
    ~TF_Tiere() override;

    // What follows the start once the window shows: each file that a killed save left torn is
    // said, then datei, where given, is opened as "Öffnen..." would open it.
    void NachDemStart(const QString& datei);

signals:
    // A double click on "Protokoll:" asks for the picture of the current tree.
    void BaumBildGewuenscht();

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
    // Connects a menu command that runs only between games, and not while another one runs.
    void ImLeerlauf(class QAction* befehl, void (TF_Tiere::*handler)());
    // Says what could not be kept, once no game or command runs.
    void ZeigeHinweise();
    // Says each file that a killed save left torn, of datei alone where it is given, and offers
    // its earlier version. Whether datei is still to be opened: not where the user took the
    // earlier version instead.
    bool SageUnterbrochene(const QString& datei);
    // The file dialog kept in dialog, named name, for opening or saving (modus); made when it is
    // first needed.
    QFileDialog& Dialog(QFileDialog*& dialog, const char* name, QFileDialog::AcceptMode modus);

    std::unique_ptr<Ui::TF_Tiere> FUi;
    TInterakt& FInterakt;
    TWissen& FWissen;
    TSpielansicht* FSpiel;
    QFileDialog* OpenDialog1 = nullptr;
    QFileDialog* SaveDialog1 = nullptr;
    // What could not be kept and is still to be said.
    QStringList FHinweise;
    bool FBeschaeftigt = false;
};
