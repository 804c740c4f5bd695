#include "Schnappschuss.h"

#include "Binbaum.h"

namespace {

// A text as a picture shows it: a control character, which a file from elsewhere may hold, as
// its visible symbol, so that no picture holds an invisible character, and an SVG picture stays
// valid XML.
QString Sichtbar(QString text)
{
    for (QChar& zeichen : text) {
        if (zeichen.category() != QChar::Other_Control)
            continue;
        const char16_t code = zeichen.unicode();
        zeichen = code < 0x20    ? QChar(char16_t(0x2400 + code))
                  : code == 0x7F ? QChar(char16_t(0x2421))
                                 : QChar(QChar::ReplacementCharacter);
    }
    return text;
}

} // namespace

TSchnappschuss TSchnappschuss::Von(const TBinBaum* baum)
{
    TSchnappschuss bild;
    // In preorder a node's parent is the node last met one level up.
    std::vector<int> letzter;
    Durchlaufe(baum, [&](const TBinBaum& knoten, int ebene, TSeite seite) {
        const int nummer = int(bild.knoten.size());
        const int eltern = ebene > 0 ? letzter[std::size_t(ebene) - 1] : -1;
        bild.knoten.push_back({Sichtbar(knoten.GibInhalt()), -1, -1, ebene, eltern});
        if (eltern >= 0)
            (seite == TSeite::Ja ? bild.knoten[std::size_t(eltern)].links
                                 : bild.knoten[std::size_t(eltern)].rechts) = nummer;
        letzter.resize(std::size_t(ebene) + 1);
        letzter[std::size_t(ebene)] = nummer;
    });
    return bild;
}

namespace {

// A node of a tree made from a snapshot: its text and nothing else.
class TBildknoten : public TBinBaum
{
public:
    explicit TBildknoten(QString text) : FText(std::move(text)) {}
    QString GibInhalt() const override { return FText; }

private:
    QString FText;
};

} // namespace

std::unique_ptr<TBinBaum> TSchnappschuss::AlsBaum() const
{
    // Children come after their parent in preorder: from the last node back, each node's
    // subtrees are complete when it takes them.
    std::vector<std::unique_ptr<TBinBaum>> baeume(knoten.size());
    for (std::size_t i = knoten.size(); i-- > 0;) {
        baeume[i] = std::make_unique<TBildknoten>(knoten[i].text);
        if (knoten[i].links >= 0)
            baeume[i]->SetzeLinks(std::move(baeume[std::size_t(knoten[i].links)]));
        if (knoten[i].rechts >= 0)
            baeume[i]->SetzeRechts(std::move(baeume[std::size_t(knoten[i].rechts)]));
    }
    return baeume.empty() ? nullptr : std::move(baeume.front());
}
