#include "Baumtext.h"
#include "Eingabe.h"
#include "Wissensbaum.h"

#include <gtest/gtest.h>

#include <vector>

// A text renamed in place meets the checks of learning at that place: two animals under one
// question that could not be told apart, or a question asked twice on one way, are refused.
TEST(Eingabe, RenamingRefusesWhatLearningWouldRefuseThere)
{
    const auto baum = Baue(QStringLiteral("Hat es Fell(Hat es eine Mähne(Löwe,Seehund),Fliegt "
                                          "es(Amsel,Kann es tauchen(Ente,Fisch)))"));
    struct Fall
    {
        const char* wozu;
        const char* pfad; // sides from the root: "jn" is the "ja" answer's "nein" answer
        const char* text;
        const char* einwand; // the start of the message, or empty where the text is taken
    };
    const Fall faelle[] = {
        {"the other animal under its question", "jj", "Seehund", "„Seehund“ ist schon die andere"},
        {"that animal written otherwise", "jn", " löwe ", "„Löwe“ ist schon die andere"},
        {"an animal elsewhere in the tree", "jj", "Amsel", ""},
        {"beside a question, not an animal", "nj", "Kann es tauchen", ""},
        {"a question above on its way", "nn", "Hat es Fell?", "„Hat es Fell?“ wird auf dem Weg"},
        {"a question two levels up", "nn", "fliegt es", "„Fliegt es?“ wird auf dem Weg"},
        {"a question directly below, ja", "", "Hat es eine Mähne",
         "„Hat es eine Mähne?“ wird weiter"},
        {"a question directly below, nein", "n", "Kann es tauchen?",
         "„Kann es tauchen?“ wird weiter"},
        {"a question two levels below", "", "kann es tauchen", "„Kann es tauchen?“ wird weiter"},
        {"a question elsewhere in the tree", "j", "Kann es tauchen", ""},
        {"an animal's name below a question", "", "Löwe", ""},
        {"its own text", "j", "Hat es eine Mähne", ""},
        {"an empty question", "n", " ? ", "Bitte geben Sie eine Unterscheidungsfrage an."},
        {"an empty animal", "jj", "", "Bitte geben Sie einen Namen an."},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wozu);
        std::vector<const TWissensbaum*> weg{baum.get()};
        for (const char* seite = fall.pfad; *seite; ++seite)
            weg.push_back(*seite == 'j' ? weg.back()->Links() : weg.back()->Rechts());
        const TEingabe eingabe = PruefeNamen(QString::fromUtf8(fall.text), weg);
        if (*fall.einwand)
            EXPECT_TRUE(eingabe.fehler.startsWith(QString::fromUtf8(fall.einwand)))
                << eingabe.fehler.toStdString();
        else
            EXPECT_TRUE(eingabe.Gut()) << eingabe.fehler.toStdString();
    }
}
