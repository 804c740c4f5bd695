#pragma once

#include "Systemaufrufe.h"

#include <atomic>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

// The system calls of Systemaufrufe(), by name, for a test to choose the ones it disturbs.
enum class TAufruf {
    Oeffne,
    NeueDatei,
    Pruefe,
    Lies,
    Schreibe,
    Reserviere,
    Kuerze,
    Sync,
    Schliesse,
    Benenne,
    OeffneIn,
    OrdnerIn,
    LoescheIn,
    BenenneIn,
    Kopiere,
};

// A test's hand in the system calls that files go through: at the n-th of the chosen calls,
// counted together, the call fails with a chosen error, or the process is killed, or something
// else happens first (a file cut short, say). Every call is given back as it was when this goes
// out of scope, also the ones a test replaced by hand meanwhile. Two at once must choose
// different calls; the calls may come from any thread.
class TEingriff
{
public:
    // What happens at the chosen call.
    struct TFolge
    {
        int fehler = 0;               // the call fails with this errno; with 0 it is made
        bool fortan = false;          // every one after it fails too
        std::function<void()> vorher; // runs before
    };
    // The call fails with errno fehler.
    static TFolge Fehler(int fehler) { return {fehler, false, {}}; }
    // The call and every one after it fail with errno fehler.
    static TFolge FehlerFortan(int fehler) { return {fehler, true, {}}; }
    // The process ends with SIGKILL before the call, as a kill from outside would end it.
    static TFolge Tod();
    // tat runs, then the call is made.
    static TFolge Vorher(std::function<void()> tat) { return {0, false, std::move(tat)}; }

    // Only gives the calls back at the end.
    TEingriff();
    // folge at the bei-th of the calls named; with bei 0 they are only counted.
    TEingriff(std::initializer_list<TAufruf> aufrufe, long bei, TFolge folge);
    TEingriff(TAufruf aufruf, long bei, TFolge folge) : TEingriff({aufruf}, bei, std::move(folge))
    {}
    TEingriff(const TEingriff&) = delete;
    TEingriff& operator=(const TEingriff&) = delete;
    ~TEingriff();

    // How many of the calls named were made, the one disturbed and those after it included.
    long Aufrufe() const { return FRegel.aufrufe; }

    // The rule that the calls named go through; public for them alone.
    struct TRegel
    {
        std::atomic<long> aufrufe = 0;
        long bei = 0;
        TFolge folge;
        // Counts a call; true where it is to fail, with errno set.
        bool Greift();
    };

private:
    TSystemaufrufe FVorher;
    std::vector<TAufruf> FAufrufe;
    TRegel FRegel;
};
