/*
 * Hands out access keys in two passes: the keys already marked with "&" are collected first, so
 * that no earlier caption takes a key that a later one marks. After that the unmarked captions
 * take their first free letter or digit in list order, and one that finds none free stays
 * unmarked.
 */
#include "Zugriffstasten.h"

#include <QSet>

namespace {

bool IstTaste(QChar c)
{
    const char16_t u = c.toUpper().unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

// Position of the character after a single "&", or -1.
qsizetype MarkierteTaste(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != u'&')
            continue;
        if (text.at(i + 1) != u'&')
            return i + 1;
        ++i; // "&&" stands for a plain "&"
    }
    return -1;
}

} // namespace

QStringList MitZugriffstasten(const QStringList& beschriftungen)
{
    QSet<QChar> vergeben;
    for (const QString& text : beschriftungen) {
        const qsizetype i = MarkierteTaste(text);
        if (i >= 0)
            vergeben.insert(text.at(i).toUpper());
    }
    QStringList ergebnis;
    for (QString text : beschriftungen) {
        if (text != u"-" && MarkierteTaste(text) < 0) {
            for (qsizetype i = 0; i < text.size(); ++i) {
                const QChar taste = text.at(i).toUpper();
                if (IstTaste(taste) && !vergeben.contains(taste)) {
                    vergeben.insert(taste);
                    // The mark goes before the letter found: "Öffnen..." has no key in Ö, so i is
                    // 1 and it becomes "Ö&ffnen...".
                    text.insert(i, u'&');
                    break;
                }
            }
        }
        ergebnis.append(text);
    }
    return ergebnis;
}
