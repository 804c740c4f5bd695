#include "Inhalt.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {
constexpr auto CodeSeite = "windows-1252";
}

std::optional<TInhalt> TInhalt::AusText(const QString& text)
{
    QStringEncoder encoder(CodeSeite);
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    return AusBytes(bytes);
}

QString TInhalt::Text() const
{
    // The decoder's answer for each byte, asked once: a picture of thousands of nodes decodes
    // every text, and a converter costs far more to run than a table lookup.
    static const std::array<char16_t, 256> Tabelle = [] {
        std::array<char16_t, 256> tabelle{};
        QStringDecoder decoder(CodeSeite);
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString zeichen = decoder.decode(QByteArrayView(&byte, 1));
            tabelle[b] = zeichen.size() == 1 ? zeichen.at(0).unicode() : u'\uFFFD';
            decoder.resetState();
        }
        return tabelle;
    }();
    QString text(FLaenge, Qt::Uninitialized);
    for (int i = 0; i < FLaenge; ++i)
        text[i] = QChar(Tabelle[static_cast<unsigned char>(FZeichen[i])]);
    return text;
}

QString NichtDarstellbaresZeichen(const QString& text)
{
    QStringEncoder encoder(CodeSeite);
    for (qsizetype i = 0; i < text.size();) {
        // A character outside the basic plane takes two code units and is judged as one.
        const qsizetype breite = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QString zeichen = text.mid(i, breite);
        encoder.resetState();
        // Encoding is lazy: only building the bytes runs it.
        const QByteArray bytes = encoder.encode(zeichen);
        if (encoder.hasError())
            return zeichen;
        i += breite;
    }
    return {};
}
