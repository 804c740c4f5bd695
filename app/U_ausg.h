#pragma once

#include <QWidget>

#include <memory>

class QAction;
class QTreeView;
class TBaumbild;
class TBearbeitung;
class TBinBaum;
class TPaintBox;
struct TSchnappschuss;
namespace Ui {
class TF_Ausgabe;
}

// The window "Wissenstruktur": the picture of a tree, drawn from the snapshot taken when it
// was asked for. The classic picture by default; its context menu also shows the same tree
// tidily laid out, and saves the picture. It shows the knowledge as it is now as an outline,
// where the knowledge can be mended. Closing it only hides it; it never keeps the program
// running.
class TF_Ausgabe : public QWidget
{
    Q_OBJECT

public:
    explicit TF_Ausgabe(QWidget* parent = nullptr);
    ~TF_Ausgabe() override;

    TPaintBox& PB_Out();
    // Shows the window in front and draws the tree to the surface's present size, classically.
    void ZeigeBaum(const TBinBaum& baum);

    // The commands of the context menu.
    void Uebersichtlich();
    void Gliederung();
    void Klassisch();
    void GanzZeigen();
    // Writes the picture as shown, PNG or SVG by the name's suffix. A large picture shows its
    // progress and can be cancelled; the window stays live meanwhile. An existing file is
    // replaced only by a complete picture. After a failure, fehler says why.
    enum class TGespeichert { Ja, ZuGrossFuerPng, Abgebrochen, Fehler };
    TGespeichert SpeichereBild(const QString& datei, QString* fehler = nullptr);
    QList<QAction*> Befehle() const;

    TBaumbild& Baumbild();
    QTreeView& Gliederungsansicht();
    // Mending the knowledge in the outline.
    TBearbeitung& Bearbeitung() { return *FBearbeitung; }

protected:
    void contextMenuEvent(QContextMenuEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void BildSpeichernUnter();
    void ZeigeMenue(const QPoint& ort);

    std::unique_ptr<Ui::TF_Ausgabe> FUi;
    std::unique_ptr<TBearbeitung> FBearbeitung;
    std::shared_ptr<const TSchnappschuss> FSchnappschuss;
    // A new picture while one is being saved stops the saving.
    bool FNeuesBild = false;
    QAction* FUebersichtlich;
    QAction* FAlsGliederung;
    QAction* FKlassisch;
    QAction* FGanz;
    QAction* FSpeichern;
};
