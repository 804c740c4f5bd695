#pragma once

#include "Aenderung.h"
#include "Inhalt.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class TWissensbaum;

// Who says what the animals of another tree cannot say themselves while they are taken in: the
// user, in a dialog or on a terminal. This one is nobody: it leaves such an animal out.
class THinzunahmeFrager
{
public:
    virtual ~THinzunahmeFrager() = default;
    // Where the question comes from: this tree, where tier never had it, or the user, who gave
    // it to tell tier from another animal.
    enum class THerkunft { Baum, Gegeben };
    // tier's answer to the question: true for "ja", false for "nein"; nothing leaves it out.
    virtual std::optional<bool> Antwort(const TInhalt& /*tier*/, const TInhalt& /*frage*/,
                                        THerkunft /*herkunft*/)
    {
        return std::nullopt;
    }
    // The text of a question that tells tier from anderes, where tier's own questions do not;
    // einwand says why the one given before was refused, and is empty at first. Nothing leaves
    // tier out.
    virtual std::optional<QString> Trennfrage(const TInhalt& /*tier*/, const TInhalt& /*anderes*/,
                                              const QString& /*einwand*/)
    {
        return std::nullopt;
    }
};

// What became of the animals of the other tree.
struct THinzunahme
{
    // Everything taken in, as one change, not done yet; none where nothing was taken in.
    std::unique_ptr<TAenderung> aenderung;
    int aufgenommen = 0;
    // Animals this tree has already, by name.
    int bekannt = 0;
    // An animal left out, and where it stopped: at a question it had no answer to, or at an
    // animal it could not be told apart from (beiTier).
    struct TAusgelassen
    {
        TInhalt tier;
        TInhalt bei;
        bool beiTier = false;

        // Why, in a few words: "keine Antwort auf „Fliegt es?“".
        QString Grund() const;
    };
    std::vector<TAusgelassen> ausgelassen;
};

// "1 Tier", "2 Tiere".
QString AnzahlTiere(int anzahl);

// Takes the animals of quelle into ziel, each in quelle's order ("ja" before "nein"), as
// learning places a new animal: it walks ziel from the root, answering each question as it did
// on its own way in quelle, or as frager says where it never had that question; at an animal
// of ziel it goes under a question of its own way that the other's way does not have, itself on
// its answer's side. An animal whose name ziel has already is known and left as it is. So every
// animal taken in is reached by its own answers, and every one that was there by the answers
// that reached it before. name names quelle in the change's name. ziel is as it was when this
// returns: the change does what was found.
THinzunahme Hinzunehmen(TWissensbaum& ziel, const TWissensbaum& quelle, THinzunahmeFrager& frager,
                        const QString& name);
