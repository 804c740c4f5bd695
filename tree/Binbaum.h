#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

// A general binary tree node. The tree drawing knows only this class, so it draws any tree built
// from it. Each node owns its two subtrees; the left one is the "ja" branch.
class TBinBaum
{
public:
    TBinBaum() = default;
    virtual ~TBinBaum();
    TBinBaum(const TBinBaum&) = delete;
    TBinBaum& operator=(const TBinBaum&) = delete;

    // True exactly for a null reference; needs no live object.
    static bool IstLeer(const TBinBaum* knoten) { return knoten == nullptr; }
    // A node with one subtree is not a leaf.
    bool IstBlatt() const { return IstLeer(FRechts.get()) && IstLeer(FLinks.get()); }

    TBinBaum* GibLinks() const { return FLinks.get(); }
    TBinBaum* GibRechts() const { return FRechts.get(); }
    // Takes over the new subtree and releases the old one.
    void SetzeLinks(std::unique_ptr<TBinBaum> links)
    {
        Geaendert();
        FLinks = std::move(links);
    }
    void SetzeRechts(std::unique_ptr<TBinBaum> rechts)
    {
        Geaendert();
        FRechts = std::move(rechts);
    }
    // Hands the subtree over to the caller and leaves that side empty.
    std::unique_ptr<TBinBaum> NimmLinks()
    {
        Geaendert();
        return std::move(FLinks);
    }
    std::unique_ptr<TBinBaum> NimmRechts()
    {
        Geaendert();
        return std::move(FRechts);
    }

    virtual QString GibInhalt() const = 0;

    // How often any tree has changed: whoever reads a tree in steps, with other work between
    // them, sees whether it changed meanwhile and must not go on. Trees change on one thread only.
    static std::uint64_t Aenderungen() { return FAenderungen; }

protected:
    // A change the setters here do not see, of a node's text say.
    static void Geaendert() { ++FAenderungen; }
    // Where the subtrees hang, for a reader that builds a whole tree in one pass: it says
    // Geaendert() once instead of once per node.
    std::unique_ptr<TBinBaum>& LinksPlatz() { return FLinks; }
    std::unique_ptr<TBinBaum>& RechtsPlatz() { return FRechts; }

private:
    static inline std::uint64_t FAenderungen = 0;

    std::unique_ptr<TBinBaum> FLinks;
    std::unique_ptr<TBinBaum> FRechts;
};

// The side of its parent a node hangs on; the root hangs on none.
enum class TSeite { Wurzel, Ja, Nein };

// Visits every node of a tree in preorder, the "ja" side before the "nein" side, as
// besuch(const TBinBaum& knoten, int ebene, TSeite seite); a besuch that returns a bool ends the
// walk with false. The one walk over a tree's nodes: it keeps a stack of its own, so a tree of
// any depth is walked without overflowing the call stack.
template <class Besuch> void Durchlaufe(const TBinBaum* wurzel, Besuch&& besuch)
{
    struct TOffen
    {
        const TBinBaum* knoten;
        int ebene;
        TSeite seite;
    };
    std::vector<TOffen> offen;
    if (wurzel)
        offen.push_back({wurzel, 0, TSeite::Wurzel});
    while (!offen.empty()) {
        const TOffen o = offen.back();
        offen.pop_back();
        if constexpr (std::is_same_v<decltype(besuch(*o.knoten, o.ebene, o.seite)), bool>) {
            if (!besuch(*o.knoten, o.ebene, o.seite))
                return;
        } else {
            besuch(*o.knoten, o.ebene, o.seite);
        }
        if (const TBinBaum* nein = o.knoten->GibRechts())
            offen.push_back({nein, o.ebene + 1, TSeite::Nein});
        if (const TBinBaum* ja = o.knoten->GibLinks())
            offen.push_back({ja, o.ebene + 1, TSeite::Ja});
    }
}
