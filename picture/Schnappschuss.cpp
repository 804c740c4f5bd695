/*
 * Copies a tree into flat arrays: nodes linked by index, the bytes of the texts end to end, and
 * the offsets between them. TAufnahme walks the tree twice with a stack of its own, first to count
 * nodes and bytes, then to copy into arrays reserved at that size. Schritt drives both walks from
 * one budget and gives up when the root's change count differs from the one noted at the start.
 * Von does it all in a single step, while Neu appends nodes by hand.
 */
#include "Schnappschuss.h"

#include "Adressraum.h"
#include "Wissensbaum.h"

#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <limits>
#include <new>

namespace {

// A text as a picture shows it: a control character, which a file from elsewhere may hold, as
// its visible symbol, so that no picture holds an invisible character, and an SVG picture stays
// valid XML.
QChar Sichtbar(QChar zeichen)
{
    if (zeichen.category() != QChar::Other_Control)
        return zeichen;
    const char16_t code = zeichen.unicode();
    // Byte 0x0A becomes U+240A and 0x7F becomes U+2421; the remaining control characters, U+0080
    // to U+009F, become the replacement character.
    return code < 0x20    ? QChar(char16_t(0x2400 + code))
           : code == 0x7F ? QChar(char16_t(0x2421))
                          : QChar(QChar::ReplacementCharacter);
}

} // namespace

QChar TSchnappschuss::Zeichen(unsigned char byte)
{
    // Built at the first call; C++ lets one thread fill it while others wait, so workers may call
    // this at the same time.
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
    TAufnahme aufnahme(baum);
    aufnahme.Schritt(std::numeric_limits<std::size_t>::max());
    return aufnahme.Nimm();
}

TAufnahme::TAufnahme(const TWissensbaum* wurzel)
    : FWurzel(wurzel), FStand(wurzel ? wurzel->Aenderungen() : 0)
{
    if (wurzel)
        FOffen.push_back({wurzel, -1, 0, false});
}

double TAufnahme::Anteil() const
{
    return FGezaehlt && FAnzahl > 0 ? double(FBild.knoten.size()) / double(FAnzahl) : 0;
}

bool TAufnahme::Schritt(std::size_t knoten)
{
    if (FWurzel && FWurzel->Aenderungen() != FStand) {
        // The stack points into a tree that has changed, so it is dropped, not followed. Fertig()
        // can then be true with the copy half done: the false returned here is what counts.
        FOffen.clear();
        return false;
    }
    // Both walks draw on the same budget by reference: with 1000 nodes allowed, a tree of 600
    // takes 600 for counting and has 400 copied in the same call.
    if (!FGezaehlt)
        Zaehle(knoten);
    if (FGezaehlt)
        Kopiere(knoten);
    return true;
}

void TAufnahme::Zaehle(std::size_t& knoten)
{
    // A knowledge node's sides are knowledge nodes.
    for (; knoten > 0 && !FOffen.empty(); --knoten) {
        const TWissensbaum* k = FOffen.back().knoten;
        FOffen.pop_back();
        ++FAnzahl;
        FBytes += std::size_t(k->Inhalt().Laenge());
        if (const TBinBaum* nein = k->GibRechts())
            FOffen.push_back({static_cast<const TWissensbaum*>(nein), 0, 0, false});
        if (const TBinBaum* ja = k->GibLinks())
            FOffen.push_back({static_cast<const TWissensbaum*>(ja), 0, 0, false});
    }
    if (!FOffen.empty())
        return;
    FGezaehlt = true;
    // A copy that would take the last memory under a limit leaves room for the other threads.
    if (AdressraumKnapp(FAnzahl * (sizeof(TSchnappschuss::TKnoten) + sizeof(std::uint64_t)) +
                        FBytes))
        throw std::bad_alloc();
    FBild.knoten.reserve(FAnzahl);
    FBild.FTexte.reserve(FBytes);
    // One offset more than nodes: FAnfang starts with 0 and gains the end of each text, so text i
    // lies between entries i and i + 1.
    FBild.FAnfang.reserve(FAnzahl + 1);
    if (FWurzel)
        FOffen.push_back({FWurzel, -1, 0, false});
}

void TAufnahme::Kopiere(std::size_t& knoten)
{
    // In preorder, with a stack of its own: the node, the index of its parent and its side.
    for (; knoten > 0 && !FOffen.empty(); --knoten) {
        const TOffen o = FOffen.back();
        FOffen.pop_back();
        const int nummer = int(FBild.knoten.size());
        FBild.knoten.push_back({-1, -1, o.ebene, o.eltern});
        if (o.eltern >= 0)
            (o.ja ? FBild.knoten[std::size_t(o.eltern)].links
                  : FBild.knoten[std::size_t(o.eltern)].rechts) = nummer;
        const QByteArrayView text = o.knoten->Inhalt().Bytes();
        FBild.FTexte.insert(FBild.FTexte.end(), text.begin(), text.end());
        FBild.FAnfang.push_back(FBild.FTexte.size());
        // Pushed first and so popped last: the whole "ja" side is copied before the "nein" side,
        // which makes the order preorder.
        if (const TBinBaum* nein = o.knoten->GibRechts())
            FOffen.push_back({static_cast<const TWissensbaum*>(nein), nummer, o.ebene + 1, false});
        if (const TBinBaum* ja = o.knoten->GibLinks())
            FOffen.push_back({static_cast<const TWissensbaum*>(ja), nummer, o.ebene + 1, true});
    }
}

int TSchnappschuss::Neu(const QString& text, TKnoten neu)
{
    QStringEncoder kodierer("windows-1252");
    QByteArray bytes = kodierer.encode(text);
    // After an error the text is encoded again one character at a time, so that just the failing
    // ones become "?". The state is reset each time, or one failure would mark the characters
    // after it too.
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
