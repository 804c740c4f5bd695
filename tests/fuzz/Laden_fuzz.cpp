#include "Satzdatei.h"
#include "Wissensbaum.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A folder in memory where there is one: every save ends with fsync.
QString Ordner()
{
    static const QString ordner = [] {
        const QString basis = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                                        : QDir::tempPath();
        const QString pfad = basis + QStringLiteral("/faunadrom-fuzz-%1").arg(getpid());
        QDir().mkpath(pfad);
        return pfad;
    }();
    return ordner;
}

// The input is read from memory through the file layer's system calls: no file to write and
// read back for every run.
constexpr int SpeicherDeskriptor = 1'000'000;
QByteArrayView Eingabe;
qsizetype Gelesen = 0;

int OeffneSpeicher(const char* pfad, int flags, mode_t rechte)
{
    if (std::strcmp(pfad, "<speicher>") != 0)
        return ::open(pfad, flags, rechte);
    Gelesen = 0;
    return SpeicherDeskriptor;
}
ssize_t LiesSpeicher(int deskriptor, void* puffer, size_t laenge)
{
    if (deskriptor != SpeicherDeskriptor)
        return ::read(deskriptor, puffer, laenge);
    const auto n = std::min<qsizetype>(qsizetype(laenge), Eingabe.size() - Gelesen);
    std::memcpy(puffer, Eingabe.data() + Gelesen, size_t(n));
    Gelesen += n;
    return n;
}
// The input is a regular file of its own size.
int PruefeSpeicher(int deskriptor, struct stat* info)
{
    if (deskriptor != SpeicherDeskriptor)
        return ::fstat(deskriptor, info);
    *info = {};
    info->st_mode = S_IFREG | 0644;
    info->st_size = off_t(Eingabe.size());
    return 0;
}
int SchliesseSpeicher(int deskriptor)
{
    return deskriptor == SpeicherDeskriptor ? 0 : ::close(deskriptor);
}

bool Gleich(const TWissensbaum* a, const TWissensbaum* b)
{
    std::vector<std::pair<const TWissensbaum*, const TWissensbaum*>> offen{{a, b}};
    while (!offen.empty()) {
        const auto [x, y] = offen.back();
        offen.pop_back();
        if (!x || !y) {
            if (x != y)
                return false;
            continue;
        }
        if (!(x->Inhalt() == y->Inhalt()))
            return false;
        offen.push_back({x->Links(), y->Links()});
        offen.push_back({x->Rechts(), y->Rechts()});
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    static const bool umgeleitet = [] {
        Systemaufrufe().oeffne = OeffneSpeicher;
        Systemaufrufe().pruefe = PruefeSpeicher;
        Systemaufrufe().lies = LiesSpeicher;
        Systemaufrufe().schliesse = SchliesseSpeicher;
        return true;
    }();
    (void)umgeleitet;
    Eingabe = QByteArrayView(reinterpret_cast<const char*>(daten), qsizetype(groesse));
    const QString ausgabe = Ordner() + QStringLiteral("/ausgabe.dat");

    TWissensbaum baum(QStringLiteral("Amsel"));
    try {
        baum.Laden(QStringLiteral("<speicher>"));
    } catch (const EInOutError& fehler) {
        if (fehler.Nummer() != 100)
            std::abort();
        if (!baum.IstBlatt() || baum.GibInhalt() != QStringLiteral("Amsel"))
            std::abort(); // a failed load must change nothing
        return 0;
    }
    baum.Speichern(ausgabe);
    TWissensbaum wieder;
    wieder.Laden(ausgabe);
    if (!Gleich(&baum, &wieder))
        std::abort();
    return 0;
}
