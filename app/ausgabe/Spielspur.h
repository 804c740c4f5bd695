#pragma once

#include <cstddef>
#include <memory>

class TBaumbild;
class TWissensbaum;
struct TSchnappschuss;

// The way of a running game in the tidy picture: marked a step at a time as the game goes down
// or back, so that each question costs the same however deep it is; marked whole only where the
// picture is new. The picture must show a snapshot of the tree the game walks.
class TSpielspur
{
public:
    explicit TSpielspur(TBaumbild& bild) : FBild(bild) {}

    // The game asks knoten, at the end of a way of laenge nodes from the root.
    void Fragt(const TWissensbaum& knoten, std::size_t laenge)
    {
        FGefragt = &knoten;
        FLaenge = laenge;
    }
    // The game is over, or its tree is gone: no way, and nothing to mark.
    void Vergiss();
    bool Laeuft() const { return FGefragt != nullptr; }

    // Marks the way to the node asked and brings it into view.
    void Markiere();
    // The picture shows no way: it shows other knowledge, or none yet.
    void Loesche();

private:
    // The way from the root, mapped onto the snapshot as far as it reaches.
    void MarkiereGanz();

    TBaumbild& FBild;
    const TWissensbaum* FGefragt = nullptr;
    std::size_t FLaenge = 0;
    // Where the way marked ends, and on which snapshot.
    const TWissensbaum* FMarkiert = nullptr;
    std::size_t FMarkiertLaenge = 0;
    std::shared_ptr<const TSchnappschuss> FImBild;
};
