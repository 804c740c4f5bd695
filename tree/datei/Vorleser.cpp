#include "Vorleser.h"

#include "Satz.h"
#include "Systemaufrufe.h"

#include <algorithm>
#include <cerrno>
#include <chrono>

TVorlesen& Vorlesen()
{
    static TVorlesen vorlesen;
    return vorlesen;
}

template <class Bedingung>
void TVorleser::Warte(std::unique_lock<std::mutex>& sperre, Bedingung bedingung)
{
    // The wait for the next piece or a free place is short while both threads run: it passes
    // without sleeping. A thread put to sleep and woken often lands on its waker's processor,
    // and the two then take turns instead of working side by side. A long wait, for a slow
    // disk, sleeps.
    const auto bis = std::chrono::steady_clock::now() + KurzesWarten;
    while (!bedingung() && std::chrono::steady_clock::now() < bis) {
        sperre.unlock();
        std::this_thread::yield();
        sperre.lock();
    }
    FSignal.wait(sperre, bedingung);
}

TVorleser::TVorleser(int deskriptor, qint64 laenge, std::size_t stueckSaetze)
    : FDeskriptor(deskriptor), FRest(laenge)
{
    for (auto& stueck : FStueck)
        stueck.resize(stueckSaetze * SatzGroesse);
    FFaden = std::thread([this] { Lies(); });
}

TVorleser::~TVorleser()
{
    {
        const std::lock_guard sperre(FSperre);
        FHalt = true;
    }
    FSignal.notify_all();
    FFaden.join();
}

QByteArrayView TVorleser::Naechstes(int& fehler)
{
    std::unique_lock sperre(FSperre);
    Warte(sperre, [this] { return FGelesen > FGenommen || FAmEnde; });
    fehler = 0;
    if (FGelesen == FGenommen) {
        fehler = FFehler;
        return {};
    }
    const std::size_t platz = FGenommen++ % Stuecke;
    const QByteArrayView stueck(FStueck[platz].data(), qsizetype(FLaenge[platz]));
    sperre.unlock();
    // The piece given out before is done with: its place can be read into again.
    FSignal.notify_all();
    return stueck;
}

void TVorleser::Lies()
{
    for (std::size_t nummer = 0;; ++nummer) {
        {
            // A place is free when the one who takes the pieces has gone past it: the piece
            // given out last is still being read from.
            std::unique_lock sperre(FSperre);
            Warte(sperre, [&] { return FHalt || nummer < FGenommen + Stuecke - 1; });
            if (FHalt)
                return;
        }
        std::vector<char>& stueck = FStueck[nummer % Stuecke];
        const std::size_t soll = std::size_t(std::min<qint64>(qint64(stueck.size()), FRest));
        // Short where an error stopped it or the file became shorter while it was read.
        int fehler = 0;
        const std::size_t gelesen = LiesGanz(FDeskriptor, stueck.data(), soll, fehler);
        FRest -= qint64(gelesen);
        const bool ende = gelesen < soll || FRest == 0;
        {
            const std::lock_guard sperre(FSperre);
            FLaenge[nummer % Stuecke] = gelesen;
            if (gelesen > 0)
                ++FGelesen;
            FFehler = fehler;
            FAmEnde = ende;
        }
        FSignal.notify_all();
        if (ende)
            return;
    }
}
