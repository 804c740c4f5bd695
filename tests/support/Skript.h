#pragma once

#include "Aenderung.h"
#include "Ratedialog.h"
#include "Wissensbaum.h"

#include <QStringList>

#include <deque>
#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

// Plays the user: an answer or a step back for each question, then the two fields (or Escape) for
// each learning wait. When the script runs out, the program counts as ending. It follows the way of
// the game, too.
class TSkript : public TRatedialog, public TSpielbeobachter
{
public:
    // What the user does at a question: answers, or goes back a step.
    enum class TZug { Ja, Nein, Zurueck };

    TSkript(std::initializer_list<bool> antworten,
            std::initializer_list<std::pair<QString, QString>> eingaben = {})
        : TSkript(std::deque<bool>(antworten))
    {
        FEingaben.assign(eingaben);
    }
    TSkript(std::initializer_list<TZug> zuege,
            std::initializer_list<std::pair<QString, QString>> eingaben = {})
        : FZuege(zuege), FEingaben(eingaben)
    {}
    explicit TSkript(const std::deque<bool>& antworten)
    {
        for (const bool ja : antworten)
            FZuege.push_back(ja ? TZug::Ja : TZug::Nein);
    }
    explicit TSkript(std::deque<TZug> zuege) : FZuege(std::move(zuege)) {}

    // Two more fields for a learning wait.
    void Lerne(const QString& tier, const QString& frage) { FEingaben.emplace_back(tier, frage); }

    void SetzeFrage(const QString& frage) override
    {
        FFrage = frage;
        fragen.append(frage);
    }
    QString GibFrage() const override { return FFrage; }
    bool JaGewaehlt() const override { return FJa; }
    void Protokolliere(const QString& zeile) override { protokoll.append(zeile); }
    void Melde(const QString& text) override { meldungen.append(text); }
    void Warne(const QString& text, TFeld feld) override
    {
        warnungen.append(text);
        felder.push_back(feld);
    }
    void ZeigeLernen(bool frageFeld) override { mitFrage = frageFeld; }
    QString GibTier() const override { return FTier; }
    QString GibNeueFrage() const override { return FNeueFrage; }
    bool FrageWieZuletzt() const override { return frageWieZuletzt; }
    TSchritt WarteAufEingabe() override
    {
        if (FEingaben.empty())
            return TSchritt::Ende;
        const auto eingabe = FEingaben.front();
        FEingaben.pop_front();
        if (eingabe.first == Escape)
            return TSchritt::Zurueck;
        std::tie(FTier, FNeueFrage) = eingabe;
        return TSchritt::Weiter;
    }
    void ZeigeRaten() override { ++zurueckZumRaten; }
    void Fragt(const std::vector<const TWissensbaum*>& weg) override
    {
        // Each node of the way hangs below the one before; a long way is noted by its last node
        // only, so that a walk a million levels deep stays linear.
        const std::size_t n = weg.size();
        wegLaenge = n;
        if (n > 1 && weg[n - 1] != weg[n - 2]->Links() && weg[n - 1] != weg[n - 2]->Rechts())
            wege.append(QStringLiteral("(kein Weg)"));
        else if (n > 20)
            wege.append(QStringLiteral("…>") + weg.back()->GibInhalt());
        else {
            QStringList texte;
            for (const TWissensbaum* knoten : weg)
                texte.append(knoten->GibInhalt());
            wege.append(texte.join(u'>'));
        }
    }
    TSchritt WarteAufAntwort() override
    {
        if (FZuege.empty())
            return TSchritt::Ende;
        const TZug zug = FZuege.front();
        FZuege.pop_front();
        if (zug == TZug::Zurueck)
            return TSchritt::Zurueck;
        FJa = zug == TZug::Ja;
        return TSchritt::Weiter;
    }
    void NimmProtokollZurueck() override { protokoll.removeLast(); }
    void WaehleAntwort(bool ja) override
    {
        FJa = ja;
        gewaehlt.push_back(ja);
    }

    QStringList fragen, protokoll, meldungen, warnungen;
    // The way to each node asked, its texts joined by ">".
    QStringList wege;
    // The answers selected by each step back.
    std::vector<bool> gewaehlt;
    // How many nodes the way to the last node asked had.
    std::size_t wegLaenge = 0;
    // The field each warning was about.
    std::vector<TFeld> felder;
    bool mitFrage = true;
    // How often learning went back to the guess.
    int zurueckZumRaten = 0;
    // What FrageWieZuletzt says.
    bool frageWieZuletzt = false;
    // In place of the two fields: Escape, a step back from learning.
    static inline const QString Escape = QStringLiteral("<Escape>");

private:
    std::deque<TZug> FZuege;
    std::deque<std::pair<QString, QString>> FEingaben;
    QString FFrage, FTier, FNeueFrage;
    bool FJa = false;
};

// One game on a tree, as the program plays it: the game asks through the script, and what it
// learned is taught to the tree as the change the knowledge would run.
inline void Spiele(TWissensbaum& baum, TSkript& skript)
{
    if (const std::optional<TLektion> lektion = baum.Raten(skript, &skript))
        Lernen(*lektion)->Tue(nullptr);
}
