#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// A general binary tree node. The tree drawing knows only this class, so it draws any tree built
// from it. Each node owns its two subtrees; the left one is the "ja" branch. A node knows the
// node it hangs below, so that the way to it is a walk up, as long as the node is deep.
class TBinBaum
{
public:
    TBinBaum() = default;
    // Releases the subtrees without recursion and without asking for memory.
    virtual ~TBinBaum();
    TBinBaum(const TBinBaum&) = delete;
    TBinBaum& operator=(const TBinBaum&) = delete;

    // True exactly for a null reference; needs no live object.
    static bool IstLeer(const TBinBaum* knoten) { return knoten == nullptr; }
    // A node with one subtree is not a leaf.
    bool IstBlatt() const { return IstLeer(FRechts.get()) && IstLeer(FLinks.get()); }

    TBinBaum* GibLinks() const { return FLinks.get(); }
    TBinBaum* GibRechts() const { return FRechts.get(); }
    // The node whose subtree this one is; null for a root.
    TBinBaum* GibEltern() const { return FEltern; }
    // Takes over the new subtree and releases the old one. A change counts at the root of the
    // tree, which a walk up finds: a deep tree is built from below, each node hung on one that
    // is still a root.
    void SetzeLinks(std::unique_ptr<TBinBaum> links) { Setze(FLinks, std::move(links)); }
    void SetzeRechts(std::unique_ptr<TBinBaum> rechts) { Setze(FRechts, std::move(rechts)); }
    // Hands the subtree over to the caller, as a root of its own, and leaves that side empty.
    std::unique_ptr<TBinBaum> NimmLinks() { return Nimm(FLinks); }
    std::unique_ptr<TBinBaum> NimmRechts() { return Nimm(FRechts); }

    // Abstract here. Called on a node that does not give it, which C++ allows only while a node
    // is being made or released, it is an error (std::logic_error) rather than the end of the
    // program.
    virtual QString GibInhalt() const = 0;

    // How often the tree has changed whose root this node is: whoever reads a tree in steps,
    // with other work between them, sees whether it changed meanwhile and must not go on. Each
    // tree counts its own changes, so freeing another tree changes nothing here. Asked of a node
    // below the root, it walks up first.
    std::uint32_t Aenderungen() const { return Wurzel().FAenderungen; }
    // The root of the tree this node hangs in.
    const TBinBaum& Wurzel() const;

protected:
    // A node made to hang below eltern, for a reader that hangs it there itself.
    explicit TBinBaum(TBinBaum* eltern) : FEltern(eltern) {}
    // A change the setters here do not see, of a node's text say: counted at the root.
    void ZaehleAenderung();
    // Where the subtrees hang, for a reader that builds a whole tree in one pass, each node made
    // with its parent, and counts one change for it.
    std::unique_ptr<TBinBaum>& LinksPlatz() { return FLinks; }
    std::unique_ptr<TBinBaum>& RechtsPlatz() { return FRechts; }

private:
    void Setze(std::unique_ptr<TBinBaum>& seite, std::unique_ptr<TBinBaum> neu);
    std::unique_ptr<TBinBaum> Nimm(std::unique_ptr<TBinBaum>& seite);

    std::unique_ptr<TBinBaum> FLinks;
    std::unique_ptr<TBinBaum> FRechts;
    TBinBaum* FEltern = nullptr;
    // At a root, its tree's changes; 32 bits fit beside the fields of a knowledge node without
    // making it larger, and a reader compares them for equality only.
    std::uint32_t FAenderungen = 0;
};

// The side of its parent a node hangs on; the root hangs on none.
enum class TSeite { Wurzel, Ja, Nein };

// The side of its parent that knoten hangs on.
inline TSeite SeiteVon(const TBinBaum& knoten)
{
    const TBinBaum* eltern = knoten.GibEltern();
    if (!eltern)
        return TSeite::Wurzel;
    return eltern->GibLinks() == &knoten ? TSeite::Ja : TSeite::Nein;
}

// The way from the root of a node's tree down to the node, both included, the node last. Nodes
// of a tree are all of one class, so the way is in the node's class.
template <class TKnoten> std::vector<const TKnoten*> Weg(const TKnoten& knoten)
{
    std::size_t tiefe = 0;
    for (const TBinBaum* k = knoten.GibEltern(); k; k = k->GibEltern())
        ++tiefe;
    std::vector<const TKnoten*> weg(tiefe + 1);
    const TBinBaum* k = &knoten;
    for (std::size_t i = tiefe + 1; i-- > 0; k = k->GibEltern())
        weg[i] = static_cast<const TKnoten*>(k);
    return weg;
}

// A walk over the nodes of a tree, or of a subtree, in preorder: the "ja" side before the "nein"
// side. It goes down and up along the nodes themselves, so it keeps no stack, asks for no memory
// and can stop after any node and go on later, as long as the tree stays as it is.
class TDurchlauf
{
public:
    explicit TDurchlauf(const TBinBaum* wurzel) : FWurzel(wurzel), FKnoten(wurzel) {}

    bool Fertig() const { return !FKnoten; }
    const TBinBaum& Knoten() const { return *FKnoten; }
    // The level below the node the walk began at, which is on level 0.
    int Ebene() const { return FEbene; }
    // The side the node hangs on; the node the walk began at counts as a root.
    TSeite Seite() const { return FKnoten == FWurzel ? TSeite::Wurzel : SeiteVon(*FKnoten); }

    void Weiter()
    {
        if (const TBinBaum* ja = FKnoten->GibLinks()) {
            FKnoten = ja;
            ++FEbene;
            return;
        }
        if (const TBinBaum* nein = FKnoten->GibRechts()) {
            FKnoten = nein;
            ++FEbene;
            return;
        }
        // Up to the nearest node whose "nein" side is still to come.
        for (const TBinBaum* k = FKnoten; k != FWurzel; --FEbene) {
            const TBinBaum* oben = k->GibEltern();
            if (k == oben->GibLinks() && oben->GibRechts()) {
                FKnoten = oben->GibRechts();
                return;
            }
            k = oben;
        }
        FKnoten = nullptr;
    }

private:
    const TBinBaum* FWurzel;
    const TBinBaum* FKnoten;
    int FEbene = 0;
};

// Visits every node of a tree in preorder, the "ja" side before the "nein" side, as
// besuch(const TBinBaum& knoten, int ebene, TSeite seite); a besuch that returns a bool ends the
// walk with false. A tree of any depth is walked without overflowing the call stack.
template <class Besuch> void Durchlaufe(const TBinBaum* wurzel, Besuch&& besuch)
{
    for (TDurchlauf lauf(wurzel); !lauf.Fertig(); lauf.Weiter()) {
        if constexpr (std::is_same_v<decltype(besuch(lauf.Knoten(), 0, TSeite::Wurzel)), bool>) {
            if (!besuch(lauf.Knoten(), lauf.Ebene(), lauf.Seite()))
                return;
        } else {
            besuch(lauf.Knoten(), lauf.Ebene(), lauf.Seite());
        }
    }
}
