/*
 * Takes the animals of several knowledge files into one and reports what became of them. The
 * target is opened first, then every source is read, and only then are the sources taken in one
 * after the other, with a questioner that either talks to a terminal or is the plain base class.
 * The target is saved once, at the end. Two variables, the current file and whether reading is
 * still going on, follow the steps so that a single handler at the end can word the error.
 */
#include "Hinzunahmeaufruf.h"

#include "Aufruf.h"
#include "Dateiname.h"
#include "Eingabe.h"
#include "Fehler.h"
#include "Hinzunahme.h"
#include "Wissen.h"
#include "Wissensbaum.h"

#include <QFileInfo>

#include <exception>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// Asks on a terminal, a line for each answer.
class TTerminalFrager : public THinzunahmeFrager
{
public:
    TTerminalFrager(std::FILE* ein, std::FILE* aus) : FEin(ein), FAus(aus) {}

    // Asks again until the line is one of the known answers, in either case of letters: "Ja" gives
    // true, an empty line repeats the question. No value stands both for "w" and for the input's
    // end; without the latter a closed input would be asked forever.
    std::optional<bool> Antwort(const TInhalt& tier, const TInhalt& frage, THerkunft) override
    {
        for (;;) {
            const std::optional<QString> zeile =
                Frage(QStringLiteral("%1: %2? (j = ja, n = nein, w = weglassen) ")
                          .arg(tier.Text(), frage.Text()));
            if (!zeile)
                return std::nullopt;
            const QString antwort = zeile->toLower();
            if (antwort == QStringLiteral("w") || antwort == QStringLiteral("weglassen"))
                return std::nullopt;
            if (antwort == QStringLiteral("j") || antwort == QStringLiteral("ja"))
                return true;
            if (antwort == QStringLiteral("n") || antwort == QStringLiteral("nein"))
                return false;
            Schreibe(QStringLiteral("Bitte antworten Sie mit j, n oder w.\n"));
        }
    }

    // Asks once per call. An objection, where there is one, is printed before the question is put.
    // A typed line of blanks alone is trimmed to nothing and so leaves the animal out.
    std::optional<QString> Trennfrage(const TInhalt& tier, const TInhalt& anderes,
                                      const QString& einwand) override
    {
        if (!einwand.isEmpty())
            Schreibe(einwand + u'\n');
        std::optional<QString> text =
            Frage(QStringLiteral("Welche Frage unterscheidet „%1“ von „%2“? (leer = weglassen) ")
                      .arg(tier.Text(), anderes.Text()));
        if (!text || text->isEmpty())
            return std::nullopt;
        return text;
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
        // The character stays an int until it has been compared with EOF, since as a char a byte
        // of 255 could look like the end. The bytes are decoded only once the line is complete, so
        // that a letter of several bytes, such as "ü", is not torn apart.
        for (int zeichen = std::fgetc(FEin); zeichen != '\n'; zeichen = std::fgetc(FEin)) {
            // A last line that ends without a line break still counts as an answer; only an end
            // with nothing before it gives no value.
            if (zeichen == EOF)
                return zeile.isEmpty() ? std::nullopt : std::optional(QString::fromUtf8(zeile));
            zeile.append(char(zeichen));
        }
        return QString::fromUtf8(zeile).trimmed();
    }

    // Both streams belong to the caller and are not closed here.
    std::FILE* FEin;
    std::FILE* FAus;
};

} // namespace

int NimmHinzu(const QString& programm, const QString& ziel, const QStringList& quellen,
              TWissen& wissen, std::FILE* ein, std::FILE* aus, std::FILE* fehler)
{
    const auto sage = [](std::FILE* wohin, const QString& text) {
        std::fputs(text.toUtf8().constData(), wohin);
        std::fflush(wohin);
    };
    // Questions go where the user sees them: to the terminal, also when what is printed goes
    // to a file. With no terminal to show them, nobody is asked.
    const bool ausTerminal = ::isatty(::fileno(aus)) != 0;
    TTerminalFrager terminal(ein, ausTerminal ? aus : fehler);
    THinzunahmeFrager niemand;
    // The input must be a terminal, and so must at least one of the two outputs. With the report
    // sent to a file and errors still on the terminal, the questions go to the error stream.
    THinzunahmeFrager& frager =
        ::isatty(::fileno(ein)) != 0 && (ausTerminal || ::isatty(::fileno(fehler)) != 0)
            ? static_cast<THinzunahmeFrager&>(terminal)
            : niemand;
    // The file the error is about, and whether it is still being read or taken in already.
    QString datei = ziel;
    bool lesend = true;
    try {
        wissen.Oeffne(ziel);
        // Every file is read before anything is asked: none that cannot be read throws answers
        // away.
        std::vector<std::unique_ptr<TWissensbaum>> baeume;
        for (const QString& quelle : quellen) {
            datei = quelle;
            baeume.push_back(TWissen::Lies(quelle));
        }
        int aufgenommen = 0, bekannt = 0;
        QStringList ausgelassen;
        // The trees lie in the same order as the sources, so one index serves for both.
        for (qsizetype i = 0; i < quellen.size(); ++i) {
            datei = quellen[i];
            lesend = false;
            const QString name = QFileInfo(quellen[i]).fileName();
            const THinzunahme ergebnis = wissen.Hinzunehmen(*baeume[std::size_t(i)], name, frager);
            // Each tree is freed as soon as it has been taken in, so that memory shrinks while the
            // remaining sources follow.
            baeume[std::size_t(i)].reset();
            aufgenommen += ergebnis.aufgenommen;
            bekannt += ergebnis.bekannt;
            for (const THinzunahme::TAusgelassen& tier : ergebnis.ausgelassen)
                ausgelassen.append(QStringLiteral("  „%1“ aus „%2“: %3")
                                       .arg(tier.tier.Text(), Lesbar(quellen[i]), tier.Grund()));
        }
        datei = ziel;
        // Where every animal was known or left out, the target is not written at all.
        if (aufgenommen > 0) {
            // Caught separately, because the handler below would speak of reading or taking in,
            // not of saving.
            try {
                wissen.Speichere(ziel);
            } catch (const std::exception& grund) {
                sage(fehler, QStringLiteral("%1: „%2“ kann nicht gespeichert werden: %3\n")
                                 .arg(programm, Lesbar(ziel), MitPunkt(Fehlertext(grund))));
                return 2;
            }
        }
        QString bericht = QStringLiteral("Hinzugenommen: %1. Schon bekannt: %2.\n")
                              .arg(AnzahlTiere(aufgenommen), AnzahlTiere(bekannt));
        if (!ausgelassen.isEmpty())
            bericht +=
                QStringLiteral("Weggelassen: %1\n").arg(AnzahlTiere(int(ausgelassen.size()))) +
                ausgelassen.join(u'\n') + u'\n';
        sage(aus, bericht);
        // Animals left out do not hold back the others: with two taken in and one left out, the
        // target is saved and the result is 1.
        return ausgelassen.isEmpty() ? 0 : 1;
    } catch (const std::exception& grund) {
        sage(fehler, (lesend ? Unlesbar(programm, datei, Fehlertext(grund))
                             : QStringLiteral("%1: „%2“ kann nicht hinzugenommen werden: %3")
                                   .arg(programm, Lesbar(datei), MitPunkt(Fehlertext(grund)))) +
                         u'\n');
        return 2;
    }
}
