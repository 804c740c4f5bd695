/*
 * Walks a tree with an explicit stack instead of recursion and fills one record per call, so a
 * deep tree costs heap and not call stack.
 */
#include "Satzfolge.h"

#include "Wissensbaum.h"

#include <algorithm>

bool TSatzfolge::Naechster(TSatzdatei::TSatz& satz)
{
    if (FOffen.empty())
        return false;
    const TWissensbaum* knoten = FOffen.back();
    FOffen.pop_back();
    satz.fill(0);
    if (knoten) {
        const QByteArrayView text = knoten->Inhalt().Bytes();
        satz[0] = static_cast<char>(text.size());
        std::copy(text.begin(), text.end(), satz.begin() + 1);
        // Last in, first out: the left side, pushed last, comes next.
        FOffen.push_back(knoten->Rechts());
        FOffen.push_back(knoten->Links());
    }
    return true;
}

qint64 TSatzfolge::Groesse(const TWissensbaum* wurzel)
{
    // A tree of k nodes has k + 1 missing sides.
    qint64 knoten = 0;
    Durchlaufe(wurzel, [&](const TBinBaum&, int, TSeite) { ++knoten; });
    // One node gives 3 records, 153 bytes.
    return (2 * knoten + 1) * TSatzdatei::SatzGroesse;
}
