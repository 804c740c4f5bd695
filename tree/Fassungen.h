#pragma once

#include <QString>

// Earlier versions of knowledge files, kept in a folder of their own before a save replaces
// them: a version another copy of the program saved, one overwritten by mistake, one a killed
// save left half written. Named after the file and the time, newest last; the last 20 of each
// name are kept.
class TFassungen
{
public:
    static constexpr int Hoechstens = 20;

    explicit TFassungen(QString ordner) : FOrdner(std::move(ordner)) {}

    // Keeps what the regular file datei holds now, before a save touches it. The copy's path,
    // or nothing where there is no such file or the copy could not be made; then the save
    // goes ahead all the same.
    QString Bewahre(const QString& datei) const;

    const QString& Ordner() const { return FOrdner; }

private:
    QString FOrdner;
};
