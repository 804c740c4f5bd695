#pragma once

#include <QWidget>

#include <memory>
#include <vector>

class QAction;
class QTreeView;
class TAufnahmelauf;
class TBaumbild;
class TBildwerkstatt;
class TFortschrittsfuss;
class TGliederungsbefehle;
class THinzunahmebefehl;
class TPaintBox;
class TPruefansicht;
class TSpielspur;
class TWissen;
class TWissensbaum;
struct TSchnappschuss;
namespace Ui {
class TF_Ausgabe;
}

// The window "Wissenstruktur": the picture of a tree, drawn from the snapshot taken when it
// was asked for. By default the picture drawn to fit the window's surface; its context menu also
// shows the same tree tidily laid out, and saves the picture. It shows the knowledge as it is now
// as an outline, where the knowledge can be changed. While a game runs, the outline selects the
// question or guess asked and the tidy picture marks the way to it. Closing it only hides it; it
// never keeps the program running. A large tree is drawn and laid out on a thread of its own, with
// a progress bar and "Abbrechen" at the window's foot, while both windows stay live.
class TF_Ausgabe : public QWidget
{
    Q_OBJECT

public:
    explicit TF_Ausgabe(TWissen& wissen, QWidget* parent = nullptr);
    ~TF_Ausgabe() override;

    TPaintBox& PB_Out();
    // Shows the window in front and draws the tree to fit the surface's present size.
    void ZeigeBaum(const TWissensbaum& baum);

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
    // Whether a picture is being drawn or laid out on its own thread.
    bool Arbeitet() const;

    // Trees of more nodes are drawn and laid out on a thread of their own.
    static constexpr std::size_t SofortGrenze = 50'000;

protected:
    void contextMenuEvent(QContextMenuEvent* ereignis) override;

private:
    void BildSpeichernUnter();
    void ZeigeMenue(const QPoint& ort);
    // Follows the taking of a large tree's snapshot, step by step between the window's events.
    void Nimm(std::unique_ptr<TAufnahmelauf> aufnahme);
    void AufnahmeFertig();
    // The knowledge changed, or went, while its snapshot was taken: the taking ends.
    void AufnahmeVeraltet();
    void LasseAufnahme();
    // The taking ends with nothing wished for after it: cancelled, or out of memory.
    void BeendeAufnahme();
    // The window-sized picture of the snapshot, at once or on its own thread.
    void ZeichneKlassisch();
    // The tidy picture of the snapshot, at once or on its own thread.
    void OrdneUebersichtlich();
    // The progress bar shows the work for the view shown, if any; the commands follow.
    void ZeigeFortschritt();
    void Warne(const QString& text);
    // Where the menu opens from the keyboard.
    QPoint MenueOrt() const;
    // While a game runs, the tidy picture shows the knowledge as the game found it.
    void Auffrischen();
    // Marks the way of the game in the tidy picture while it shows, the node asked in view.
    void ZeigeSpielweg();

    std::unique_ptr<Ui::TF_Ausgabe> FUi;
    std::unique_ptr<TGliederungsbefehle> FGliederungsbefehle;
    THinzunahmebefehl* FHinzunahme = nullptr;
    TWissen& FWissen;
    // The snapshot the pictures show. The one taken when the picture was asked for stays for the
    // window-sized picture, which shows nothing else; a game may have the tidy one taken anew.
    std::shared_ptr<const TSchnappschuss> FSchnappschuss;
    std::shared_ptr<const TSchnappschuss> FAngefordert;
    // The snapshot of a large tree while it is being taken, and whether the tidy picture was
    // asked for meanwhile.
    std::unique_ptr<TAufnahmelauf> FAufnahme;
    bool FUebersichtlichGewuenscht = false;
    // The snapshot being taken is the tidy picture's alone, taken anew for a game.
    bool FNurUebersichtlich = false;
    // The knowledge has changed since the snapshot was taken.
    bool FSchnappschussAlt = false;
    // The way of the game that runs, marked in the tidy picture.
    std::unique_ptr<TSpielspur> FSpur;
    // A new picture while one is being saved stops the saving.
    bool FNeuesBild = false;
    QAction* FUebersichtlich;
    QAction* FAlsGliederung;
    QAction* FKlassisch;
    QAction* FGanz;
    QAction* FSpeichern;
    QAction* FPruefen;
    // The pictures of a large tree, made on threads of their own, and their progress.
    TBildwerkstatt* FWerkstatt;
    TFortschrittsfuss* FFuss = nullptr;
    // A window of its own, not one that stays above this one: a place of a finding shows here.
    std::unique_ptr<TPruefansicht> FPruefansicht;
};
