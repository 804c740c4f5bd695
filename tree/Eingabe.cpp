/*
 * Turns typed text into a node's content, or into a German message saying why it cannot be taken.
 * The text is first composed and trimmed, and a question also loses its final "?"; only then is it
 * checked for characters, cut to length and tested for emptiness. A new text for a node already in
 * the tree takes the same steps and is then compared with the texts around it. Nothing is kept
 * between calls, and the tree is only read.
 */
#include "Eingabe.h"

#include "Wissensbaum.h"

namespace {

QString Bereinigt(const QString& text)
{
    return text.normalized(QString::NormalizationForm_C).trimmed();
}

// A question is asked with the program's own "?": one typed at its end goes, with the blanks
// before it.
QString OhneFragezeichen(QString frage)
{
    if (frage.endsWith(u'?')) {
        frage.chop(1);
        while (!frage.isEmpty() && frage.back().isSpace())
            frage.chop(1);
    }
    return frage;
}

TEingabe Pruefe(const QString& text, const QString& fehlt)
{
    // The whole text is checked before the cut, so a character that cannot be stored is refused
    // even where the cut would have dropped it.
    if (const QString zeichen = UnspeicherbaresZeichen(text); !zeichen.isEmpty())
        return {{},
                QStringLiteral("Das Zeichen %1 kann nicht gespeichert werden. Bitte verwenden "
                               "Sie nur sichtbare Zeichen des westeuropäischen Zeichensatzes.")
                    .arg(Zeichenname(zeichen))};
    // Cut to what a node holds, and no blank left at the end by the cut.
    const TInhalt inhalt = TInhalt::AusText(text.left(TInhalt::MaxLaenge).trimmed()).value();
    // An empty text would be written as the mark of a missing subtree.
    if (inhalt.IstLeer())
        return {{}, fehlt};
    return {inhalt, {}};
}

} // namespace

QString Zeichenname(const QString& zeichen)
{
    switch (zeichen.at(0).unicode()) {
    case u'\t':
        return QStringLiteral("Tabulator");
    case u'\n':
    case u'\r':
    case u'\u2028':
    case u'\u2029':
        return QStringLiteral("Zeilenumbruch");
    default:
        // Tab and line breaks are named above; other control characters show their code padded to
        // four digits, so code 7 gives "Steuerzeichen U+0007".
        if (zeichen.at(0).category() == QChar::Other_Control)
            return QStringLiteral("Steuerzeichen U+%1")
                .arg(
                    QString::number(zeichen.at(0).unicode(), 16).toUpper().rightJustified(4, u'0'));
        return QStringLiteral("„%1“").arg(zeichen);
    }
}

QString UnspeicherbaresZeichen(const QString& text)
{
    for (const QChar zeichen : text)
        if (zeichen.category() == QChar::Other_Control ||
            zeichen.category() == QChar::Separator_Line ||
            zeichen.category() == QChar::Separator_Paragraph)
            return zeichen;
    return NichtDarstellbaresZeichen(text);
}

TEingabe PruefeTier(const QString& text)
{
    return Pruefe(Bereinigt(text),
                  QStringLiteral("Bitte geben Sie den Namen des neuen Tieres an."));
}

TEingabe PruefeFrage(const QString& text)
{
    // The "?" goes before the cut to length, so it costs the question no character.
    return Pruefe(OhneFragezeichen(Bereinigt(text)),
                  QStringLiteral("Bitte geben Sie eine Unterscheidungsfrage an."));
}

QString Vergleichsform(const QString& text)
{
    return OhneFragezeichen(Bereinigt(text)).toCaseFolded();
}

bool SagtDasselbe(const TInhalt& a, const TInhalt& b)
{
    return Vergleichsform(a.Text()) == Vergleichsform(b.Text());
}

bool IstLeererText(const QString& text)
{
    return Bereinigt(text).isEmpty();
}

TEingabe PruefeNamen(const QString& text, const std::vector<const TWissensbaum*>& weg)
{
    // weg must not be empty. The entry before the last is the parent; a way of one entry means the
    // node is the root.
    const TWissensbaum& knoten = *weg.back();
    const TWissensbaum* frage = weg.size() > 1 ? weg[weg.size() - 2] : nullptr;
    if (knoten.IstBlatt()) {
        TEingabe tier = Pruefe(Bereinigt(text), QStringLiteral("Bitte geben Sie einen Namen an."));
        const TWissensbaum* anderes = !frage                      ? nullptr
                                      : frage->Links() == &knoten ? frage->Rechts()
                                                                  : frage->Links();
        // Only an animal directly opposite counts; a question or an empty side there is not
        // compared. inhalt stays filled beside the error, so a caller has to ask Gut() first.
        if (tier.Gut() && anderes && anderes->IstBlatt() &&
            SagtDasselbe(tier.inhalt, anderes->Inhalt()))
            tier.fehler = QStringLiteral("„%1“ ist schon die andere Antwort auf „%2?“; die beiden "
                                         "Tiere wären nicht zu unterscheiden. Bitte geben Sie "
                                         "einen anderen Namen an.")
                              .arg(anderes->GibInhalt(), frage->GibInhalt());
        return tier;
    }
    TEingabe neu = PruefeFrage(text);
    if (!neu.Gut())
        return neu;
    const auto gleich = [&](const TWissensbaum* andere) {
        return SagtDasselbe(neu.inhalt, andere->Inhalt());
    };
    const QString bitte = QStringLiteral(" Bitte geben Sie eine andere Unterscheidungsfrage an.");
    // The loop stops short of the node itself, so a question may keep its text or change only its
    // case.
    for (auto oben = weg.begin(); oben + 1 != weg.end(); ++oben)
        if (gleich(*oben)) {
            neu.fehler = QStringLiteral("„%1?“ wird auf dem Weg zu dieser Frage schon gefragt und "
                                        "kann hier nichts mehr unterscheiden.")
                             .arg((*oben)->GibInhalt()) +
                         bitte;
            return neu;
        }
    // Below it on any way: the answers behind the second asking could never be reached.
    Durchlaufe(&knoten, [&](const TBinBaum& unten, int ebene, TSeite) {
        const auto& kandidat = static_cast<const TWissensbaum&>(unten);
        // Level 0 is the node being renamed, and animals are not compared with a question; true
        // lets the walk go on.
        if (ebene == 0 || kandidat.IstBlatt() || !gleich(&kandidat))
            return true;
        neu.fehler = QStringLiteral("„%1?“ wird weiter unten auf diesem Weg noch einmal gefragt; "
                                    "was dort hinter der anderen Antwort steht, wäre nicht mehr "
                                    "zu erreichen.")
                         .arg(kandidat.GibInhalt()) +
                     bitte;
        return false;
    });
    return neu;
}
