#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

// How long the windows were held at any one time, while the event loop runs: a timer that should
// tick every 5 ms finds the longest gap between its ticks, and the work of the thread of the
// windows in it, without the time others had the processor.
class TTaktmesser
{
public:
    TTaktmesser()
    {
        FTicker.setInterval(5);
        QObject::connect(&FTicker, &QTimer::timeout, [this] {
            FLaengster = std::max(FLaengster, FTakt.restart());
            const double jetzt = Rechenzeit();
            FLaengsteArbeit = std::max(FLaengsteArbeit, jetzt - FArbeit);
            FArbeit = jetzt;
        });
        FTakt.start();
        FArbeit = Rechenzeit();
        FTicker.start();
    }

    // Adds the longest gap so far, the last one included, as LaengsterTaktMs and
    // LaengsteArbeitMs.
    void Melde(benchmark::State& state) const
    {
        state.counters["LaengsterTaktMs"] = double(std::max(FLaengster, FTakt.elapsed()));
        state.counters["LaengsteArbeitMs"] = std::max(FLaengsteArbeit, Rechenzeit() - FArbeit);
    }

private:
    // The time the calling thread has worked, in milliseconds.
    static double Rechenzeit()
    {
        timespec zeit{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &zeit);
        return double(zeit.tv_sec) * 1e3 + double(zeit.tv_nsec) / 1e6;
    }

    QTimer FTicker;
    QElapsedTimer FTakt;
    qint64 FLaengster = 0;
    double FArbeit = 0;
    double FLaengsteArbeit = 0;
};
