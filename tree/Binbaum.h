#pragma once

#include <QString>

#include <memory>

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
    void SetzeLinks(std::unique_ptr<TBinBaum> links) { FLinks = std::move(links); }
    void SetzeRechts(std::unique_ptr<TBinBaum> rechts) { FRechts = std::move(rechts); }
    // Hands the subtree over to the caller and leaves that side empty.
    std::unique_ptr<TBinBaum> NimmLinks() { return std::move(FLinks); }
    std::unique_ptr<TBinBaum> NimmRechts() { return std::move(FRechts); }

    virtual QString GibInhalt() const = 0;

private:
    std::unique_ptr<TBinBaum> FLinks;
    std::unique_ptr<TBinBaum> FRechts;
};
