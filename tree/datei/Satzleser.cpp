#include "Satzleser.h"

#include "Dateiname.h"
#include "Fehler.h"
#include "Systemaufrufe.h"
#include "Vorleser.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <system_error>
#include <utility>

namespace {

constexpr std::size_t PufferGroesse = 1 << 16;

int Oeffne(const QString& name)
{
    // Without waiting: a FIFO opened for reading would wait for a writer.
    const int deskriptor = Systemaufrufe().oeffne(BytesAusName(name).constData(),
                                                  O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
    if (deskriptor < 0)
        Wirf(errno);
    return deskriptor;
}

} // namespace

TSatzleser::TSatzleser(const QString& name) : FDeskriptor(Oeffne(name))
{
    // What fails here still gives back the descriptor: no destructor would.
    try {
        Beginne();
    } catch (...) {
        FVorleser.reset();
        Systemaufrufe().schliesse(FDeskriptor);
        throw;
    }
}

TSatzleser::~TSatzleser()
{
    // The reader stops before its descriptor closes.
    FVorleser.reset();
    if (FDeskriptor >= 0)
        Systemaufrufe().schliesse(FDeskriptor);
}

void TSatzleser::Beginne()
{
    FPuffer.resize(PufferGroesse);
    struct stat info
    {
    };
    if (Systemaufrufe().pruefe(FDeskriptor, &info) != 0)
        Wirf(errno);
    // Only a regular file holds a tree: a FIFO may never end, a device may never stop giving.
    if (!S_ISREG(info.st_mode))
        throw EInOutError(5);
    FRest = info.st_size;
    if (info.st_size >= Vorlesen().ab) {
        // Without a thread or the memory to spare the file is read here, as a small one is.
        try {
            FVorleser =
                std::make_unique<TVorleser>(FDeskriptor, info.st_size, Vorlesen().stueckSaetze);
        } catch (const std::system_error&) {
        } catch (const std::bad_alloc&) {
        }
    }
}

void TSatzleser::FuelleNach()
{
    if (FVorleser) {
        int fehler = 0;
        const QByteArrayView stueck = FVorleser->Naechstes(fehler);
        if (fehler != 0)
            Wirf(fehler);
        // Every piece read whole holds whole records: a part of one is left only where the
        // reading ended, at the end of the file or after a read that failed.
        if (FAnfang != FEnde || stueck.size() < SatzGroesse)
            throw EInOutError(100);
        FDaten = stueck.data();
        FAnfang = 0;
        FEnde = std::size_t(stueck.size());
        return;
    }
    std::copy(FPuffer.data() + FAnfang, FPuffer.data() + FEnde, FPuffer.data());
    FEnde -= FAnfang;
    FAnfang = 0;
    while (FEnde < SatzGroesse) {
        const auto platz = std::min<qint64>(qint64(FPuffer.size() - FEnde), FRest);
        if (platz == 0)
            throw EInOutError(100);
        const ssize_t gelesen = Wiederholt([&] {
            return Systemaufrufe().lies(FDeskriptor, FPuffer.data() + FEnde, std::size_t(platz));
        });
        if (gelesen < 0)
            Wirf(errno);
        // The file became shorter while it was read.
        if (gelesen == 0)
            throw EInOutError(100);
        FEnde += std::size_t(gelesen);
        FRest -= gelesen;
    }
    FDaten = FPuffer.data();
}

void TSatzleser::Schliesse()
{
    FVorleser.reset();
    if (Systemaufrufe().schliesse(std::exchange(FDeskriptor, -1)) != 0)
        throw EInOutError(1);
}
