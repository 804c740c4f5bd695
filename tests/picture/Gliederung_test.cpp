/*
 * Checks that the outline model shows a tree's nodes as the right rows and keeps Qt's rules for
 * item models. Each case turns a text into a snapshot, puts a TGliederung on it and attaches Qt's
 * model tester, whose warnings TModellpruefung collects through the global message handler. The
 * rows are then read and compared, and the collected warnings must be none.
 */
#include "Baumtext.h"
#include "Gliederung.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace {

// What Qt's model tester finds wrong, as failures of the test.
class TModellpruefung
{
public:
    // The handler is global to the process, so the previous one is kept and put back by the
    // destructor; copying is forbidden because a copy would put it back twice.
    TModellpruefung() { FVorher = qInstallMessageHandler(&Nimm); }
    ~TModellpruefung() { qInstallMessageHandler(FVorher); }
    TModellpruefung(const TModellpruefung&) = delete;
    TModellpruefung& operator=(const TModellpruefung&) = delete;

    // Hands over the findings and leaves the list empty, so one case's warnings don't count
    // against the next.
    static QStringList Befunde() { return std::exchange(FBefunde, {}); }

private:
    static void Nimm(QtMsgType art, const QMessageLogContext&, const QString& text)
    {
        if (art != QtDebugMsg && art != QtInfoMsg)
            FBefunde.append(text);
    }
    // Static because Qt takes a plain function as handler, which has no object to write to.
    static inline QStringList FBefunde;
    QtMessageHandler FVorher;
};

std::shared_ptr<const TSchnappschuss> Schnappschuss(const QString& text)
{
    const auto baum = Baue(text);
    return std::make_shared<const TSchnappschuss>(TSchnappschuss::Von(baum.get()));
}

// The rows below an index, as their texts, depth first.
QStringList Zeilen(const QAbstractItemModel& modell, const QModelIndex& oben = {}, int tiefe = 0)
{
    QStringList zeilen;
    for (int zeile = 0; zeile < modell.rowCount(oben); ++zeile) {
        const QModelIndex index = modell.index(zeile, 0, oben);
        zeilen.append(QString(tiefe * 2, u' ') + index.data().toString());
        zeilen.append(Zeilen(modell, index, tiefe + 1));
    }
    return zeilen;
}

} // namespace

TEST(Gliederung, IsAProperModelOfTheTree)
{
    struct Fall
    {
        QString baum;
        QStringList zeilen;
    };
    const Fall faelle[] = {
        {QStringLiteral("Amsel"), {"Amsel"}},
        {QStringLiteral("Bellt es(Hund,Amsel)"), {"Bellt es?", "  ja: Hund", "  nein: Amsel"}},
        {QStringLiteral("Q(A,B(C,D))"),
         {"Q?", "  ja: A", "  nein: B?", "    ja: C", "    nein: D"}},
        // A side that a foreign file lacks is left out; the other keeps its word.
        {QStringLiteral("Q(,B(C,D))"), {"Q?", "  nein: B?", "    ja: C", "    nein: D"}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.baum.toStdString());
        // Must come before the tester, which already checks the model while being constructed.
        TModellpruefung pruefung;
        TGliederung gliederung(Schnappschuss(fall.baum));
        QAbstractItemModelTester tester(&gliederung,
                                        QAbstractItemModelTester::FailureReportingMode::Warning);
        EXPECT_EQ(Zeilen(gliederung), fall.zeilen);
        EXPECT_EQ(TModellpruefung::Befunde(), QStringList{});
    }
}
