#include "Wissensbaum.h"

#include "Ratedialog.h"

#include <optional>
#include <stdexcept>
#include <typeinfo>

namespace {

const QString Ratefrage = QStringLiteral("Ist das Tier ein(e) ");

// A text the user typed, cut to what a node holds, or the reason it cannot be taken.
struct TEingabe
{
    TInhalt inhalt;
    QString fehler;
};

TEingabe Pruefe(const QString& text, const QString& fehlt)
{
    const QString zeichen = NichtDarstellbaresZeichen(text);
    if (!zeichen.isEmpty())
        return {{},
                QStringLiteral("Das Zeichen „%1“ kann nicht gespeichert werden. Bitte verwenden "
                               "Sie nur Zeichen des westeuropäischen Zeichensatzes.")
                    .arg(zeichen)};
    const TInhalt inhalt = TInhalt::AusText(text).value();
    // An empty text would be written as the mark of a missing subtree.
    if (inhalt.Text().trimmed().isEmpty())
        return {{}, fehlt};
    return {inhalt, {}};
}

struct TNeuesWissen
{
    TInhalt tier;
    TInhalt frage;
};

const QString TierFehlt = QStringLiteral("Bitte geben Sie den Namen des neuen Tieres an.");
const QString FrageFehlt = QStringLiteral("Bitte geben Sie eine Unterscheidungsfrage an.");

// Asks on the learning panel until the input can be taken. Nothing when the program ends
// meanwhile: it is ending, so nothing is learned.
std::optional<TNeuesWissen> ErfrageNeuesWissen(TRatedialog& dialog, bool mitFrage)
{
    dialog.ZeigeLernen(mitFrage);
    while (dialog.WarteAufWeiter()) {
        const TEingabe tier = Pruefe(dialog.GibTier(), TierFehlt);
        const TEingabe frage =
            mitFrage ? Pruefe(dialog.GibNeueFrage(), FrageFehlt) : TEingabe{};
        const QString& fehler = !tier.fehler.isEmpty() ? tier.fehler : frage.fehler;
        if (fehler.isEmpty())
            return TNeuesWissen{tier.inhalt, frage.inhalt};
        dialog.Warne(fehler);
    }
    return std::nullopt;
}

} // namespace

TWissensbaum::TWissensbaum(const QString& text)
{
    const auto inhalt = TInhalt::AusText(text);
    if (!inhalt)
        throw std::invalid_argument("text outside Windows-1252");
    FInhalt = *inhalt;
}

TWissensbaum* TWissensbaum::Als(TBinBaum* knoten)
{
    if (IstLeer(knoten))
        return nullptr;
    return &dynamic_cast<TWissensbaum&>(*knoten);
}

void TWissensbaum::Raten(TRatedialog& dialog)
{
    // A walk from the root to one leaf; written as a loop so that a deep tree costs no stack.
    TWissensbaum* knoten = this;
    for (;;) {
        const bool blatt = knoten->IstBlatt();
        dialog.SetzeFrage(blatt ? Ratefrage + knoten->GibInhalt() + u'?'
                                : knoten->GibInhalt() + u'?');
        dialog.WarteAufWeiter();
        const bool ja = dialog.JaGewaehlt();
        if (blatt && ja) {
            dialog.Melde(QStringLiteral("Ich bin gut..."));
            return;
        }
        dialog.Protokolliere(dialog.GibFrage() + (ja ? QStringLiteral(" |ja")
                                                     : QStringLiteral(" |nein")));
        if (blatt) {
            knoten->Lernen(dialog);
            return;
        }
        TWissensbaum* weiter = ja ? knoten->Links() : knoten->Rechts();
        if (!weiter) {
            knoten->LerneTeilbaum(dialog, ja ? Seite::Links : Seite::Rechts);
            return;
        }
        knoten = weiter;
    }
}

void TWissensbaum::Lernen(TRatedialog& dialog)
{
    const auto neu = ErfrageNeuesWissen(dialog, true);
    if (!neu)
        return;
    const TInhalt altesTier = FInhalt;
    FInhalt = neu->frage;
    SetzeLinks(std::make_unique<TWissensbaum>(neu->tier));
    SetzeRechts(std::make_unique<TWissensbaum>(altesTier));
}

void TWissensbaum::LerneTeilbaum(TRatedialog& dialog, Seite seite)
{
    const auto neu = ErfrageNeuesWissen(dialog, false);
    if (!neu)
        return;
    auto blatt = std::make_unique<TWissensbaum>(neu->tier);
    if (seite == Seite::Links)
        SetzeLinks(std::move(blatt));
    else
        SetzeRechts(std::move(blatt));
}
