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
    // One decoder for the whole run: opening a converter costs far more than decoding 50 bytes.
    thread_local QStringDecoder decoder(CodeSeite);
    decoder.resetState();
    return decoder.decode(Bytes());
}

QString NichtDarstellbaresZeichen(const QString& text)
{
    QStringEncoder encoder(CodeSeite);
    for (qsizetype i = 0; i < text.size();) {
        // A character outside the basic plane takes two code units and is judged as one.
        const qsizetype breite = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString zeichen = text.mid(i, breite);
        encoder.resetState();
        // Encoding is lazy: only building the bytes runs it.
        const QByteArray bytes = encoder.encode(zeichen);
        if (encoder.hasError())
            return zeichen;
        i += breite;
    }
    return {};
}
