#include "interakt.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

class Schrittsperre : public ::testing::Test
{
protected:
    // Clicks "Weiter" a little later and notes that it did: a wait that returns before the
    // click has not waited for it.
    void KlickeSpaeter(int ms)
    {
        QTimer::singleShot(ms, [this] {
            spaeterGeklickt = true;
            tor.SetzeWeiter();
        });
    }
    TInterakt tor;
    bool spaeterGeklickt = false;
};

} // namespace

TEST_F(Schrittsperre, ClickReleasesTheWait)
{
    KlickeSpaeter(20);
    // A safety net: a wait that the click does not release ends here instead of hanging.
    QTimer notbremse;
    notbremse.setSingleShot(true);
    QObject::connect(&notbremse, &QTimer::timeout, [this] { tor.SetzeEnde(); });
    notbremse.start(5'000);
    tor.WarteAufWeiter();
    EXPECT_TRUE(spaeterGeklickt) << "the wait returned before the click";
    EXPECT_FALSE(tor.IstProgrammEnde()) << "the click did not release the wait";
}

TEST_F(Schrittsperre, AfterTheEndEveryWaitReturnsAndTheEndStays)
{
    tor.SetzeEnde();
    bool bearbeitet = false;
    QTimer::singleShot(0, [&] { bearbeitet = true; });
    tor.WarteAufWeiter();
    EXPECT_TRUE(bearbeitet) << "pending events are handled once before the flags are tested";
    tor.WarteAufWeiter();
    EXPECT_TRUE(tor.IstProgrammEnde());
}

TEST_F(Schrittsperre, TwoClicksInOnePassReleaseOnlyOneWait)
{
    QTimer::singleShot(0, [this] { tor.SetzeWeiter(); });
    QTimer::singleShot(0, [this] { tor.SetzeWeiter(); });
    tor.WarteAufWeiter();

    KlickeSpaeter(50);
    tor.WarteAufWeiter();
    EXPECT_TRUE(spaeterGeklickt) << "the second wait returned without a click of its own";
}

TEST_F(Schrittsperre, ClickWhileNobodyWaitsIsTakenByTheNextWait)
{
    tor.SetzeWeiter();
    tor.WarteAufWeiter();
    // That click is used up: the next wait waits for one of its own.
    KlickeSpaeter(20);
    tor.WarteAufWeiter();
    EXPECT_TRUE(spaeterGeklickt);
}

TEST_F(Schrittsperre, InitAfterTheEndMakesTheNextWaitBlockAgain)
{
    tor.SetzeEnde();
    tor.InteraktInit();
    KlickeSpaeter(20);
    tor.WarteAufWeiter();
    EXPECT_TRUE(spaeterGeklickt);
    EXPECT_FALSE(tor.IstProgrammEnde());
}

TEST_F(Schrittsperre, EndDuringAWaitReturnsWithoutAClick)
{
    QTimer::singleShot(20, [this] { tor.SetzeEnde(); });
    tor.WarteAufWeiter();
    EXPECT_TRUE(tor.IstProgrammEnde());
    // The click flag was not set; a fresh start must still wait for one.
    tor.InteraktInit();
    KlickeSpaeter(20);
    tor.WarteAufWeiter();
    EXPECT_TRUE(spaeterGeklickt);
}

TEST_F(Schrittsperre, AStepBackReleasesAWaitForAStepOnly)
{
    using S = TInterakt::TSchritt;
    QTimer::singleShot(20, [this] { tor.SetzeZurueck(); });
    EXPECT_EQ(tor.WarteAufSchritt(), S::Zurueck);

    // The wait for "Weiter" alone goes on past a step back and drops it.
    QTimer::singleShot(0, [this] { tor.SetzeZurueck(); });
    KlickeSpaeter(50);
    tor.WarteAufWeiter();
    EXPECT_TRUE(spaeterGeklickt);
    spaeterGeklickt = false;
    KlickeSpaeter(20);
    EXPECT_EQ(tor.WarteAufSchritt(), S::Weiter);
    EXPECT_TRUE(spaeterGeklickt) << "a dropped step back released a later wait";
}

// Of a click and a step back handled in one pass, the first is taken and the other is gone, as
// the second of two clicks is.
TEST_F(Schrittsperre, OfAClickAndAStepBackInOnePassTheFirstCounts)
{
    using S = TInterakt::TSchritt;
    struct Fall
    {
        const char* wozu;
        bool zurueckZuerst;
        S erwartet;
    };
    for (const Fall& fall :
         {Fall{"click first", false, S::Weiter}, Fall{"step back first", true, S::Zurueck}}) {
        SCOPED_TRACE(fall.wozu);
        QTimer::singleShot(0, [&] { fall.zurueckZuerst ? tor.SetzeZurueck() : tor.SetzeWeiter(); });
        QTimer::singleShot(0, [&] { fall.zurueckZuerst ? tor.SetzeWeiter() : tor.SetzeZurueck(); });
        EXPECT_EQ(tor.WarteAufSchritt(), fall.erwartet);
        spaeterGeklickt = false;
        KlickeSpaeter(30);
        EXPECT_EQ(tor.WarteAufSchritt(), S::Weiter);
        EXPECT_TRUE(spaeterGeklickt) << "the later of the two released a second wait";
    }
}

TEST_F(Schrittsperre, InitDropsAStepBackAskedForBefore)
{
    tor.SetzeZurueck();
    tor.InteraktInit();
    KlickeSpaeter(20);
    EXPECT_EQ(tor.WarteAufSchritt(), TInterakt::TSchritt::Weiter);
    EXPECT_TRUE(spaeterGeklickt);
}
