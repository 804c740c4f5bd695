#include "Zeitname.h"

#include "Dateiname.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRegularExpression>

#include <climits>

namespace {

// Room for the stem in a name of NAME_MAX bytes: a blank, the time, a number up to " (1000)",
// a mark " [3fa9c2d1]" and ".dat".
constexpr qsizetype StammBytes = NAME_MAX - 1 - 19 - 7 - 11 - 4;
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

QString TZeitname::Ortsmarke(const QString& datei)
{
    const QByteArray pfad = BytesAusName(Eindeutig(datei));
    return QString::fromLatin1(
        QCryptographicHash::hash(pfad, QCryptographicHash::Sha1).toHex().left(8));
}

QString TZeitname::Gekuerzt(const QString& name)
{
    // Bytes that are no UTF-8 stay out of the program's own names: Qt's dialogs would not list
    // those files, and they are to be opened from there.
    QString stamm = Lesbar(name);
    const QByteArray bytes = stamm.toUtf8();
    if (bytes.size() <= StammBytes)
        return stamm;
    // Cut where a character begins, so that the name stays readable.
    qsizetype laenge = StammBytes - MarkeBytes;
    while (laenge > 0 && (uchar(bytes.at(laenge)) & 0xC0) == 0x80)
        --laenge;
    const QByteArray marke =
        QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(MarkeBytes - 1);
    return QString::fromUtf8(bytes.left(laenge)) + u'~' + QString::fromLatin1(marke);
}

std::optional<TZeitname> TZeitname::Lies(const QByteArray& name)
{
    static const QRegularExpression form(QStringLiteral(
        R"(^(.+) (\d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d)(?: \((\d+)\))?(?: \[([0-9a-f]{8})\])?\.dat$)"));
    // Matched in a form that is valid UTF-16, of the same length: a byte that is no UTF-8 stands
    // for itself in the stem, which is taken from the name.
    const QString text = NameAusBytes(name);
    const QRegularExpressionMatch treffer = form.match(Lesbar(text));
    if (!treffer.hasMatch())
        return std::nullopt;
    TZeitname gelesen{text.left(treffer.capturedLength(1)), treffer.captured(2), 1, {}};
    if (treffer.hasCaptured(3))
        gelesen.nummer = treffer.captured(3).toInt();
    gelesen.ortsmarke = treffer.captured(4);
    return gelesen;
}

QByteArray TZeitname::Name() const
{
    QString name = QStringLiteral("%1 %2").arg(stamm, zeit);
    if (nummer > 1)
        name += QStringLiteral(" (%1)").arg(nummer);
    if (!ortsmarke.isEmpty())
        name += QStringLiteral(" [%1]").arg(ortsmarke);
    return BytesAusName(name + QStringLiteral(".dat"));
}
