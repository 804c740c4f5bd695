#include "Anordnung.h"
#include "Baumtext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

constexpr double Abstand = 10;
constexpr double Zeile = 30;

// Every character 7 wide, as a plain fixed font would be.
double Breite(const TSchnappschuss& bild, int i)
{
    return 7.0 * double(bild.Bytes(i).size());
}

void PruefeOrdentlich(const QString& text)
{
    SCOPED_TRACE(text.toStdString());
    const auto baum = Baue(text);
    const TSchnappschuss bild = TSchnappschuss::Von(baum.get());
    const TAnordnung a = OrdneAn(
        bild, [&](int i) { return Breite(bild, i); }, Abstand, Zeile);
    ASSERT_EQ(a.x.size(), bild.knoten.size());
    constexpr double Genau = 1e-6;

    std::map<int, std::vector<int>> ebenen;
    for (int i = 0; i < int(bild.knoten.size()); ++i) {
        const auto& k = bild.knoten[i];
        ebenen[k.ebene].push_back(i);
        EXPECT_EQ(a.y[i], k.ebene * Zeile);
        // Inside the picture.
        EXPECT_GE(a.x[i] - Breite(bild, i) / 2, -Genau);
        EXPECT_LE(a.x[i] + Breite(bild, i) / 2, a.breite + Genau);
        // Each question centred over its two answers, "ja" left, "nein" right.
        if (k.links >= 0 && k.rechts >= 0) {
            EXPECT_NEAR(a.x[i], (a.x[k.links] + a.x[k.rechts]) / 2, Genau)
                << bild.Text(i).toStdString();
        }
        if (k.links >= 0) {
            EXPECT_LT(a.x[k.links], a.x[i] + Genau);
            EXPECT_GT(a.y[k.links], a.y[i]);
        }
        if (k.rechts >= 0) {
            EXPECT_GT(a.x[k.rechts], a.x[i] - Genau);
            EXPECT_GT(a.y[k.rechts], a.y[i]);
        }
        if ((k.links >= 0) != (k.rechts >= 0)) {
            EXPECT_NE(a.x[std::max(k.links, k.rechts)], a.x[i]) << "one answer under its question";
        }
    }
    // No two texts of a level overlap, and they keep their distance.
    for (auto& [ebene, knoten] : ebenen) {
        std::sort(knoten.begin(), knoten.end(), [&](int p, int q) { return a.x[p] < a.x[q]; });
        for (size_t j = 1; j < knoten.size(); ++j) {
            const int p = knoten[j - 1], q = knoten[j];
            EXPECT_GE(a.x[q] - Breite(bild, q) / 2 - (a.x[p] + Breite(bild, p) / 2),
                      Abstand - Genau)
                << bild.Text(p).toStdString() << " | " << bild.Text(q).toStdString();
        }
    }
}

} // namespace

TEST(Anordnung, NoTextsOverlapAndEachQuestionIsCentredOverItsAnswers)
{
    const QString lang = QStringLiteral("Ist es größer als ein Elefant und lebt es im Wasser");
    const QString faelle[] = {
        QStringLiteral("Amsel"),
        QStringLiteral("Bellt es(Hund,Amsel)"),
        // Chains on either side, and nodes with one answer only.
        QStringLiteral("A(B(C(D(E,F),G),H),I)"),
        QStringLiteral("A(I,B(H,C(G,D(F,E))))"),
        QStringLiteral("Q(,B)"),
        QStringLiteral("Q(A(B(C,),),)"),
        QStringLiteral("Q(,R(,S(,T)))"),
        // A full tree of four levels.
        QStringLiteral("A(B(C(D,E),F(G,H)),I(J(K,L),M(N,O)))"),
        // Long texts deep down beside short ones higher up.
        QStringLiteral("Q(R(%1,S(%1,x)),T(U(%1,%1),y))").arg(lang),
        QStringLiteral("Fliegt es(Hat es Federn(Goldfisch für 5 €,Fledermaus),Schwimmt es(Wal,"
                       "Hat es Fell(Hund,Wurm)))"),
        // A subtree whose inner contour is deeper than its neighbour's outer one.
        QStringLiteral("R(A(,B(,C(,D(,E)))),F(G(H(I(J,),),),))"),
    };
    for (const QString& fall : faelle)
        PruefeOrdentlich(fall);
}

TEST(Anordnung, SubtreesSitAsCloseAsTheirTextsAllow)
{
    // Equal widths: the leaves of a full tree stand exactly one distance apart.
    const auto baum = Baue(QStringLiteral("A(B(C,D),E(F,G))"));
    const TSchnappschuss bild = TSchnappschuss::Von(baum.get());
    const TAnordnung a = OrdneAn(
        bild, [](int) { return 20.0; }, Abstand, Zeile);
    std::vector<double> blaetter;
    for (int i = 0; i < int(bild.knoten.size()); ++i)
        if (bild.knoten[i].ebene == 2)
            blaetter.push_back(a.x[i]);
    ASSERT_EQ(blaetter.size(), 4u);
    std::sort(blaetter.begin(), blaetter.end());
    for (size_t j = 1; j < blaetter.size(); ++j)
        EXPECT_DOUBLE_EQ(blaetter[j] - blaetter[j - 1], 20 + Abstand);
    EXPECT_DOUBLE_EQ(a.breite, 4 * 20 + 3 * Abstand);
    EXPECT_DOUBLE_EQ(a.hoehe, 3 * Zeile);
}

TEST(Anordnung, AMillionLevelsLayOutWithoutRecursion)
{
    // A chain down the "nein" side, each question with a leaf on its "ja" side.
    constexpr int Ebenen = 1'000'000;
    TSchnappschuss bild;
    bild.knoten.reserve(2 * Ebenen);
    for (int e = 0; e < Ebenen; ++e) {
        const int frage = bild.Neu(QStringLiteral("Q"), {-1, -1, e, e > 0 ? 2 * (e - 1) : -1});
        if (e + 1 < Ebenen) {
            bild.knoten[frage].links = bild.Neu(QStringLiteral("A"), {-1, -1, e + 1, frage});
            bild.knoten[frage].rechts = frage + 2;
        }
    }
    const TAnordnung a = OrdneAn(
        bild, [](int) { return 7.0; }, Abstand, Zeile);
    EXPECT_EQ(a.hoehe, Ebenen * Zeile);
    EXPECT_GT(a.x[0], a.x[bild.knoten[0].links]);
}
