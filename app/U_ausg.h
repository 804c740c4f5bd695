#pragma once

#include <QWidget>

#include <memory>
#include <vector>

class QAction;
class QTreeView;
class TBaumbild;
class TGliederungsbefehle;
class TBinBaum;
class TPaintBox;
class TPruefansicht;
class TWissen;
class TWissensbaum;
struct TSchnappschuss;
namespace Ui {
class TF_Ausgabe;
}

// The window "Wissenstruktur": the picture of a tree, drawn from the snapshot taken when it
// was asked for. The classic picture by default; its context menu also shows the same tree
// tidily laid out, and saves the picture. It shows the knowledge as it is now as an outline,
// where the knowledge can be changed. While a game runs, the outline selects the question or
// guess asked and the tidy picture marks the way to it. Closing it only hides it; it never keeps
// the program running.
class TF_Ausgabe : public QWidget
{
    Q_OBJECT

public:
    explicit TF_Ausgabe(TWissen& wissen, QWidget* parent = nullptr);
    ~TF_Ausgabe() override;

    TPaintBox& PB_Out();
    // Shows the window in front and draws the tree to the surface's present size, classically.
    void ZeigeBaum(const TBinBaum& baum);

    // The commands of the context menu.
    void Uebersichtlich();
    void Gliederung();
    void Klassisch();
    void GanzZeigen();
    // Opens the check of the knowledge beside the window.
    void WissenPruefen();
    // Writes the picture as shown, PNG or SVG by the name's suffix. A large picture shows its
    // progress and can be cancelled; the window stays live meanwhile. An existing file is
    // replaced only by a complete picture. After a failure, fehler says why.
    enum class TGespeichert { Ja, ZuGrossFuerPng, Abgebrochen, Fehler };
    TGespeichert SpeichereBild(const QString& datei, QString* fehler = nullptr);
    QList<QAction*> Befehle() const;

    TBaumbild& Baumbild();
    QTreeView& Gliederungsansicht();
    // The outline's commands.
    TGliederungsbefehle& Gliederungsbefehle() { return *FGliederungsbefehle; }
    // The check of the knowledge, once it was opened; null before.
    TPruefansicht* Pruefansicht() { return FPruefansicht.get(); }

protected:
    void contextMenuEvent(QContextMenuEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void BildSpeichernUnter();
    void ZeigeMenue(const QPoint& ort);
    // Where the menu opens from the keyboard.
    QPoint MenueOrt() const;
    // While a game runs, the tidy picture shows the knowledge as the game found it.
    void Auffrischen();
    // Marks the way of the game in the tidy picture while it shows, the node asked in view.
    void ZeigeSpielweg();

    std::unique_ptr<Ui::TF_Ausgabe> FUi;
    std::unique_ptr<TGliederungsbefehle> FGliederungsbefehle;
    TWissen& FWissen;
    std::shared_ptr<const TSchnappschuss> FSchnappschuss;
    // The knowledge has changed since the snapshot was taken.
    bool FSchnappschussAlt = false;
    // The way of the game that runs, from the root to the node asked; empty between games.
    std::vector<const TWissensbaum*> FSpielweg;
    // A new picture while one is being saved stops the saving.
    bool FNeuesBild = false;
    QAction* FUebersichtlich;
    QAction* FAlsGliederung;
    QAction* FKlassisch;
    QAction* FGanz;
    QAction* FSpeichern;
    QAction* FPruefen;
    // A window of its own, not one that stays above this one: a place of a finding shows here.
    std::unique_ptr<TPruefansicht> FPruefansicht;
};
