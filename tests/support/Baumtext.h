#pragma once

#include "Wissensbaum.h"

#include <QString>
#include <QStringList>

#include <memory>

// A knowledge tree in one line: "Fliegt es(Amsel,Hund)" is a question with "Amsel" on its "ja"
// side and "Hund" on its "nein" side; an empty side is left out: "Fliegt es(,Hund)".
std::unique_ptr<TWissensbaum> Baue(const QString& text);
QString Baumtext(const TBinBaum* baum);
// The texts of the nodes that do not know where they hang: wurzel, which must be a root, and the
// nodes below it whose parent is not the node they hang below. Empty where every node knows.
QStringList FalscheEltern(const TBinBaum& wurzel);
