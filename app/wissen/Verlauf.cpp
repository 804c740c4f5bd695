#include "Verlauf.h"

#include "Aenderung.h"

#include <new>
#include <stdexcept>
#include <string>
#include <utility>

// Passes each step of a change on to the view. Where the view cannot follow (memory that runs
// out in a model's signals, say), the change still goes on to its end: a tree changed half way
// would lose what the change had taken out of it. The view hears nothing more of it and is shown
// anew afterwards.
class TVerlauf::TTreuerBeobachter : public TAenderungsbeobachter
{
public:
    explicit TTreuerBeobachter(TAenderungsbeobachter* ziel) : FZiel(ziel) {}

    bool Gescheitert() const { return FGescheitert; }

    void NimmtSeite(const TBinBaum& knoten, TSeite seite) override
    {
        Melde([&] { FZiel->NimmtSeite(knoten, seite); });
    }
    void SeiteGenommen() override
    {
        Melde([&] { FZiel->SeiteGenommen(); });
    }
    void FuelltSeite(const TBinBaum& knoten, TSeite seite, const TBinBaum& teilbaum) override
    {
        Melde([&] { FZiel->FuelltSeite(knoten, seite, teilbaum); });
    }
    void SeiteGefuellt() override
    {
        Melde([&] { FZiel->SeiteGefuellt(); });
    }
    void TextGeaendert(const TBinBaum& knoten) override
    {
        Melde([&] { FZiel->TextGeaendert(knoten); });
    }
    void TauschtSeiten(const TBinBaum& frage) override
    {
        Melde([&] { FZiel->TauschtSeiten(frage); });
    }
    void SeitenGetauscht() override
    {
        Melde([&] { FZiel->SeitenGetauscht(); });
    }

private:
    template <class Meldung> void Melde(Meldung meldung) noexcept
    {
        if (!FZiel || FGescheitert)
            return;
        try {
            meldung();
        } catch (...) {
            FGescheitert = true;
        }
    }

    TAenderungsbeobachter* FZiel;
    bool FGescheitert = false;
};

// One step of the history: a change of the tree, done and undone as the history goes. Nothing
// unwinds through the stack: a step that fails leaves the history, and says why.
class TVerlauf::TSchritt : public QUndoCommand
{
public:
    TSchritt(std::unique_ptr<TAenderung> aenderung, TVerlauf& verlauf)
        : QUndoCommand(aenderung->Name()), FAenderung(std::move(aenderung)), FVerlauf(verlauf)
    {}

    // The change done the first time, before the step enters the history: what it throws has
    // changed nothing.
    void Tue()
    {
        Folge([this](TAenderungsbeobachter* b) { FAenderung->Tue(b); });
    }

    void redo() override
    {
        if (!std::exchange(FErstesMal, false) &&
            !Aendere([this](TAenderungsbeobachter* b) { FAenderung->Tue(b); }))
            return;
        Berichte(FAenderung->NachDemTun());
    }
    void undo() override
    {
        if (Aendere([this](TAenderungsbeobachter* b) { FAenderung->Zurueck(b); }))
            Berichte(FAenderung->NachDemZurueck());
    }

private:
    // Runs the change with the view following; a view that could not is shown anew.
    template <class Aenderung> void Folge(Aenderung aenderung)
    {
        TTreuerBeobachter beobachter(FVerlauf.FBeobachter);
        aenderung(&beobachter);
        if (beobachter.Gescheitert())
            FVerlauf.ZeigeNeu();
    }
    template <class Aenderung> bool Aendere(Aenderung aenderung)
    {
        try {
            Folge(aenderung);
            return true;
        } catch (...) {
            FVerlauf.Scheitere(std::current_exception(), true);
            setObsolete(true);
            return false;
        }
    }
    // What follows a change that was made: the step stays in the history.
    void Berichte(const TWissensbaum* zeigen)
    {
        try {
            FVerlauf.FNachDemSchritt(zeigen);
        } catch (...) {
            FVerlauf.Scheitere(std::current_exception(), false);
        }
    }

    std::unique_ptr<TAenderung> FAenderung;
    TVerlauf& FVerlauf;
    bool FErstesMal = true;
};

TVerlauf::TVerlauf(std::function<void(const TWissensbaum*)> nachDemSchritt,
                   std::function<void()> neuZeigen)
    : FNachDemSchritt(std::move(nachDemSchritt)), FNeuZeigen(std::move(neuZeigen))
{}

TVerlauf::~TVerlauf()
{
    // The steps hold parts of the tree and report to the views: they go first.
    FStapel.clear();
}

void TVerlauf::Fuehreaus(std::unique_ptr<TAenderung> aenderung)
{
    auto schritt = std::make_unique<TSchritt>(std::move(aenderung), *this);
    Beginne();
    // Done before it enters the history, so that a change that fails is not kept and the steps
    // to redo stay: what it throws has changed nothing.
    schritt->Tue();
    // From here on the change is made, and stays made whatever fails.
    // The stack deletes only a step that merges or is obsolete, which no step here ever is: it
    // either holds the step after push, or the step is still ours.
    TSchritt* const roh = schritt.get();
    try {
        FStapel.push(roh);
    } catch (...) {
        // Without the step the history cannot go back past this change: it begins anew.
        Scheitere(std::current_exception(), !Haelt(*roh));
    }
    // The history owns what it holds.
    if (Haelt(*roh))
        static_cast<void>(schritt.release());
    Ende();
}

void TVerlauf::Rueckgaengig()
{
    ImVerlauf([this] { FStapel.undo(); });
}

void TVerlauf::Wiederhole()
{
    ImVerlauf([this] { FStapel.redo(); });
}

template <class Aufruf> void TVerlauf::ImVerlauf(Aufruf aufruf)
{
    Beginne();
    aufruf();
    Ende();
}

void TVerlauf::Beginne() noexcept
{
    FSchrittfehler = nullptr;
    FSchrittGescheitert = false;
}

void TVerlauf::Scheitere(std::exception_ptr fehler, bool gescheitert) noexcept
{
    if (!FSchrittfehler)
        FSchrittfehler = std::move(fehler);
    FSchrittGescheitert = FSchrittGescheitert || gescheitert;
}

void TVerlauf::ZeigeNeu() noexcept
{
    try {
        FNeuZeigen();
    } catch (...) {
        // The change is made all the same; the caller hears why the views may lag behind.
        Scheitere(std::current_exception(), false);
    }
}

bool TVerlauf::Haelt(const QUndoCommand& schritt) const noexcept
{
    return FStapel.count() > 0 && FStapel.command(FStapel.count() - 1) == &schritt;
}

void TVerlauf::Ende()
{
    const std::exception_ptr fehler = std::exchange(FSchrittfehler, nullptr);
    if (!fehler)
        return;
    if (!std::exchange(FSchrittGescheitert, false))
        std::rethrow_exception(fehler);
    // The step that failed has left the history with the nodes it held, which other steps may
    // name: the history begins anew from the tree as it is, which no file may hold yet.
    FStapel.clear();
    FStapel.resetClean();
    try {
        std::rethrow_exception(fehler);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& grund) {
        throw std::runtime_error(std::string(grund.what()) +
                                 " Rückgängig und Wiederholen beginnen von hier an neu.");
    }
}
