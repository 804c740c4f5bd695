#pragma once

#include <QWidget>

#include <memory>

class TBinBaum;
class TPaintBox;
namespace Ui {
class TF_Ausgabe;
}

// The window "Wissenstruktur": one paint box that shows the picture of a tree. Closing it only
// hides it; it never keeps the program running.
class TF_Ausgabe : public QWidget
{
    Q_OBJECT

public:
    explicit TF_Ausgabe(QWidget* parent = nullptr);
    ~TF_Ausgabe() override;

    TPaintBox& PB_Out();
    // Shows the window in front and draws the tree to the surface's present size.
    void ZeigeBaum(const TBinBaum& baum);

private:
    std::unique_ptr<Ui::TF_Ausgabe> FUi;
};
