#pragma once

#include <QString>

#include <ostream>

// Failing checks print Qt's strings as text rather than as bytes.
inline void PrintTo(const QString& text, std::ostream* strom)
{
    *strom << '"' << text.toStdString() << '"';
}
