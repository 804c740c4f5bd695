#include "Zeitname.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <climits>

namespace {

// Room for the stem in a name of NAME_MAX bytes: a blank, the time, a number up to " (1000)"
// and ".dat".
constexpr qsizetype StammBytes = NAME_MAX - 1 - 19 - 7 - 4;
// A cut stem ends in "~" and eight hexadecimal digits of the whole.
constexpr qsizetype MarkeBytes = 9;

} // namespace

QString TZeitname::Zeit(const QDateTime& zeitpunkt)
{
    return zeitpunkt.toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
}

QString TZeitname::Stamm(const QString& datei)
{
    return Gekuerzt(QFileInfo(datei).completeBaseName());
}

QString TZeitname::Gekuerzt(const QString& stamm)
{
    const QByteArray bytes = QFile::encodeName(stamm);
    if (bytes.size() <= StammBytes)
        return stamm;
    // Cut where a character begins, so that the name stays readable.
    qsizetype laenge = StammBytes - MarkeBytes;
    while (laenge > 0 && (uchar(bytes.at(laenge)) & 0xC0) == 0x80)
        --laenge;
    const QByteArray marke =
        QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(MarkeBytes - 1);
    return QFile::decodeName(bytes.left(laenge)) + u'~' + QString::fromLatin1(marke);
}

std::optional<TZeitname> TZeitname::Lies(const QByteArray& name)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^(.+) (\d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d)(?: \((\d+)\))?\.dat$)"));
    const QRegularExpressionMatch treffer = form.match(QFile::decodeName(name));
    if (!treffer.hasMatch())
        return std::nullopt;
    TZeitname gelesen{treffer.captured(1), treffer.captured(2), 1};
    if (treffer.hasCaptured(3))
        gelesen.nummer = treffer.captured(3).toInt();
    return gelesen;
}

QByteArray TZeitname::Name() const
{
    const QString name = nummer <= 1
                             ? QStringLiteral("%1 %2.dat").arg(stamm, zeit)
                             : QStringLiteral("%1 %2 (%3).dat").arg(stamm, zeit).arg(nummer);
    return QFile::encodeName(name);
}
