#include "Baumtext.h"

#include <stdexcept>

namespace {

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
