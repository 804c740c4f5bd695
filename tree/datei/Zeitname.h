#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

// The name of a file the program keeps in a folder of its own: the stem of the knowledge's file,
// the time, and a number where two come in one second, as in "tiere 2025-03-01 14.05.09.dat" and
// "tiere 2025-03-01 14.05.09 (2).dat"; an earlier version of a file also bears a mark of the
// file's whole path, "tiere 2025-03-01 14.05.09 [3fa9c2d1].dat", so that files of one name in
// different folders stay apart. Only names of this form are ever deleted there. A name is never
// longer than a file system takes: a long stem is cut, and a short mark of the whole stem keeps
// the cut stems of different names apart.
struct TZeitname
{
    QString stamm;
    QString zeit;
    int nummer = 1;
    QString ortsmarke;

    // The time as it stands in a name; names of one stem sort by it.
    static QString Zeit(const QDateTime& zeitpunkt);
    // The stem for a file: its name without the extension, cut where it is too long, each byte
    // that is no UTF-8 as U+FFFD.
    static QString Stamm(const QString& datei);
    // The mark of a file's place: eight hexadecimal digits of its whole path, through links.
    static QString Ortsmarke(const QString& datei);
    // A name made a stem: cut where it is too long, each byte that is no UTF-8 as U+FFFD.
    static QString Gekuerzt(const QString& name);
    // The parts of a name of this form; nothing for any other name.
    static std::optional<TZeitname> Lies(const QByteArray& name);

    // The file name, as the file system takes it.
    QByteArray Name() const;
};
