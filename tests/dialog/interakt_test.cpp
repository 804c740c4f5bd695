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
