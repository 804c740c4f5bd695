/*
 * Copies a file under its base name and the current time, then deletes the oldest copies of that
 * name beyond the limit. Deleting waits until the new copy is committed, so a failed copy costs no
 * earlier version and returns an empty path.
 */
#include "Fassungen.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <tuple>
#include <vector>

QString TFassungen::Bewahre(const QString& datei) const
{
    const QFileInfo ziel(datei);
    if (!ziel.isFile() || !QDir().mkpath(FOrdner))
        return {};
    QFile quelle(ziel.absoluteFilePath());
    if (!quelle.open(QIODevice::ReadOnly))
        return {};
    // The versions of this name so far, by the time in their names and the number after it.
    const QString name = ziel.completeBaseName();
    const QDir ordner(FOrdner);
    // The name is escaped so that a dot in it matches only a dot. A copy without a number in
    // brackets counts as number 1.
    const QRegularExpression fassung(
        QStringLiteral(R"(^%1 (\d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d)(?: \((\d+)\))?\.dat$)")
            .arg(QRegularExpression::escape(name)));
    std::vector<std::tuple<QString, int, QString>> alle;
    for (const QString& datei : ordner.entryList(QDir::Files)) {
        const QRegularExpressionMatch treffer = fassung.match(datei);
        if (treffer.hasMatch())
            alle.emplace_back(treffer.captured(1), std::max(1, treffer.captured(2).toInt()), datei);
    }
    // The new one comes last: a second save in the same second gets the next number.
    const QString zeit =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    int nummer = 1;
    for (const auto& [andereZeit, andereNummer, eintrag] : alle)
        if (andereZeit == zeit)
            nummer = std::max(nummer, andereNummer + 1);
    const QString neuerName = nummer == 1
                                  ? QStringLiteral("%1 %2.dat").arg(name, zeit)
                                  : QStringLiteral("%1 %2 (%3).dat").arg(name, zeit).arg(nummer);
    QString kopie = ordner.filePath(neuerName);

    // Whole or not at all.
    QSaveFile neu(kopie);
    if (!neu.open(QIODevice::WriteOnly))
        return {};
    while (!quelle.atEnd()) {
        const QByteArray stueck = quelle.read(1 << 20);
        // An empty piece before the end means the read failed.
        if (stueck.isEmpty() || neu.write(stueck) != stueck.size()) {
            neu.cancelWriting();
            return {};
        }
    }
    if (!neu.commit())
        return {};

    // The oldest go.
    alle.emplace_back(zeit, nummer, neuerName);
    // The time has a fixed width from year to second, so text order is time order; the number
    // compares as an int, so 10 follows 9.
    std::sort(alle.begin(), alle.end());
    // With 21 entries only i = 0 passes, as 0 + 20 < 21. Subtracting from the unsigned size
    // instead would wrap below 20 entries.
    for (std::size_t i = 0; i + Hoechstens < alle.size(); ++i)
        QFile::remove(ordner.filePath(std::get<2>(alle[i])));
    return kopie;
}
