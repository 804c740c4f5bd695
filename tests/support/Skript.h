#pragma once

#include "Ratedialog.h"
#include "Wissensbaum.h"

#include <QStringList>

#include <deque>
#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

// Plays the user: an answer for each question, then the two fields for each learning wait.
// When the script runs out, the program counts as ending.
class TSkript : public TRatedialog
{
public:
    TSkript(std::initializer_list<bool> antworten,
            std::initializer_list<std::pair<QString, QString>> eingaben = {})
        : FAntworten(antworten), FEingaben(eingaben)
    {}

    explicit TSkript(std::deque<bool> antworten) : FAntworten(std::move(antworten)) {}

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
    void ZeigeLernen(bool frageFeld) override
    {
        FLernen = true;
        mitFrage = frageFeld;
    }
    void Gelernt(TWissensbaum& knoten, TSeite seite, bool) override
    {
        gelernt.append((seite == TSeite::Ja ? knoten.Links() : knoten.Rechts())->GibInhalt());
    }
    QString GibTier() const override { return FTier; }
    QString GibNeueFrage() const override { return FNeueFrage; }
    bool WarteAufWeiter() override
    {
        if (FLernen) {
            if (FEingaben.empty())
                return false;
            std::tie(FTier, FNeueFrage) = FEingaben.front();
            FEingaben.pop_front();
            return true;
        }
        if (FAntworten.empty())
            return false;
        FJa = FAntworten.front();
        FAntworten.pop_front();
        return true;
    }

    QStringList fragen, protokoll, meldungen, warnungen, gelernt;
    // The field each warning was about.
    std::vector<TFeld> felder;
    bool mitFrage = true;

private:
    std::deque<bool> FAntworten;
    std::deque<std::pair<QString, QString>> FEingaben;
    QString FFrage, FTier, FNeueFrage;
    bool FJa = false;
    bool FLernen = false;
};
