/*
 * Turns the argument list into one TAufruf that says what to do, and itself neither prints nor
 * ends anything. LiesAufruf lets QCommandLineParser split the arguments and then takes the first
 * case that fits: error, help, version, plain start, picture. A text to print travels in the
 * result together with its exit code, 2 for errors and 0 for the rest.
 */
#include "Aufruf.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace {

const QString Beschreibung =
    QStringLiteral("Faunadrom errät das Tier, an das Sie denken, mit Fragen, die Sie mit ja\n"
                   "oder nein beantworten, und lernt aus jedem Irrtum ein neues Tier dazu.");

// The help in German, whatever Qt's own texts say.
QString Hilfe(const QString& programm)
{
    // The two-argument arg() fills both places in one pass, so a percent sign in the program's
    // name is not taken for a place holder.
    return QStringLiteral(
               "Aufruf: %1 [Optionen] [WISSENSDATEI]\n"
               "        %1 --bild BILD [--ansicht ANSICHT] WISSENSDATEI\n"
               "%2\n"
               "\n"
               "Optionen:\n"
               "  -h, --help         Zeigt diese Hilfe an.\n"
               "  -v, --version      Zeigt die Versionsnummer an.\n"
               "  --bild BILD        Schreibt das Bild der Wissensdatei in die Datei BILD, als\n"
               "                     SVG-Bild (.svg) oder sonst als PNG-Bild, ohne ein Fenster\n"
               "                     zu öffnen, und endet: mit 0, oder mit 1 und dem Fehler.\n"
               "  --ansicht ANSICHT  Welches Bild: „übersichtlich“ (die Vorgabe) oder\n"
               "                     „klassisch“, wie im Fenster Wissenstruktur.\n"
               "\n"
               "Argumente:\n"
               "  WISSENSDATEI       Eine Wissensdatei (.dat), die nach dem Start geöffnet wird,\n"
               "                     oder deren Bild --bild schreibt.\n")
        .arg(programm, Beschreibung);
}

} // namespace

TAufruf LiesAufruf(const QStringList& argumente)
{
    // Only the last part of the path is shown: /usr/bin/faunadrom gives faunadrom. An empty list
    // falls back to the fixed name.
    const QString programm =
        argumente.isEmpty() ? QStringLiteral("faunadrom") : QFileInfo(argumente.first()).fileName();
    QCommandLineParser leser;
    // The options carry no descriptions, because Hilfe writes the whole help text itself.
    const QCommandLineOption hilfe({QStringLiteral("h"), QStringLiteral("help")}, {});
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, {});
    const QCommandLineOption bild(QStringLiteral("bild"), {}, QStringLiteral("BILD"));
    const QCommandLineOption ansicht(QStringLiteral("ansicht"), {}, QStringLiteral("ANSICHT"));
    leser.addOption(hilfe);
    leser.addOption(version);
    leser.addOption(bild);
    leser.addOption(ansicht);
    leser.addPositionalArgument(QStringLiteral("WISSENSDATEI"), {});

    // Builds the result for a refused command line: the reason, the hint at --help, and exit code
    // 2.
    const auto fehler = [&](const QString& grund) {
        return TAufruf{TAufruf::TArt::Fehler,
                       {},
                       QStringLiteral("%1: %2\n„%1 --help“ zeigt, wie es aufgerufen wird.\n")
                           .arg(programm, grund),
                       2,
                       {},
                       {}};
    };
    // An option whose value is missing, said in German.
    for (const QString& mitWert : {QStringLiteral("--bild"), QStringLiteral("--ansicht")})
        if (argumente.size() > 1 && argumente.last() == mitWert)
            return fehler(QStringLiteral("„%1“ braucht einen Wert").arg(mitWert));
    // parse() only reports failure, where process() would print and end the program by itself. It
    // comes before the test for help, so an unknown option is an error even beside --help.
    if (!leser.parse(argumente)) {
        const QStringList unbekannt = leser.unknownOptionNames();
        return fehler(unbekannt.isEmpty()
                          ? leser.errorText()
                          : QStringLiteral("unbekannte Option „%1“").arg(unbekannt.first()));
    }
    // Help goes before version, and both before the files are counted: "--help a.dat b.dat" still
    // shows the help.
    if (leser.isSet(hilfe))
        return {TAufruf::TArt::Hilfe, {}, Hilfe(programm), 0, {}, {}};
    if (leser.isSet(version))
        return {
            TAufruf::TArt::Version,
            {},
            QStringLiteral("Expertensystem Faunadrom %1\n").arg(QStringLiteral(FAUNADROM_VERSION)),
            0,
            {},
            {}};
    const QStringList dateien = leser.positionalArguments();
    if (dateien.size() > 1)
        return fehler(QStringLiteral("nur eine Wissensdatei, nicht %1").arg(dateien.size()));
    if (!leser.isSet(bild)) {
        if (leser.isSet(ansicht))
            return fehler(QStringLiteral("„--ansicht“ gilt nur mit „--bild“"));
        // value(0) gives an empty string when no file was named, which means a start without a
        // file.
        return {TAufruf::TArt::Starten, dateien.value(0), {}, 0, {}, {}};
    }
    if (dateien.isEmpty())
        return fehler(QStringLiteral("„--bild“ braucht eine Wissensdatei"));
    // The empty braces at the end make ansicht the first enumerator, Uebersichtlich, so only
    // "klassisch" has to change it.
    TAufruf aufruf{TAufruf::TArt::Bild, dateien.first(), {}, 0, leser.value(bild), {}};
    // Empty when --ansicht was not given; the isSet below keeps that from counting as an unknown
    // view. The spelling with "ue" is taken as well, for keyboards and consoles without umlauts.
    const QString welche = leser.value(ansicht);
    if (welche == QStringLiteral("klassisch"))
        aufruf.ansicht = TAnsicht::Klassisch;
    else if (leser.isSet(ansicht) && welche != QStringLiteral("übersichtlich") &&
             welche != QStringLiteral("uebersichtlich"))
        return fehler(QStringLiteral("unbekannte Ansicht „%1“: „übersichtlich“ oder „klassisch“")
                          .arg(welche));
    return aufruf;
}
