/*
 * Turns the program's argument list into one TAufruf that says what is to be done, and composes
 * the German texts for help, version and errors. LiesAufruf teaches a QCommandLineParser its own
 * and Qt's options, parses, and then tests the modes in a fixed order, returning at the first that
 * applies or at the first contradiction. Nothing is printed, opened or ended here: texts and the
 * number to end with travel in the result. OhneAnzeige and Unlesbar stand apart from the parsing
 * and only build messages, the former after looking at the environment.
 */
#include "Aufruf.h"

#include "Dateiname.h"
#include "Fehler.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace {

const QString Beschreibung =
    QStringLiteral("Faunadrom errät das Tier, an das Sie denken, mit Fragen, die Sie mit ja\n"
                   "oder nein beantworten, und lernt aus jedem Irrtum ein neues Tier dazu.");

// The help in German, whatever Qt's own texts say.
QString Hilfe(const QString& programm)
{
    // Both values go in with a single arg call, which replaces the places in one pass: a program
    // name that itself contains "%2" stays as it is. The name fills all four places of "%1".
    return QStringLiteral(
               "Aufruf: %1 [Optionen] [WISSENSDATEI]\n"
               "        %1 --pruefen WISSENSDATEI\n"
               "        %1 --bild BILD [--ansicht ANSICHT] WISSENSDATEI\n"
               "        %1 --hinzunehmen ZIEL QUELLE [QUELLE …]\n"
               "%2\n"
               "\n"
               "Optionen:\n"
               "  -h, --help         Zeigt diese Hilfe an.\n"
               "  -v, --version      Zeigt die Versionsnummer an.\n"
               "  --pruefen          Prüft die Wissensdatei ohne Fenster und schreibt ihre\n"
               "                     Kennzahlen, die Tiere nach Zahl der Fragen und die\n"
               "                     Befunde: ein Tier, das mehrmals vorkommt, eine Frage,\n"
               "                     die auf einem Weg zweimal gestellt wird, einen leeren\n"
               "                     Text oder ein Zeichen, das nicht gespeichert werden\n"
               "                     kann. Endet mit 0 ohne Befunde, mit 1 mit Befunden und\n"
               "                     mit 2, wenn die Datei nicht gelesen werden kann.\n"
               "  --bild BILD        Schreibt das Bild der Wissensdatei in die Datei BILD, ein\n"
               "                     SVG-Bild (.svg) oder ein PNG-Bild (.png), ohne ein\n"
               "                     Fenster zu öffnen, und endet: mit 0, oder mit 1 und dem\n"
               "                     Fehler.\n"
               "  --ansicht ANSICHT  Welches Bild: „übersichtlich“ (die Vorgabe) oder\n"
               "                     „klassisch“, wie im Fenster Wissenstruktur.\n"
               "  --hinzunehmen      Nimmt die Tiere jeder Wissensdatei QUELLE in die\n"
               "                     Wissensdatei ZIEL auf und speichert ZIEL; die frühere\n"
               "                     Fassung bleibt aufbewahrt. Am Terminal fragt es, was der\n"
               "                     Weg eines Tiers nicht sagt; sonst bleibt ein solches Tier\n"
               "                     weg. Endet mit 0, wenn jedes Tier aufgenommen oder schon\n"
               "                     bekannt ist, mit 1, wenn Tiere wegbleiben, und mit 2,\n"
               "                     wenn eine Datei nicht gelesen oder ZIEL nicht geschrieben\n"
               "                     werden kann; dann bleibt ZIEL, wie es war.\n"
               "  Dazu die Optionen jedes Qt-Programms, etwa -style Fusion.\n"
               "\n"
               "Argumente:\n"
               "  WISSENSDATEI       Eine Wissensdatei (.dat), die nach dem Start geöffnet wird,\n"
               "                     deren Bild --bild schreibt oder die --pruefen prüft.\n")
        .arg(programm, Beschreibung);
}

// The parser's own messages, in German.
QString AufDeutsch(const QString& meldung)
{
    // Built at the first call and kept, so the patterns are compiled once. Each pattern needs one
    // capture, which goes into the "%1" of its German text.
    static const std::pair<QRegularExpression, QString> uebersetzt[] = {
        {QRegularExpression(QStringLiteral("^Unexpected value after '(.*)'\\.$")),
         QStringLiteral("unerwarteter Wert nach „%1“")},
    };
    for (const auto& [muster, text] : uebersetzt)
        if (const QRegularExpressionMatch treffer = muster.match(meldung); treffer.hasMatch())
            return text.arg(treffer.captured(1));
    // A message that no pattern knows, or one that Qt has already translated, passes through
    // unchanged, so the reason is never lost.
    return meldung;
}

} // namespace

// Parse errors come before everything, so "--help" beside an unknown option is still an error.
// After that help wins over version, and both win over the checks of the modes, which therefore
// never see a call for help.
TAufruf LiesAufruf(const QStringList& argumente)
{
    // The name is shown without its folder: "/usr/bin/faunadrom" becomes "faunadrom". An empty
    // list has no first element to ask, hence the fixed name.
    const QString programm =
        argumente.isEmpty() ? QStringLiteral("faunadrom") : QFileInfo(argumente.first()).fileName();
    QCommandLineParser leser;
    // Qt's own options are written with one dash, "-style Fusion".
    leser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption hilfe({QStringLiteral("h"), QStringLiteral("help")}, {});
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, {});
    const QCommandLineOption pruefen(QStringLiteral("pruefen"), {});
    const QCommandLineOption hinzunehmen(QStringLiteral("hinzunehmen"), {});
    // The third argument, a value name, is what makes the parser expect a value; the options above
    // have none and are plain switches.
    const QCommandLineOption bild(QStringLiteral("bild"), {}, QStringLiteral("BILD"));
    const QCommandLineOption ansicht(QStringLiteral("ansicht"), {}, QStringLiteral("ANSICHT"));
    leser.addOption(hilfe);
    leser.addOption(version);
    leser.addOption(pruefen);
    leser.addOption(hinzunehmen);
    leser.addOption(bild);
    leser.addOption(ansicht);
    // Names of the options that need a value, without dashes, for the test of the last argument
    // below. An option with a value that is added to the parser must be added here too, or its
    // missing value is reported in Qt's words.
    QStringList mitWert{bild.names().first(), ansicht.names().first()};
    // Qt's own options, which the application object takes; known here so that they are no
    // error and their values no knowledge file.
    for (const char* name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
          "qwindowicon", "qwindowtitle", "session", "display", "geometry", "style", "stylesheet"}) {
        // With a value name the parser takes the next word along: in "-style Fusion" the word
        // "Fusion" does not end up among the files.
        QCommandLineOption qt(QString::fromLatin1(name), {}, QStringLiteral("wert"));
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        leser.addOption(qt);
        mitWert.append(QString::fromLatin1(name));
    }
    for (const char* name : {"reverse", "widgetcount"}) {
        QCommandLineOption qt(QString::fromLatin1(name));
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        leser.addOption(qt);
    }
    // This only describes the argument to the parser, which does not enforce a number of files;
    // the counts are checked below, mode by mode.
    leser.addPositionalArgument(QStringLiteral("WISSENSDATEI"), {});

    // Every error leaves through here and carries 2, where the other results carry 0. Name and
    // reason are inserted in one pass, so a percent sign in a reason that quotes the user's input
    // does no harm.
    const auto fehler = [&](const QString& grund) {
        return TAufruf{TAufruf::TArt::Fehler,
                       {},
                       QStringLiteral("%1: %2\n„%1 --help“ zeigt, wie es aufgerufen wird.\n")
                           .arg(programm, grund),
                       2,
                       {},
                       {},
                       {}};
    };
    // An option whose value is missing, said in German whatever language Qt's own messages
    // speak: only the last argument can lack its value.
    if (argumente.size() > 1 && argumente.last().startsWith(u'-')) {
        const QString& letztes = argumente.last();
        // "--bild" gives "bild" and "-style" gives "style". "--bild=x.svg" gives "bild=x.svg",
        // which is not in the list, and so goes on to the parser with its value.
        const QString name = letztes.mid(letztes.startsWith(QStringLiteral("--")) ? 2 : 1);
        if (mitWert.contains(name))
            return fehler(QStringLiteral("„%1“ braucht einen Wert").arg(letztes));
    }
    // Unlike process(), parse() neither prints nor ends the program; it returns false, and the
    // error stays in the result.
    if (!leser.parse(argumente)) {
        const QStringList unbekannt = leser.unknownOptionNames();
        return fehler(unbekannt.isEmpty()
                          ? AufDeutsch(leser.errorText())
                          : QStringLiteral("unbekannte Option „%1“").arg(unbekannt.first()));
    }
    if (leser.isSet(hilfe))
        return {TAufruf::TArt::Hilfe, {}, Hilfe(programm), 0, {}, {}, {}};
    if (leser.isSet(version))
        return {
            TAufruf::TArt::Version,
            {},
            QStringLiteral("Expertensystem Faunadrom %1\n").arg(QStringLiteral(FAUNADROM_VERSION)),
            0,
            {},
            {},
            {}};
    const QStringList dateien = leser.positionalArguments();
    // Tested before the limit of one file below, because this mode alone takes several.
    if (leser.isSet(hinzunehmen)) {
        if (leser.isSet(pruefen) || leser.isSet(bild) || leser.isSet(ansicht))
            return fehler(QStringLiteral("„--hinzunehmen“ geht nicht mit „--pruefen“, „--bild“ "
                                         "oder „--ansicht“"));
        if (dateien.size() < 2)
            return fehler(QStringLiteral("„--hinzunehmen“ braucht ZIEL und mindestens eine "
                                         "QUELLE"));
        TAufruf aufruf{TAufruf::TArt::Hinzunehmen, dateien.first(), {}, 0, {}, {}, {}};
        // The first file is the target, the rest are sources: "a.dat b.dat c.dat" gives the target
        // a.dat and the sources b.dat and c.dat.
        aufruf.quellen = dateien.mid(1);
        return aufruf;
    }
    if (dateien.size() > 1)
        return fehler(QStringLiteral("nur eine Wissensdatei, nicht %1").arg(dateien.size()));
    if (leser.isSet(pruefen)) {
        if (leser.isSet(bild) || leser.isSet(ansicht))
            return fehler(QStringLiteral("„--pruefen“ geht nicht mit „--bild“ oder „--ansicht“"));
        if (dateien.isEmpty())
            return fehler(QStringLiteral("--pruefen braucht eine Wissensdatei"));
        return {TAufruf::TArt::Pruefen, dateien.first(), {}, 0, {}, {}, {}};
    }
    if (!leser.isSet(bild)) {
        if (leser.isSet(ansicht))
            return fehler(QStringLiteral("„--ansicht“ gilt nur mit „--bild“"));
        // Without a file value(0) gives an empty string, where first() would need a list that is
        // not empty. Starting without a knowledge file is thus a valid call.
        return {TAufruf::TArt::Starten, dateien.value(0), {}, 0, {}, {}, {}};
    }
    if (dateien.isEmpty())
        return fehler(QStringLiteral("„--bild“ braucht eine Wissensdatei"));
    // Only a picture's name is written: a knowledge file named by mistake stays as it is.
    const QString ziel = leser.value(bild);
    // Upper case counts as well, so "Bild.SVG" passes. An empty value, as from "--bild=", ends
    // here too.
    if (!ziel.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive) &&
        !ziel.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        return fehler(QStringLiteral("„%1“ ist kein Name für ein Bild: er endet auf .svg oder .png")
                          .arg(ziel));
    // value() gives only the last of several values, so a repeated option would silently drop the
    // earlier ones.
    if (leser.values(bild).size() > 1 || leser.values(ansicht).size() > 1)
        return fehler(QStringLiteral("„--bild“ und „--ansicht“ gelten nur einmal"));
    TAufruf aufruf{TAufruf::TArt::Bild, dateien.first(), {}, 0, ziel, {}, {}};
    const QString welche = leser.value(ansicht);
    // The names are compared exactly, so "Klassisch" is refused as unknown. Only "klassisch" sets
    // the field; without the option, or with either spelling of the other name, it keeps its
    // initial value.
    if (welche == QStringLiteral("klassisch"))
        aufruf.ansicht = TAnsicht::Klassisch;
    else if (leser.isSet(ansicht) && welche != QStringLiteral("übersichtlich") &&
             welche != QStringLiteral("uebersichtlich"))
        return fehler(QStringLiteral("unbekannte Ansicht „%1“: „übersichtlich“ oder „klassisch“")
                          .arg(welche));
    return aufruf;
}

// An empty result means that there is a sign of a display or a platform was chosen, and the start
// can go on. Only arguments and environment are looked at; no connection is tried.
QString OhneAnzeige(const QStringList& argumente)
{
    // Qt takes the platform as a word of its own after the option only.
    const bool plattform = std::any_of(argumente.begin(), argumente.end(), [](const QString& a) {
        return a == QStringLiteral("-platform") || a == QStringLiteral("--platform");
    });
    // A variable that is set but empty counts like one that is missing. One of the three, or the
    // option, is enough.
    if (plattform || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    const QString programm =
        argumente.isEmpty() ? QStringLiteral("faunadrom") : QFileInfo(argumente.first()).fileName();
    return QStringLiteral("%1: keine grafische Anzeige gefunden; DISPLAY ist nicht gesetzt.\n"
                          "Faunadrom braucht einen grafischen Desktop. „%1 --help“ zeigt, wie es "
                          "aufgerufen wird.\n")
        .arg(programm);
}

// The program name is inserted as given, not shortened to its file name here, and no line break is
// added at the end, unlike in the texts above.
QString Unlesbar(const QString& programm, const QString& datei, const QString& grund)
{
    return QStringLiteral("%1: „%2“ kann nicht gelesen werden: %3")
        .arg(programm, Lesbar(datei), MitPunkt(grund));
}
