#include "Vermerk.h"

#include "Dateiname.h"
#include "Deskriptor.h"
#include "Fehler.h"
#include "Systemaufrufe.h"

#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QByteArray Anfang = ".unterbrochen-";

} // namespace

TVermerk TVermerk::Setze(const TOrdner& ordner, const QString& datei, const QString& fassung)
{
    static constexpr char Zeichen[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    TOrdner eigener = ordner.Kopie();
    for (int versuch = 0; versuch < 100; ++versuch) {
        QByteArray name = Anfang;
        for (int i = 0; i < 6; ++i)
            name += Zeichen[QRandomGenerator::system()->bounded(int(sizeof Zeichen - 1))];
        TDeskriptor deskriptor(
            Systemaufrufe().oeffneIn(eigener.Deskriptor(), name.constData(),
                                     O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (deskriptor < 0 && errno == EEXIST)
            continue;
        if (deskriptor < 0)
            Wirf(errno);
        TVermerk vermerk(std::move(eigener), name, deskriptor.Nimm());
        // Held from the start: a note that no one holds is one a killed save left.
        if (Wiederholt([&] { return ::flock(vermerk.FDeskriptor, LOCK_EX); }) != 0)
            Wirf(errno);
        const QByteArray pfad = BytesAusName(datei) + '\n' + BytesAusName(fassung);
        if (!SchreibeGanz(vermerk.FDeskriptor, pfad.constData(), std::size_t(pfad.size())) ||
            Systemaufrufe().sync(vermerk.FDeskriptor) != 0)
            Wirf(errno);
        return vermerk;
    }
    Wirf(EEXIST);
}

TVermerk::TVermerk(TVermerk&& anderer) noexcept
    : FOrdner(std::move(anderer.FOrdner)), FName(std::move(anderer.FName)),
      FDeskriptor(std::exchange(anderer.FDeskriptor, -1))
{}

TVermerk::~TVermerk()
{
    if (FDeskriptor < 0)
        return;
    // Deleted while still held, so that no one takes it for a killed save's meanwhile.
    Systemaufrufe().loescheIn(FOrdner.Deskriptor(), FName.constData());
    ::close(FDeskriptor);
}

std::vector<TVermerk::TOffen> TVermerk::Offene(const TOrdner& ordner)
{
    std::vector<TOffen> offen;
    for (const TOrdner::TEintrag& eintrag : ordner.Eintraege()) {
        if (!eintrag.name.startsWith(Anfang) || !S_ISREG(eintrag.info.st_mode) ||
            eintrag.info.st_uid != ::geteuid())
            continue;
        const TDeskriptor vermerk(Systemaufrufe().oeffneIn(
            ordner.Deskriptor(), eintrag.name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC, 0));
        // A save under way holds its note; one that has just ended deleted it before letting go.
        struct stat info
        {
        };
        if (vermerk < 0 || ::flock(vermerk, LOCK_SH | LOCK_NB) != 0 ||
            ::fstat(vermerk, &info) != 0 || info.st_nlink == 0)
            continue;
        QByteArray pfad(4096, '\0');
        int fehler = 0;
        pfad.truncate(qsizetype(LiesGanz(vermerk, pfad.data(), std::size_t(pfad.size()), fehler)));
        // One that was being made when its save was killed is not whole; a minute later it
        // goes.
        const qsizetype zeile = pfad.indexOf('\n');
        if (zeile > 0)
            offen.push_back(
                {NameAusBytes(pfad.left(zeile)), NameAusBytes(pfad.mid(zeile + 1)), eintrag.name});
        else if (TOrdner::AelterAls(eintrag.info, 60))
            ordner.Loesche(eintrag.name);
    }
    return offen;
}

void TVermerk::Erledige(const TOrdner& ordner, const TOffen& vermerk)
{
    ordner.Loesche(vermerk.name);
}
