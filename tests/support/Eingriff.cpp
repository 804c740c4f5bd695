/*
 * Puts a counting rule in front of chosen entries of the system call table. The constructor
 * registers its rule in Regeln and swaps each chosen entry for Umgeleitet, which asks the rule
 * first and then fails with -1 or goes on through Weiter. The destructor puts the whole table back
 * as it was found, so overlapping instances must end in reverse order of their construction.
 */
#include "Eingriff.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

// Counts the enumerators, so Kopiere must stay the last of TAufruf.
constexpr std::size_t AnzahlAufrufe = std::size_t(TAufruf::Kopiere) + 1;
static_assert(sizeof(TSystemaufrufe) == AnzahlAufrufe * sizeof(void (*)()),
              "every system call has a name here");

// The rule in charge of each call, and where each call taken over goes on to.
std::array<std::atomic<TEingriff::TRegel*>, AnzahlAufrufe> Regeln{};
TSystemaufrufe Weiter{};

template <TAufruf A, auto Feld, class R, class... Argumente> R Umgeleitet(Argumente... argumente)
{
    TEingriff::TRegel* regel = Regeln[std::size_t(A)];
    if (regel && regel->Greift())
        return R(-1);
    return (Weiter.*Feld)(argumente...);
}

template <TAufruf A, auto Feld, class R, class... Argumente>
void Uebernimm(R (*TSystemaufrufe::*)(Argumente...))
{
    // Saved before the entry is replaced; the other way round, Weiter would point at Umgeleitet,
    // which would then call itself without end.
    Weiter.*Feld = Systemaufrufe().*Feld;
    Systemaufrufe().*Feld = &Umgeleitet<A, Feld, R, Argumente...>;
}

template <TAufruf A, auto Feld> void Uebernimm()
{
    // Feld is passed as a value too, so that R and Argumente are deduced from its type.
    Uebernimm<A, Feld>(Feld);
}

// Takes over each call, in the order of TAufruf.
constexpr std::array<void (*)(), AnzahlAufrufe> Uebernahmen{
    &Uebernimm<TAufruf::Oeffne, &TSystemaufrufe::oeffne>,
    &Uebernimm<TAufruf::NeueDatei, &TSystemaufrufe::neueDatei>,
    &Uebernimm<TAufruf::Pruefe, &TSystemaufrufe::pruefe>,
    &Uebernimm<TAufruf::Lies, &TSystemaufrufe::lies>,
    &Uebernimm<TAufruf::Schreibe, &TSystemaufrufe::schreibe>,
    &Uebernimm<TAufruf::Reserviere, &TSystemaufrufe::reserviere>,
    &Uebernimm<TAufruf::Kuerze, &TSystemaufrufe::kuerze>,
    &Uebernimm<TAufruf::Sync, &TSystemaufrufe::sync>,
    &Uebernimm<TAufruf::Schliesse, &TSystemaufrufe::schliesse>,
    &Uebernimm<TAufruf::Benenne, &TSystemaufrufe::benenne>,
    &Uebernimm<TAufruf::OeffneIn, &TSystemaufrufe::oeffneIn>,
    &Uebernimm<TAufruf::OrdnerIn, &TSystemaufrufe::ordnerIn>,
    &Uebernimm<TAufruf::LoescheIn, &TSystemaufrufe::loescheIn>,
    &Uebernimm<TAufruf::BenenneIn, &TSystemaufrufe::benenneIn>,
    &Uebernimm<TAufruf::Kopiere, &TSystemaufrufe::kopiere>,
};

} // namespace

TEingriff::TFolge TEingriff::Tod()
{
    return {0, false, [] { ::raise(SIGKILL); }};
}

bool TEingriff::TRegel::Greift()
{
    const long nummer = ++aufrufe;
    // With bei 3, calls 1 and 2 pass, call 3 is hit, and call 4 passes unless fortan is set; with
    // fortan, vorher runs again at each later call.
    if (bei == 0 || nummer < bei || (nummer > bei && !folge.fortan))
        return false;
    if (folge.vorher)
        folge.vorher();
    if (folge.fehler == 0)
        return false;
    // Set after vorher has run, as that may change errno itself.
    errno = folge.fehler;
    return true;
}

TEingriff::TEingriff() : FVorher(Systemaufrufe()) {}

TEingriff::TEingriff(std::initializer_list<TAufruf> aufrufe, long bei, TFolge folge)
    : FVorher(Systemaufrufe()), FAufrufe(aufrufe)
{
    FRegel.bei = bei;
    FRegel.folge = std::move(folge);
    for (const TAufruf aufruf : FAufrufe) {
        const auto nummer = std::size_t(aufruf);
        // A second rule would count the calls the first one passes on, and pass them to itself.
        if (Regeln[nummer]) {
            std::fputs("TEingriff: two rules for one system call\n", stderr);
            std::abort();
        }
        Regeln[nummer] = &FRegel;
        Uebernahmen[nummer]();
    }
}

TEingriff::~TEingriff()
{
    Systemaufrufe() = FVorher;
    for (const TAufruf aufruf : FAufrufe)
        Regeln[std::size_t(aufruf)] = nullptr;
}
