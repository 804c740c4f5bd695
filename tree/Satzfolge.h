#pragma once

#include "Satzdatei.h"

#include <vector>

class TWissensbaum;

// The records of a tree in the order of a knowledge file, one at a time: preorder, the "ja"
// side before the "nein" side, an empty record for every missing side. So a tree can be written
// in parts, each part when there is time for it. The tree must not change meanwhile.
class TSatzfolge
{
public:
    // wurzel may be null: then one empty record.
    explicit TSatzfolge(const TWissensbaum* wurzel) : FOffen{wurzel} {}

    // The next record into satz; false once all have been given.
    bool Naechster(TSatzdatei::TSatz& satz);

    // How many bytes the records of a tree take: 51 for each node and each missing side.
    static qint64 Groesse(const TWissensbaum* wurzel);

private:
    std::vector<const TWissensbaum*> FOffen;
};
