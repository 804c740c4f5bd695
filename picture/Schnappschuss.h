#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <vector>

class TWissensbaum;

// A copy of a tree's shape and texts, taken once, so that a picture of it stays as it was
// while the tree goes on learning. Nodes in preorder; the root is node 0. Compact and quick to
// take, since it is taken on the thread of the windows: the texts as the knowledge holds them,
// in Windows-1252, one after the other. Only read once taken, so workers may share it.
struct TSchnappschuss
{
    struct TKnoten
    {
        int links = -1; // index of the "ja" child, or -1
        int rechts = -1;
        int ebene = 0;
        int eltern = -1; // -1 for the root
    };
    std::vector<TKnoten> knoten;

    static TSchnappschuss Von(const TWissensbaum* baum);
    // Appends a node with this text after the others, for a snapshot made by hand; characters
    // that Windows-1252 lacks become "?". Its index.
    int Neu(const QString& text, TKnoten knoten);

    // A node's text as a picture shows it: a control character, which a file from elsewhere may
    // hold, as its visible symbol.
    QString Text(int i) const;
    // The character a picture shows for one byte of a text.
    static QChar Zeichen(unsigned char byte);
    // The bytes of a node's text, as the knowledge holds them.
    QByteArrayView Bytes(int i) const
    {
        return {FTexte.data() + FAnfang[std::size_t(i)],
                qsizetype(FAnfang[std::size_t(i) + 1] - FAnfang[std::size_t(i)])};
    }
    // The number of levels; 0 for no nodes.
    int Ebenen() const;

private:
    friend class TAufnahme;
    std::vector<char> FTexte;
    std::vector<std::uint64_t> FAnfang{0}; // where each node's text begins, and the end
};

// Takes a snapshot step by step, a number of nodes at a time, so that the thread of the windows
// can take one of a tree of millions of nodes and stay live between the steps: the nodes and
// their texts are counted first, then copied into arrays of their size, so that no step moves
// what earlier ones copied. The tree may change between the steps: the taking sees it (a tree
// counts its changes at its root), ends, and touches the tree no more. The root must stay until
// the taking ends.
class TAufnahme
{
public:
    explicit TAufnahme(const TWissensbaum* wurzel);

    // Counts or copies up to so many nodes more. False once the tree has changed since the
    // taking began.
    bool Schritt(std::size_t knoten);
    bool Fertig() const { return FGezaehlt && FOffen.empty(); }
    // How much is done, 0 to 1, once the nodes are counted; until then 0.
    double Anteil() const;
    // The snapshot, once complete.
    TSchnappschuss Nimm() { return std::move(FBild); }

private:
    struct TOffen
    {
        const TWissensbaum* knoten;
        int eltern;
        int ebene;
        bool ja;
    };
    void Zaehle(std::size_t& knoten);
    void Kopiere(std::size_t& knoten);

    const TWissensbaum* FWurzel;
    TSchnappschuss FBild;
    std::vector<TOffen> FOffen;
    bool FGezaehlt = false;
    std::size_t FAnzahl = 0, FBytes = 0;
    std::uint32_t FStand;
};
