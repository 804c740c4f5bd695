// Makes a knowledge file from an outline such as Tiere.txt:
//   wissensgenerator QUELLE.txt ZIEL.dat
// Refuses an outline that would not play well: a question without exactly two answers, a
// text that Windows-1252 cannot hold or that is longer than 50 characters, an animal twice.
#include "Wissensbaum.h"

#include <QFile>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

struct TZeile
{
    int nummer;
    // A level, not a column: LiesZeilen stores half the leading blanks, so the root has 0 and its
    // answers 1.
    int einzug;
    QString text;
};

[[noreturn]] void Fehler(const TZeile& zeile, const QString& was)
{
    throw std::runtime_error(
        QStringLiteral("Zeile %1: %2").arg(zeile.nummer).arg(was).toStdString());
}

// Blank lines and lines starting with # are skipped but still counted, so an error names the line
// as an editor shows it.
std::vector<TZeile> LiesZeilen(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + pfad.toStdString());
    std::vector<TZeile> zeilen;
    QTextStream strom(&datei);
    for (int nummer = 1; !strom.atEnd(); ++nummer) {
        const QString zeile = strom.readLine();
        const QString text = zeile.trimmed();
        if (text.isEmpty() || text.startsWith(u'#'))
            continue;
        // Before the first character of the trimmed text stands only white space, so its first
        // occurrence is the indent. Four blanks give 4, stored as level 2; a tab counts as one
        // column.
        const int einzug = int(zeile.indexOf(text.at(0)));
        if (einzug % 2 != 0)
            Fehler({nummer, einzug, text}, QStringLiteral("ungerader Einzug"));
        zeilen.push_back({nummer, einzug / 2, text});
    }
    return zeilen;
}

// A node for each line; a question takes the next two lines one level deeper as its answers.
std::unique_ptr<TWissensbaum> Baue(const std::vector<TZeile>& zeilen)
{
    if (zeilen.empty())
        throw std::runtime_error("no knowledge in the outline");
    QSet<QString> tiere;
    const auto knoten = [&](const TZeile& zeile, bool tier) {
        const auto inhalt = TInhalt::AusText(zeile.text);
        if (!inhalt)
            Fehler(zeile, QStringLiteral("Zeichen außerhalb von Windows-1252"));
        // Content shorter than its line means the text was cut, which would otherwise pass
        // silently into the knowledge file.
        if (inhalt->Laenge() < zeile.text.size())
            Fehler(zeile, QStringLiteral("länger als 50 Zeichen"));
        // Only animals must be unique, compared exactly, case included; the same question may
        // stand in several places.
        if (tier && tiere.contains(zeile.text))
            Fehler(zeile, QStringLiteral("Tier doppelt"));
        if (tier)
            tiere.insert(zeile.text);
        return std::make_unique<TWissensbaum>(*inhalt);
    };
    // The questions on the path from the root to the current line, outermost first. The pointers
    // own nothing: the nodes belong to the tree under wurzel, and the lines to zeilen, which must
    // not change meanwhile.
    struct TOffen
    {
        TWissensbaum* knoten;
        int ebene;
        int antworten;
        const TZeile* zeile;
    };
    // A line is a question just when the next one is indented deeper; the last line is therefore
    // always an animal.
    const auto istFrage = [&](std::size_t i) {
        return i + 1 < zeilen.size() && zeilen[i + 1].einzug > zeilen[i].einzug;
    };
    auto wurzel = knoten(zeilen[0], !istFrage(0));
    if (zeilen[0].einzug != 0)
        Fehler(zeilen[0], QStringLiteral("die Wurzel muss links stehen"));
    std::vector<TOffen> offen;
    if (istFrage(0))
        offen.push_back({wurzel.get(), 0, 0, &zeilen[0]});
    for (std::size_t i = 1; i < zeilen.size(); ++i) {
        const TZeile& zeile = zeilen[i];
        // A line closes each question at its own level or deeper, and a closed one must be
        // complete. With levels 0, 1 and 2 open, a line at level 1 closes 2 and 1 and becomes an
        // answer to 0.
        while (!offen.empty() && zeile.einzug <= offen.back().ebene) {
            if (offen.back().antworten != 2)
                Fehler(*offen.back().zeile, QStringLiteral("eine Frage braucht zwei Antworten"));
            offen.pop_back();
        }
        // Catches a second root, which leaves no question open, and a line that skips a level,
        // such as 3 right below 1.
        if (offen.empty() || zeile.einzug != offen.back().ebene + 1)
            Fehler(zeile, QStringLiteral("Einzug passt zu keiner Frage"));
        TOffen& frage = offen.back();
        if (frage.antworten == 2)
            Fehler(zeile, QStringLiteral("eine dritte Antwort"));
        auto neu = knoten(zeile, !istFrage(i));
        // Taken before the move empties neu; the node itself stays where it is.
        TWissensbaum* kind = neu.get();
        if (frage.antworten++ == 0)
            frage.knoten->SetzeLinks(std::move(neu));
        else
            frage.knoten->SetzeRechts(std::move(neu));
        if (istFrage(i))
            offen.push_back({kind, zeile.einzug, 0, &zeile});
    }
    // No further line closes the questions still open at the end of the outline, so they are
    // checked here.
    for (const TOffen& frage : offen)
        if (frage.antworten != 2)
            Fehler(*frage.zeile, QStringLiteral("eine Frage braucht zwei Antworten"));
    return wurzel;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s QUELLE.txt ZIEL.dat\n", argv[0]);
        return 2;
    }
    try {
        // Baue throws before anything is saved, so a refused outline never reaches the target
        // file.
        const auto baum = Baue(LiesZeilen(QString::fromLocal8Bit(argv[1])));
        baum->Speichern(QString::fromLocal8Bit(argv[2]));
        // How well it plays: the questions asked before each animal is guessed.
        long tiere = 0, summe = 0, hoechstens = 0;
        // An explicit stack instead of recursion. Baue gave each question both answers, so no null
        // child is pushed, and at least one animal exists to divide by. Animals at depths 1, 2 and
        // 2 print 3, 2 and 1.67.
        std::vector<std::pair<const TWissensbaum*, long>> offen{{baum.get(), 0}};
        while (!offen.empty()) {
            const auto [k, fragen] = offen.back();
            offen.pop_back();
            if (k->IstBlatt()) {
                ++tiere;
                summe += fragen;
                hoechstens = std::max(hoechstens, fragen);
                continue;
            }
            offen.emplace_back(k->Links(), fragen + 1);
            offen.emplace_back(k->Rechts(), fragen + 1);
        }
        std::printf("%ld Tiere, höchstens %ld Fragen, im Mittel %.2f Fragen\n", tiere, hoechstens,
                    double(summe) / double(tiere));
    } catch (const std::exception& fehler) {
        std::fprintf(stderr, "%s: %s\n", argv[1], fehler.what());
        return 1;
    }
    return 0;
}
