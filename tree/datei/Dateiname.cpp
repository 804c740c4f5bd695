/*
 * Converts names between bytes and QString without loss: well-formed UTF-8 becomes ordinary text,
 * and each other byte a lone low surrogate. The path functions build on this pair, turning a path
 * into bytes for realpath and decoding what the system returns. Eindeutig tries Aufgeloest first
 * and falls back on Absolut.
 */
#include "Dateiname.h"

#include <QDir>

#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

constexpr char16_t ErsatzAnfang = 0xDC80;

bool IstErsatz(char16_t zeichen)
{
    return zeichen >= ErsatzAnfang && zeichen <= 0xDCFF;
}

// The length of the well-formed UTF-8 sequence at bytes[i], with its code point; 0 where the
// byte begins none.
int Folge(QByteArrayView bytes, qsizetype i, char32_t& zeichen)
{
    const auto b = [&](qsizetype k) { return static_cast<unsigned char>(bytes[i + k]); };
    const unsigned char erstes = b(0);
    if (erstes < 0x80) {
        zeichen = erstes;
        return 1;
    }
    int laenge = 0;
    char32_t kleinstes = 0;
    if (erstes >= 0xC2 && erstes <= 0xDF) {
        laenge = 2;
        zeichen = erstes & 0x1F;
        // The smallest code point that needs this length: E0 80 80 decodes to 0, below 0x800, and
        // is refused as too long a form.
        kleinstes = 0x80;
    } else if (erstes >= 0xE0 && erstes <= 0xEF) {
        laenge = 3;
        zeichen = erstes & 0x0F;
        kleinstes = 0x800;
    } else if (erstes >= 0xF0 && erstes <= 0xF4) {
        laenge = 4;
        zeichen = erstes & 0x07;
        kleinstes = 0x10000;
    } else {
        return 0;
    }
    // Keeps the loop below from reading past the end; a sequence cut off there counts as none.
    if (i + laenge > bytes.size())
        return 0;
    for (int k = 1; k < laenge; ++k) {
        if ((b(k) & 0xC0) != 0x80)
            return 0;
        zeichen = (zeichen << 6) | (b(k) & 0x3F);
    }
    // Too long a form, a surrogate or beyond Unicode is no UTF-8.
    if (zeichen < kleinstes || (zeichen >= 0xD800 && zeichen <= 0xDFFF) || zeichen > 0x10FFFF)
        return 0;
    return laenge;
}

} // namespace

QString NameAusBytes(QByteArrayView bytes)
{
    QString name;
    name.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        char32_t zeichen = 0;
        if (const int laenge = Folge(bytes, i, zeichen); laenge > 0) {
            name.append(QStringView(QChar::fromUcs4(zeichen)));
            i += laenge;
        } else {
            // Byte 0xFF becomes 0xDC80 - 0x80 + 0xFF = 0xDCFF. Only this byte is used up, so
            // decoding resumes at the very next one.
            name.append(
                QChar(char16_t(ErsatzAnfang - 0x80 + static_cast<unsigned char>(bytes[i]))));
            ++i;
        }
    }
    return name;
}

QByteArray BytesAusName(const QString& name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype von = 0;
    // Encodes the text since the last lone byte in one piece, so that surrogate pairs stay
    // together.
    const auto text = [&](qsizetype bis) {
        bytes.append(QStringView(name).mid(von, bis - von).toUtf8());
    };
    for (qsizetype i = 0; i < name.size(); ++i) {
        // The range alone does not decide: U+1F480 is the pair D83D DC80, whose low half lies in
        // it too.
        const char16_t zeichen = name[i].unicode();
        // The low half of a pair is text; alone, it stands for its byte.
        if (!IstErsatz(zeichen) || (i > 0 && name[i - 1].isHighSurrogate()))
            continue;
        text(i);
        bytes.append(char(zeichen - ErsatzAnfang + 0x80));
        von = i + 1;
    }
    text(name.size());
    return bytes;
}

QString Lesbar(const QString& name)
{
    QString lesbar = name;
    for (qsizetype i = 0; i < lesbar.size(); ++i)
        if (IstErsatz(lesbar[i].unicode()) && !(i > 0 && lesbar[i - 1].isHighSurrogate()))
            lesbar[i] = QChar::ReplacementCharacter;
    return lesbar;
}

QString Aufgeloest(const QString& pfad)
{
    // With a null buffer realpath allocates the result, which must be released with free.
    const std::unique_ptr<char, decltype(&std::free)> ganz(
        ::realpath(BytesAusName(pfad).constData(), nullptr), &std::free);
    return ganz ? NameAusBytes(ganz.get()) : QString();
}

QString Absolut(const QString& pfad)
{
    // cleanPath works on the text alone: it removes "." and ".." without following links, so the
    // path need not exist.
    if (QDir::isAbsolutePath(pfad))
        return QDir::cleanPath(pfad);
    const std::unique_ptr<char, decltype(&std::free)> hier(::getcwd(nullptr, 0), &std::free);
    return QDir::cleanPath((hier ? NameAusBytes(hier.get()) : QString()) + u'/' + pfad);
}

QString Eindeutig(const QString& pfad)
{
    const QString aufgeloest = Aufgeloest(pfad);
    return aufgeloest.isEmpty() ? Absolut(pfad) : aufgeloest;
}
