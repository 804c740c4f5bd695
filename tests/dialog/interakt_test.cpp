#include "interakt.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

class Schrittsperre : public ::testing::Test
{
protected:
    void SetUp() override { InteraktInit(); }
    void TearDown() override { InteraktInit(); }

    // Clicks "Weiter" a little later and notes that it did: a wait that returns before the
    // click has not waited for it.
    void KlickeSpaeter(int ms)
    {
        QTimer::singleShot(ms, [this] {
            spaeterGeklickt = true;
            SetzeWeiter();
        });
    }
    bool spaeterGeklickt = false;
};

} // namespace

TEST_F(Schrittsperre, ClickReleasesTheWait)
{
    KlickeSpaeter(20);
    // A safety net: a wait that the click does not release ends here instead of hanging.
    QTimer notbremse;
    notbremse.setSingleShot(true);
    QObject::connect(&notbremse, &QTimer::timeout, [] { SetzeEnde(); });
    notbremse.start(5'000);
    WarteAufWeiter();
    EXPECT_TRUE(spaeterGeklickt) << "the wait returned before the click";
    EXPECT_FALSE(IstProgrammEnde()) << "the click did not release the wait";
}

TEST_F(Schrittsperre, AfterTheEndEveryWaitReturnsAndTheEndStays)
{
    SetzeEnde();
    bool bearbeitet = false;
    QTimer::singleShot(0, [&] { bearbeitet = true; });
    WarteAufWeiter();
    EXPECT_TRUE(bearbeitet) << "pending events are handled once before the flags are tested";
    WarteAufWeiter();
    EXPECT_TRUE(IstProgrammEnde());
}

TEST_F(Schrittsperre, TwoClicksInOnePassReleaseOnlyOneWait)
{
    QTimer::singleShot(0, [] { SetzeWeiter(); });
    QTimer::singleShot(0, [] { SetzeWeiter(); });
    WarteAufWeiter();

    KlickeSpaeter(50);
    WarteAufWeiter();
    EXPECT_TRUE(spaeterGeklickt) << "the second wait returned without a click of its own";
}

TEST_F(Schrittsperre, ClickWhileNobodyWaitsIsTakenByTheNextWait)
{
    SetzeWeiter();
    WarteAufWeiter();
    // That click is used up: the next wait waits for one of its own.
    KlickeSpaeter(20);
    WarteAufWeiter();
    EXPECT_TRUE(spaeterGeklickt);
}

TEST_F(Schrittsperre, InitAfterTheEndMakesTheNextWaitBlockAgain)
{
    SetzeEnde();
    InteraktInit();
    KlickeSpaeter(20);
    WarteAufWeiter();
    EXPECT_TRUE(spaeterGeklickt);
    EXPECT_FALSE(IstProgrammEnde());
}

TEST_F(Schrittsperre, EndDuringAWaitReturnsWithoutAClick)
{
    QTimer::singleShot(20, [] { SetzeEnde(); });
    WarteAufWeiter();
    EXPECT_TRUE(IstProgrammEnde());
    // The click flag was not set; a fresh start must still wait for one.
    InteraktInit();
    KlickeSpaeter(20);
    WarteAufWeiter();
    EXPECT_TRUE(spaeterGeklickt);
}
