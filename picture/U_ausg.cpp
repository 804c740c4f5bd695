#include "U_ausg.h"

#include "Baumout.h"
#include "Binbaum.h"
#include "Fensterschrift.h"
#include "PaintBox.h"
#include "ui_TF_AUSGABE.h"

#include <vector>

namespace {

// The picture's texts for screen readers, as an outline: a painted picture reads as nothing.
QString Gliederung(const TBinBaum& baum)
{
    constexpr int MaxZeilen = 200;
    struct TZeile
    {
        const TBinBaum* knoten;
        int ebene;
        const char* seite;
    };
    QStringList zeilen;
    int weitere = 0;
    std::vector<TZeile> offen{{&baum, 0, ""}};
    while (!offen.empty()) {
        const TZeile z = offen.back();
        offen.pop_back();
        if (zeilen.size() < MaxZeilen)
            zeilen.append(QString(qsizetype{2} * z.ebene, u' ') + QString::fromUtf8(z.seite) +
                          z.knoten->GibInhalt());
        else
            ++weitere;
        if (z.knoten->GibRechts())
            offen.push_back({z.knoten->GibRechts(), z.ebene + 1, "nein: "});
        if (z.knoten->GibLinks())
            offen.push_back({z.knoten->GibLinks(), z.ebene + 1, "ja: "});
    }
    if (weitere > 0)
        zeilen.append(QStringLiteral("… und %1 weitere").arg(weitere));
    return zeilen.join(u'\n');
}

} // namespace

TF_Ausgabe::TF_Ausgabe(QWidget* parent)
    : QWidget(parent, Qt::Window), FUi(std::make_unique<Ui::TF_Ausgabe>())
{
    FUi->setupUi(this);
    setFont(Fensterschrift());
    // The window colour, not the grey of the main window.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    FUi->PB_Out->setBackgroundRole(QPalette::Base);
    setAttribute(Qt::WA_QuitOnClose, false);
    // Where it first opens; afterwards wherever the user leaves it.
    move(195, 262);
}

TF_Ausgabe::~TF_Ausgabe() = default;

TPaintBox& TF_Ausgabe::PB_Out()
{
    return *FUi->PB_Out;
}

void TF_Ausgabe::ZeigeBaum(const TBinBaum& baum)
{
    show();
    raise();
    activateWindow();
    BaumZeichnen(&baum, *FUi->PB_Out);
    FUi->PB_Out->setAccessibleDescription(Gliederung(baum));
}
