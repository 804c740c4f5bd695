#pragma once

#include <QUndoStack>

#include <exception>
#include <functional>
#include <memory>

class TAenderung;
class TAenderungsbeobachter;
class TWissensbaum;

// The history of the knowledge: every change of the tree is one of its steps, done, undone and
// done again in the order of the history. A change that fails has changed nothing: it leaves
// the history, and the caller hears why. A view that cannot follow a change does not stop it:
// the change is made whole, and the views are shown anew afterwards.
class TVerlauf
{
public:
    // nachDemSchritt hears of each step done or undone, with the node to show; neuZeigen, that
    // the views could not follow a step and must show the tree anew.
    TVerlauf(std::function<void(const TWissensbaum* zeigen)> nachDemSchritt,
             std::function<void()> neuZeigen);
    ~TVerlauf();
    TVerlauf(const TVerlauf&) = delete;
    TVerlauf& operator=(const TVerlauf&) = delete;

    // The view that follows every change step by step, so that it can say which rows change;
    // null for none.
    void SetzeBeobachter(TAenderungsbeobachter* beobachter) { FBeobachter = beobachter; }

    // Does the change and makes it the newest step. One that finds the tree otherwise than it
    // expects throws std::logic_error, with the tree and the history as they were. A change once
    // made stays made and in the history when what follows fails, showing the views anew say;
    // the error is thrown afterwards. Where the history itself cannot take the step, it begins
    // anew from the tree as it is.
    void Fuehreaus(std::unique_ptr<TAenderung> aenderung);
    void Rueckgaengig();
    void Wiederhole();
    // Forgets every step, before the tree the steps name goes.
    void Leere() { FStapel.clear(); }
    void SetzeSauber() { FStapel.setClean(); }

    const QUndoStack& Stapel() const { return FStapel; }

private:
    class TSchritt;
    class TTreuerBeobachter;

    // Runs the stack's undo or redo, and passes on what went wrong in its step.
    template <class Aufruf> void ImVerlauf(Aufruf aufruf);
    // A step begins with nothing gone wrong; what goes wrong in it is kept, the first error
    // first, and whether the step left the history for it.
    void Beginne() noexcept;
    void Scheitere(std::exception_ptr fehler, bool gescheitert) noexcept;
    // Shows the tree anew in the views that could not follow a step.
    void ZeigeNeu() noexcept;
    // Whether the step is the newest in the history.
    bool Haelt(const QUndoCommand& schritt) const noexcept;
    // Throws what went wrong in the step; after a step that left the history, the history
    // begins anew.
    void Ende();

    QUndoStack FStapel;
    TAenderungsbeobachter* FBeobachter = nullptr;
    std::function<void(const TWissensbaum*)> FNachDemSchritt;
    std::function<void()> FNeuZeigen;
    // What went wrong in the step under way, and whether it left the history for it.
    std::exception_ptr FSchrittfehler;
    bool FSchrittGescheitert = false;
};
