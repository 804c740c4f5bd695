#include "Schnappschuss.h"

#include "Wissensbaum.h"

#include <QStringEncoder>

#include <algorithm>
#include <array>

namespace {

// A text as a picture shows it: a control character, which a file from elsewhere may hold, as
// its visible symbol, so that no picture holds an invisible character, and an SVG picture stays
// valid XML.
QChar Sichtbar(QChar zeichen)
{
    if (zeichen.category() != QChar::Other_Control)
        return zeichen;
    const char16_t code = zeichen.unicode();
    return code < 0x20    ? QChar(char16_t(0x2400 + code))
           : code == 0x7F ? QChar(char16_t(0x2421))
                          : QChar(QChar::ReplacementCharacter);
}

} // namespace

QChar TSchnappschuss::Zeichen(unsigned char byte)
{
    static const std::array<QChar, 256> Tabelle = [] {
        std::array<QChar, 256> tabelle{};
        for (int b = 0; b < 256; ++b) {
            const char zeichen = char(b);
            const QString text = TInhalt::AusBytes(QByteArrayView(&zeichen, 1)).Text();
            tabelle[std::size_t(b)] = Sichtbar(text.at(0));
        }
        return tabelle;
    }();
    return Tabelle[byte];
}

TSchnappschuss TSchnappschuss::Von(const TWissensbaum* baum)
{
    TSchnappschuss bild;
    if (!baum)
        return bild;
    // In preorder, with a stack of its own: the node, the index of its parent and its side.
    struct TOffen
    {
        const TWissensbaum* knoten;
        int eltern;
        int ebene;
        bool ja;
    };
    std::vector<TOffen> offen{{baum, -1, 0, false}};
    while (!offen.empty()) {
        const TOffen o = offen.back();
        offen.pop_back();
        const int nummer = int(bild.knoten.size());
        bild.knoten.push_back({-1, -1, o.ebene, o.eltern});
        if (o.eltern >= 0)
            (o.ja ? bild.knoten[std::size_t(o.eltern)].links
                  : bild.knoten[std::size_t(o.eltern)].rechts) = nummer;
        const QByteArrayView text = o.knoten->Inhalt().Bytes();
        bild.FTexte.insert(bild.FTexte.end(), text.begin(), text.end());
        bild.FAnfang.push_back(bild.FTexte.size());
        // A knowledge node's sides are knowledge nodes.
        if (const auto* nein = static_cast<const TWissensbaum*>(o.knoten->GibRechts()))
            offen.push_back({nein, nummer, o.ebene + 1, false});
        if (const auto* ja = static_cast<const TWissensbaum*>(o.knoten->GibLinks()))
            offen.push_back({ja, nummer, o.ebene + 1, true});
    }
    return bild;
}

int TSchnappschuss::Neu(const QString& text, TKnoten neu)
{
    QStringEncoder kodierer("windows-1252");
    QByteArray bytes = kodierer.encode(text);
    if (kodierer.hasError()) {
        bytes.clear();
        for (const QChar zeichen : text) {
            kodierer.resetState();
            const QByteArray byte = kodierer.encode(QString(zeichen));
            bytes += kodierer.hasError() ? QByteArray("?") : byte;
        }
    }
    FTexte.insert(FTexte.end(), bytes.begin(), bytes.end());
    FAnfang.push_back(FTexte.size());
    knoten.push_back(neu);
    return int(knoten.size()) - 1;
}

QString TSchnappschuss::Text(int i) const
{
    const QByteArrayView bytes = Bytes(i);
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype j = 0; j < bytes.size(); ++j)
        text[j] = Zeichen(static_cast<unsigned char>(bytes[j]));
    return text;
}

int TSchnappschuss::Ebenen() const
{
    int ebenen = 0;
    for (const TKnoten& k : knoten)
        ebenen = std::max(ebenen, k.ebene + 1);
    return ebenen;
}
