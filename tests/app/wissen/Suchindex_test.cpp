#include "Baumtext.h"
#include "Suchindex.h"
#include "Wissensbaum.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// What the index must answer, found the plain way: every node asked for its text, in preorder.
const TWissensbaum* Gesucht(const TWissensbaum* wurzel, const QString& text, const TWissensbaum* ab,
                            bool irgendwo)
{
    std::vector<const TWissensbaum*> alle;
    Durchlaufe(wurzel, [&](const TBinBaum& k, int, TSeite) {
        alle.push_back(static_cast<const TWissensbaum*>(&k));
    });
    const auto passt = [&](const TWissensbaum* k) {
        return irgendwo ? k->GibInhalt().contains(text, Qt::CaseInsensitive)
                        : k->GibInhalt().startsWith(text, Qt::CaseInsensitive);
    };
    const auto start = std::find(alle.begin(), alle.end(), ab);
    const std::size_t nach = start == alle.end() ? 0 : std::size_t(start - alle.begin()) + 1;
    for (std::size_t i = 0; i < alle.size(); ++i) {
        const TWissensbaum* k = alle[(nach + i) % alle.size()];
        if (k != ab && passt(k))
            return k;
    }
    return ab && passt(ab) ? ab : nullptr;
}

} // namespace

TEST(Suchindex, FindsFromAStartInBothWaysAndAnyCase)
{
    const auto baum = Baue(QStringLiteral("Fliegt es(Amsel,Hat es Fell(Hund,Fisch))"));
    const TSuchindex index(baum.get());
    const TWissensbaum* fell = baum->Rechts();
    struct Fall
    {
        const char* wozu;
        QString text;
        const TWissensbaum* ab;
        bool irgendwo;
        const TWissensbaum* gefunden;
    };
    const Fall faelle[] = {
        {"the start of a text", "hu", nullptr, false, fell->Links()},
        {"not inside a text", "sel", nullptr, false, nullptr},
        {"inside a text", "SEL", nullptr, true, baum->Links()},
        {"after the start, then from the top", "f", fell, false, fell->Rechts()},
        {"wrapping round", "fl", fell->Rechts(), false, baum.get()},
        {"the start itself where nothing else fits", "hat", fell, false, fell},
        {"a character no text can hold", "Hund\u4e00", nullptr, true, nullptr},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wozu);
        EXPECT_EQ(index.Finde(fall.text, fall.ab, fall.irgendwo), fall.gefunden);
    }
}

// Random trees of texts with letters of both cases, letters that fold to others, bytes of no
// character and zero bytes, as files from elsewhere hold them; random searches from random
// nodes. The index answers as the plain way does.
TEST(Suchindex, AnswersAsAskingEveryNodeWould)
{
    std::mt19937 zufall(25);
    const QByteArray zeichen("aAbBäÄßsSµ\x8a\x9a\x9f\xff\x81\x01\x00 e", 19);
    const auto zufallsbytes = [&](int laenge) {
        QByteArray bytes;
        for (int i = 0; i < laenge; ++i)
            bytes += zeichen[int(zufall() % std::size_t(zeichen.size()))];
        return bytes;
    };
    for (int runde = 0; runde < 20; ++runde) {
        auto wurzel = std::make_unique<TWissensbaum>(TInhalt::AusBytes(zufallsbytes(3)));
        std::vector<TWissensbaum*> alle{wurzel.get()};
        for (int i = 0; i < 60; ++i) {
            TWissensbaum* k = alle[zufall() % alle.size()];
            auto neu = std::make_unique<TWissensbaum>(
                TInhalt::AusBytes(zufallsbytes(1 + int(zufall() % 6))));
            alle.push_back(neu.get());
            if (!k->Links())
                k->SetzeLinks(std::move(neu));
            else if (!k->Rechts())
                k->SetzeRechts(std::move(neu));
            else
                alle.pop_back();
        }
        const TSuchindex index(wurzel.get());
        for (int suche = 0; suche < 200; ++suche) {
            // Mostly a piece of a text, in any case; sometimes the end of one text and the start
            // of the next, joined by a zero byte as they lie side by side in the index;
            // sometimes anything.
            QString text = TInhalt::AusBytes(zufallsbytes(1 + int(zufall() % 3))).Text();
            const std::size_t art = zufall() % 4;
            if (art == 0) {
                std::vector<QString> folge;
                Durchlaufe(wurzel.get(),
                           [&](const TBinBaum& k, int, TSeite) { folge.push_back(k.GibInhalt()); });
                const std::size_t i = zufall() % (folge.size() - 1);
                text = folge[i].right(1) + QChar(u'\0') + folge[i + 1].left(1);
            } else if (art == 1) {
                const QString von = alle[zufall() % alle.size()]->GibInhalt();
                const int anfang = int(zufall() % std::size_t(von.size()));
                text = von.mid(anfang, 1 + int(zufall() % 3));
                text = zufall() % 2 ? text.toUpper() : text.toLower();
            }
            const TWissensbaum* ab = zufall() % 4 ? alle[zufall() % alle.size()] : nullptr;
            const bool irgendwo = zufall() % 2;
            SCOPED_TRACE(text.toStdString() + (irgendwo ? " anywhere" : " at the start"));
            ASSERT_EQ(index.Finde(text, ab, irgendwo), Gesucht(wurzel.get(), text, ab, irgendwo));
        }
    }
}
