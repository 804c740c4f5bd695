#include "Fehler.h"

#include <new>

QString Fehlertext(const std::exception& fehler)
{
    // The standard library names this one for programmers only.
    if (dynamic_cast<const std::bad_alloc*>(&fehler))
        return QStringLiteral("Der Arbeitsspeicher reicht dafür nicht aus.");
    return QString::fromUtf8(fehler.what());
}

QString MitPunkt(const QString& meldung)
{
    if (!meldung.isEmpty() && meldung.back() > u'.')
        return meldung + u'.';
    return meldung;
}
