#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

class TWissensbaum;

// The check of a knowledge tree: how far it is to each animal, beside the best a tree of as many
// animals can do, and what is wrong in it. It reads the tree only.
struct TPruefung
{
    int tiere = 0;
    int fragen = 0;
    // The questions on the longest way to an animal, and on the way to an animal on average.
    int laengsterWeg = 0;
    double mittlererWeg = 0;
    // The same for a balanced tree of as many animals: ⌈log₂ N⌉, and its average.
    int ausgewogenLaengster = 0;
    double ausgewogenMittlerer = 0;
    // How many animals are reached after 0, 1, 2 … questions, up to the longest way.
    std::vector<int> verteilung;

    // Where a finding is: a node, and its way from the root as it reads.
    struct TStelle
    {
        const TWissensbaum* knoten;
        QString weg;
    };
    struct TBefund
    {
        enum class TArt {
            // An animal that occurs more than once; a place for each.
            DoppeltesTier,
            // A question asked twice on one way: the first and the second place. The answer below
            // the second that differs from the one given to the first can never be reached.
            DoppelteFrage,
            // A text that shows nothing.
            LeererText,
            // A text with a character that a knowledge file cannot store.
            Unspeicherbar,
            // The file's last save was cut off: it may read as whole and lack the rest. Known
            // from outside the tree, and without a place in it.
            Unterbrochen,
        };
        TArt art;
        QString text; // one sentence, German
        std::vector<TStelle> stellen;
        // The places in all; stellen may hold the first of them only.
        std::size_t stellenzahl = 0;
    };
    // The findings, the first MaxBefunde of them; befundzahl counts all.
    static constexpr int MaxBefunde = 1000;
    std::vector<TBefund> befunde;
    int befundzahl = 0;
};

// Checks the tree below wurzel; an empty tree has no animals and no findings.
TPruefung Pruefe(const TWissensbaum* wurzel);

// The same check in steps, for a window that stays live meanwhile: each step goes on for so many
// nodes or findings. The tree must stay as it is until the check is done; a step after any change
// of it reads nothing and says so, since the nodes met so far may be gone. The root itself must
// outlive the check.
class TPruefer
{
public:
    // Keeps so many places of each finding at most, each with its way; a window that shows the
    // first hundred need not find the ways to a million.
    explicit TPruefer(const TWissensbaum* wurzel,
                      std::size_t stellenJeBefund = std::numeric_limits<std::size_t>::max());
    ~TPruefer();
    TPruefer(const TPruefer&) = delete;
    TPruefer& operator=(const TPruefer&) = delete;

    // Goes on for about so many units of work; false where a tree changed since the check began,
    // and the check cannot go on.
    bool Schritt(std::size_t einheiten);
    bool Fertig() const;
    // How much is done, 0 to 1.
    double Anteil() const;
    // The check, once it is done.
    TPruefung Nimm();

private:
    struct TLauf;
    std::unique_ptr<TLauf> FLauf;
    const TWissensbaum* FWurzel;
    std::uint32_t FStand;
};

// The figures, a line each: animals, questions, the longest and the average way.
QStringList Kennzahlen(const TPruefung& pruefung);
// One bar of the distribution as it reads: "3 Fragen: 12 Tiere".
QString Verteilungszeile(int fragen, int tiere);
// The whole check as plain German text: the figures, the animals by their number of questions,
// and each finding with its places.
QString Bericht(const TPruefung& pruefung);
