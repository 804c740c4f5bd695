#include "Anordnung.h"

#include <algorithm>
#include <limits>

namespace {

// The layout works on a binary tree in which every inner node has two children: a missing
// answer becomes a node of no width that only holds its place.
struct TPlatz
{
    int links = -1, rechts = -1;
    double breite = 0;
    int ebene = 0;
    double prelim = 0, mod = 0;
    int faden = -1; // thread to the next node on the contour
};

} // namespace

TAnordnung OrdneAn(const TSchnappschuss& baum, const std::function<double(int)>& breite,
                   double abstand, double ebenenhoehe)
{
    TAnordnung anordnung;
    OrdneAn(baum, breite, abstand, ebenenhoehe, anordnung, {});
    return anordnung;
}

bool OrdneAn(const TSchnappschuss& baum, const std::function<double(int)>& breite, double abstand,
             double ebenenhoehe, TAnordnung& anordnung, const std::function<bool(double)>& weiter)
{
    anordnung = {};
    const int echte = int(baum.knoten.size());
    if (echte == 0)
        return true;
    // Asked every so many steps of the two walks, each half of the work.
    long long schritte = 0;
    const auto schritt = [&] {
        return !weiter || ++schritte % 65536 != 0 || weiter(double(schritte) / (4.0 * echte));
    };

    std::vector<TPlatz> p(echte);
    for (int i = 0; i < echte; ++i) {
        const auto& k = baum.knoten[i];
        p[i].links = k.links;
        p[i].rechts = k.rechts;
        p[i].breite = breite(i);
        p[i].ebene = k.ebene;
    }
    for (int i = 0; i < echte; ++i) {
        if ((p[i].links < 0) == (p[i].rechts < 0))
            continue;
        TPlatz leer;
        leer.ebene = p[i].ebene + 1;
        p.push_back(leer);
        (p[i].links < 0 ? p[i].links : p[i].rechts) = int(p.size()) - 1;
    }

    const auto blatt = [&](int v) { return p[v].links < 0; };
    const auto naechstLinks = [&](int v) { return blatt(v) ? p[v].faden : p[v].links; };
    const auto naechstRechts = [&](int v) { return blatt(v) ? p[v].faden : p[v].rechts; };
    const auto trennung = [&](int a, int b) {
        // A place holder needs no gap of its own beside a text, only half of one.
        const bool leer = (a >= echte) || (b >= echte);
        return (p[a].breite + p[b].breite) / 2 + (leer ? abstand / 2 : abstand);
    };

    std::vector<int> eltern(p.size(), -1);
    for (int v = 0; v < int(p.size()); ++v)
        if (!blatt(v))
            eltern[p[v].links] = eltern[p[v].rechts] = v;
    const auto geschwister = [&](int v) {
        const int e = eltern[v];
        return e >= 0 && p[e].rechts == v ? p[e].links : -1;
    };

    // Pushes the subtree of a right child v out until no level overlaps its left sibling's
    // subtree, following both contours and leaving threads where one subtree ends first.
    const auto teile = [&](int v, int w) {
        int vip = v, vop = v, vim = w, vom = w;
        double sip = p[vip].mod, sop = p[vop].mod, sim = p[vim].mod, som = p[vom].mod;
        while (naechstRechts(vim) >= 0 && naechstLinks(vip) >= 0) {
            vim = naechstRechts(vim);
            vip = naechstLinks(vip);
            vom = naechstLinks(vom);
            vop = naechstRechts(vop);
            const double schub = (p[vim].prelim + sim) - (p[vip].prelim + sip) + trennung(vim, vip);
            if (schub > 0) {
                p[v].prelim += schub;
                p[v].mod += schub;
                sip += schub;
                sop += schub;
            }
            sim += p[vim].mod;
            sip += p[vip].mod;
            som += p[vom].mod;
            sop += p[vop].mod;
        }
        if (naechstRechts(vim) >= 0 && naechstRechts(vop) < 0) {
            p[vop].faden = naechstRechts(vim);
            p[vop].mod += sim - sop;
        }
        if (naechstLinks(vip) >= 0 && naechstLinks(vom) < 0) {
            p[vom].faden = naechstLinks(vip);
            p[vom].mod += sip - som;
        }
    };

    // First walk: children before parents, "ja" before "nein".
    std::vector<std::pair<int, bool>> offen{{0, false}};
    while (!offen.empty()) {
        if (!schritt())
            return false;
        const auto [v, kinderFertig] = offen.back();
        offen.pop_back();
        if (!kinderFertig && !blatt(v)) {
            offen.emplace_back(v, true);
            offen.emplace_back(p[v].rechts, false);
            offen.emplace_back(p[v].links, false);
            continue;
        }
        const int w = geschwister(v);
        const double mitte = blatt(v) ? 0 : (p[p[v].links].prelim + p[p[v].rechts].prelim) / 2;
        if (w >= 0) {
            p[v].prelim = p[w].prelim + trennung(w, v);
            p[v].mod = p[v].prelim - mitte;
            teile(v, w);
        } else {
            p[v].prelim = mitte;
        }
    }

    // Second walk: parents before children, every offset summed up.
    anordnung.x.assign(echte, 0);
    anordnung.y.assign(echte, 0);
    double links = std::numeric_limits<double>::max();
    double rechts = std::numeric_limits<double>::lowest();
    int tiefste = 0;
    std::vector<std::pair<int, double>> spaeter{{0, 0.0}};
    while (!spaeter.empty()) {
        if (!schritt())
            return false;
        const auto [v, m] = spaeter.back();
        spaeter.pop_back();
        if (v < echte) {
            const double x = p[v].prelim + m;
            anordnung.x[v] = x;
            anordnung.y[v] = p[v].ebene * ebenenhoehe;
            links = std::min(links, x - p[v].breite / 2);
            rechts = std::max(rechts, x + p[v].breite / 2);
            tiefste = std::max(tiefste, p[v].ebene);
        }
        if (!blatt(v)) {
            spaeter.emplace_back(p[v].rechts, m + p[v].mod);
            spaeter.emplace_back(p[v].links, m + p[v].mod);
        }
    }
    for (double& x : anordnung.x)
        x -= links;
    anordnung.breite = rechts - links;
    anordnung.hoehe = (tiefste + 1) * ebenenhoehe;
    return true;
}
