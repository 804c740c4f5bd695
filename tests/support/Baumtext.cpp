/*
 * Turns the one-line notation into a tree and back, and checks a tree's parent links. Baue
 * descends recursively while one shared position moves through the text; Baumtext recurses in the
 * same way to write it. FalscheEltern walks with an explicit stack instead.
 */
#include "Baumtext.h"

#include <stdexcept>
#include <vector>

namespace {

// Reads one node from pos and leaves pos behind it. For "Q(A,)" it takes Q, steps over the
// bracket, reads A up to the comma and finds nothing before the closing bracket, so the right side
// is null and pos ends at 5.
std::unique_ptr<TWissensbaum> Lies(const QString& text, qsizetype& pos)
{
    const qsizetype anfang = pos;
    while (pos < text.size() && text.at(pos) != u'(' && text.at(pos) != u',' &&
           text.at(pos) != u')')
        ++pos;
    if (pos == anfang)
        return nullptr;
    auto knoten = std::make_unique<TWissensbaum>(text.mid(anfang, pos - anfang));
    if (pos < text.size() && text.at(pos) == u'(') {
        ++pos;
        knoten->SetzeLinks(Lies(text, pos));
        if (pos >= text.size() || text.at(pos++) != u',')
            throw std::invalid_argument("',' expected");
        knoten->SetzeRechts(Lies(text, pos));
        if (pos >= text.size() || text.at(pos++) != u')')
            throw std::invalid_argument("')' expected");
    }
    return knoten;
}

} // namespace

std::unique_ptr<TWissensbaum> Baue(const QString& text)
{
    qsizetype pos = 0;
    auto baum = Lies(text, pos);
    // Empty text passes with pos 0 and gives a null tree.
    if (pos != text.size())
        throw std::invalid_argument("trailing text");
    return baum;
}

QString Baumtext(const TBinBaum* baum)
{
    if (!baum)
        return {};
    if (baum->IstBlatt())
        return baum->GibInhalt();
    return baum->GibInhalt() + u'(' + Baumtext(baum->GibLinks()) + u',' +
           Baumtext(baum->GibRechts()) + u')';
}

QStringList FalscheEltern(const TBinBaum& wurzel)
{
    QStringList falsch;
    if (wurzel.GibEltern())
        falsch.append(wurzel.GibInhalt());
    // With a stack of its own: a chain of a million levels is walked, too.
    std::vector<const TBinBaum*> offen{&wurzel};
    while (!offen.empty()) {
        const TBinBaum* knoten = offen.back();
        offen.pop_back();
        for (const TBinBaum* kind : {knoten->GibLinks(), knoten->GibRechts()}) {
            if (!kind)
                continue;
            if (kind->GibEltern() != knoten)
                falsch.append(kind->GibInhalt());
            // Pushed even when its parent is wrong, so the nodes below it are checked too.
            offen.push_back(kind);
        }
    }
    return falsch;
}
