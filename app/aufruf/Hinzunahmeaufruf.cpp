#include "Hinzunahmeaufruf.h"

#include "Aufruf.h"
#include "Dateiname.h"
#include "Eingabe.h"
#include "Fehler.h"
#include "Hinzunahme.h"
#include "Wissen.h"

#include <QFileInfo>

#include <exception>
#include <unistd.h>

namespace {

// Asks on a terminal, a line for each answer.
class TTerminalFrager : public THinzunahmeFrager
{
public:
    TTerminalFrager(std::FILE* ein, std::FILE* aus) : FEin(ein), FAus(aus) {}

    std::optional<bool> Antwort(const TInhalt& tier, const TInhalt& frage) override
    {
        for (;;) {
            const std::optional<QString> zeile =
                Frage(QStringLiteral("%1: %2? (j = ja, n = nein, w = weglassen) ")
                          .arg(tier.Text(), frage.Text()));
            if (!zeile || *zeile == QStringLiteral("w"))
                return std::nullopt;
            if (*zeile == QStringLiteral("j"))
                return true;
            if (*zeile == QStringLiteral("n"))
                return false;
        }
    }

    std::optional<TTrennfrage> Trennfrage(const TInhalt& tier, const TInhalt& anderes) override
    {
        for (;;) {
            const std::optional<QString> text = Frage(
                QStringLiteral("Welche Frage unterscheidet „%1“ von „%2“? (leer = weglassen) ")
                    .arg(tier.Text(), anderes.Text()));
            if (!text || text->isEmpty())
                return std::nullopt;
            const TEingabe frage = PruefeFrage(*text);
            if (!frage.Gut()) {
                Schreibe(frage.fehler + u'\n');
                continue;
            }
            const std::optional<bool> ja = Antwort(tier, frage.inhalt);
            if (!ja)
                return std::nullopt;
            return TTrennfrage{*text, *ja};
        }
    }

private:
    void Schreibe(const QString& text)
    {
        std::fputs(text.toUtf8().constData(), FAus);
        std::fflush(FAus);
    }
    // The line typed after the prompt, without blanks at its ends; nothing at the input's end.
    std::optional<QString> Frage(const QString& aufforderung)
    {
        Schreibe(aufforderung);
        QByteArray zeile;
        for (int zeichen = std::fgetc(FEin); zeichen != '\n'; zeichen = std::fgetc(FEin)) {
            if (zeichen == EOF)
                return zeile.isEmpty() ? std::nullopt : std::optional(QString::fromUtf8(zeile));
            zeile.append(char(zeichen));
        }
        return QString::fromUtf8(zeile).trimmed();
    }

    std::FILE* FEin;
    std::FILE* FAus;
};

// Nobody to ask: what an animal's own way does not say leaves it out.
class TNiemand : public THinzunahmeFrager
{
public:
    std::optional<bool> Antwort(const TInhalt&, const TInhalt&) override { return std::nullopt; }
    std::optional<TTrennfrage> Trennfrage(const TInhalt&, const TInhalt&) override
    {
        return std::nullopt;
    }
};

} // namespace

int NimmHinzu(const QString& programm, const QString& ziel, const QStringList& quellen,
              TWissen& wissen, std::FILE* ein, std::FILE* aus, std::FILE* fehler)
{
    const auto sage = [](std::FILE* wohin, const QString& text) {
        std::fputs(text.toUtf8().constData(), wohin);
        std::fflush(wohin);
    };
    TTerminalFrager terminal(ein, aus);
    TNiemand niemand;
    THinzunahmeFrager& frager =
        ::isatty(::fileno(ein)) != 0 ? static_cast<THinzunahmeFrager&>(terminal) : niemand;
    QString datei = ziel;
    try {
        wissen.Oeffne(ziel);
        int aufgenommen = 0, bekannt = 0;
        QStringList ausgelassen;
        for (const QString& quelle : quellen) {
            datei = quelle;
            const THinzunahme ergebnis = wissen.Hinzunehmen(quelle, frager);
            aufgenommen += ergebnis.aufgenommen;
            bekannt += ergebnis.bekannt;
            for (const THinzunahme::TAusgelassen& tier : ergebnis.ausgelassen)
                ausgelassen.append(QStringLiteral("  „%1“ aus „%2“: %3")
                                       .arg(tier.tier.Text(), Lesbar(quelle), tier.Grund()));
        }
        datei = ziel;
        if (aufgenommen > 0)
            wissen.Speichere(ziel);
        QString bericht = QStringLiteral("Hinzugenommen: %1. Schon bekannt: %2.\n")
                              .arg(AnzahlTiere(aufgenommen), AnzahlTiere(bekannt));
        if (!ausgelassen.isEmpty())
            bericht +=
                QStringLiteral("Weggelassen: %1\n").arg(AnzahlTiere(int(ausgelassen.size()))) +
                ausgelassen.join(u'\n') + u'\n';
        sage(aus, bericht);
        return ausgelassen.isEmpty() ? 0 : 1;
    } catch (const std::exception& grund) {
        sage(fehler, Unlesbar(programm, datei, Fehlertext(grund)) + u'\n');
        return 2;
    }
}
