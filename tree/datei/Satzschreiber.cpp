#include "Satzschreiber.h"

#include "Dateiname.h"
#include "Deskriptor.h"
#include "Systemaufrufe.h"
#include "Teildatei.h"
#include "Zielart.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t PufferGroesse = 1 << 16;

mode_t NeueDateiRechte()
{
    const mode_t maske = ::umask(0);
    ::umask(maske);
    return 0666 & ~maske;
}

// Whether this process may do what modus asks, decided as the system decides it for the
// process's own user and groups (root may write a read-only file).
bool Darf(const QByteArray& pfad, int modus)
{
    return ::faccessat(AT_FDCWD, pfad.constData(), modus, AT_EACCESS) == 0;
}

// Whether the process is a member of the group, as its effective or a supplementary group.
bool InGruppe(gid_t gruppe)
{
    if (gruppe == ::getegid())
        return true;
    const int anzahl = ::getgroups(0, nullptr);
    if (anzahl <= 0)
        return false;
    std::vector<gid_t> gruppen(std::size_t(anzahl), 0);
    const int gelesen = ::getgroups(anzahl, gruppen.data());
    return gelesen > 0 && std::find(gruppen.begin(), gruppen.begin() + gelesen, gruppe) !=
                              gruppen.begin() + gelesen;
}

// Whether the permission bits of a file let this process write it: the bits of its owner, of its
// group or of the others, whichever apply to the process. The system lets root write a read-only
// file; the bits keep root off it, too, as they keep everyone else.
bool BitsErlaubenSchreiben(const struct stat& info)
{
    if (info.st_uid == ::geteuid())
        return (info.st_mode & S_IWUSR) != 0;
    return (info.st_mode & (InGruppe(info.st_gid) ? S_IWGRP : S_IWOTH)) != 0;
}

// A file system that cannot swap two names in one step says so.
bool KannNichtTauschen(int fehler)
{
    return fehler == EINVAL || fehler == ENOSYS || fehler == EOPNOTSUPP;
}

// Remains of killed saves beside a file go as they go in the program's own folders. Where the
// folder cannot be read, they simply stay.
void RaeumeNeben(const QByteArray& ziel)
{
    try {
        TOrdner::Um(ziel).RaeumeReste();
    } catch (const EInOutError&) {
    }
}

// A file system that cannot reserve space says so; the file is then written without.
bool KannNichtReservieren(int fehler)
{
    return fehler == EOPNOTSUPP || fehler == ENOSYS || fehler == EINVAL;
}

} // namespace

TSatzschreiber::TSatzschreiber(int deskriptor, TArt art, QByteArray ziel, QByteArray neu)
    : FDeskriptor(deskriptor), FArt(art), FZiel(std::move(ziel)), FNeu(std::move(neu))
{
    // Memory that runs out here still gives back the descriptor, and a new file beside the
    // target: no destructor would.
    try {
        FPuffer.resize(PufferGroesse);
    } catch (...) {
        Systemaufrufe().schliesse(FDeskriptor);
        if (!FNeu.isEmpty())
            ::unlink(FNeu.constData());
        throw;
    }
}

TSatzschreiber::TSatzschreiber(TSatzschreiber&& andere) noexcept
    : FDeskriptor(std::exchange(andere.FDeskriptor, -1)), FArt(andere.FArt),
      FZiel(std::move(andere.FZiel)), FNeu(std::exchange(andere.FNeu, {})),
      FVorher(std::move(andere.FVorher)), FOrdner(std::move(andere.FOrdner)),
      FNamen(std::move(andere.FNamen)), FErsetze(andere.FErsetze),
      FGeschrieben(andere.FGeschrieben), FFertig(std::exchange(andere.FFertig, true)),
      FPuffer(std::move(andere.FPuffer)), FEnde(andere.FEnde), FStand(andere.FStand),
      FBeiseite(std::move(andere.FBeiseite))
{}

TSatzschreiber::~TSatzschreiber()
{
    if (FArt == TArt::Stelle && !FFertig && FDeskriptor >= 0)
        StelleWiederHer();
    if (FDeskriptor >= 0)
        Systemaufrufe().schliesse(FDeskriptor);
    if (FNeu.isEmpty())
        return;
    if (FOrdner)
        FOrdner->Loesche(FNeu);
    else
        ::unlink(FNeu.constData());
}

void TSatzschreiber::StelleWiederHer() noexcept
{
    // Into the space the file had: nothing can fail for want of room.
    if (::lseek(FDeskriptor, 0, SEEK_SET) == 0 &&
        SchreibeGanz(FDeskriptor, FVorher.constData(), std::size_t(FVorher.size())))
        Systemaufrufe().kuerze(FDeskriptor, FVorher.size());
    Systemaufrufe().sync(FDeskriptor);
}

TSatzschreiber TSatzschreiber::ZumSchreiben(const QString& name, qint64 groesse,
                                            const TVorDemSchreiben& vorDemSchreiben)
{
    const QByteArray pfad = BytesAusName(name);
    struct stat info
    {
    };
    const bool vorhanden = ::stat(pfad.constData(), &info) == 0;
    if (!vorhanden && errno != ENOENT)
        Wirf(errno);
    if (vorhanden && S_ISDIR(info.st_mode))
        throw KeineDatei(TZielart::Ordner);
    if (vorhanden && !S_ISREG(info.st_mode)) {
        // A FIFO without a reader refuses at once instead of keeping the save waiting; then the
        // device is written as devices are, waiting while it is busy.
        const int deskriptor = Systemaufrufe().oeffne(
            pfad.constData(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0);
        if (deskriptor < 0 && errno == ENXIO && S_ISFIFO(info.st_mode))
            throw EInOutError(ENXIO, QStringLiteral("FIFO ohne Leser"));
        if (deskriptor < 0)
            Wirf(errno);
        TSatzschreiber datei(deskriptor, TArt::Geraet);
        ::fcntl(deskriptor, F_SETFL, ::fcntl(deskriptor, F_GETFL) & ~O_NONBLOCK);
        return datei;
    }
    // Through a link the file it points to is replaced, not the link.
    const QByteArray ziel = vorhanden ? BytesAusName(Aufgeloest(name)) : pfad;
    if (vorhanden) {
        // A file the user may not write stays as it is, although its folder would let a new
        // file take its place.
        if (!Darf(ziel, W_OK))
            Wirf(errno);
        // Root passes the system's check; for anyone else it is the bits', access lists
        // included.
        if (::geteuid() == 0 && !BitsErlaubenSchreiben(info))
            Wirf(EACCES);
        // A new file would lose the other names of the file, or its owner, and cannot be
        // made in a folder the user may not write.
        const QByteArray ordner = BytesAusName(QFileInfo(NameAusBytes(ziel)).path());
        if (info.st_nlink > 1 || info.st_uid != ::geteuid() || !Darf(ordner, W_OK | X_OK)) {
            if (vorDemSchreiben)
                vorDemSchreiben(true);
            return AnDerStelle(ziel, groesse);
        }
    }
    RaeumeNeben(ziel);
    QByteArray neu = NeuerName(ziel);
    const int deskriptor = Systemaufrufe().neueDatei(neu.data(), O_CLOEXEC);
    if (deskriptor < 0)
        Wirf(errno);
    TSatzschreiber datei(deskriptor, TArt::Neben, ziel, neu);
    // The replacement keeps the group of the file it replaces; where the user cannot give it
    // that group, the file is written in place instead.
    if (vorhanden && info.st_gid != ::getegid() &&
        ::fchown(deskriptor, uid_t(-1), info.st_gid) != 0) {
        if (vorDemSchreiben)
            vorDemSchreiben(true);
        return AnDerStelle(ziel, groesse);
    }
    // It keeps the permissions, too; a new file gets those any newly created file would get.
    if (::fchmod(deskriptor, vorhanden ? info.st_mode & 07777 : NeueDateiRechte()) != 0)
        Wirf(errno);
    if (vorhanden && vorDemSchreiben)
        vorDemSchreiben(false);
    datei.Reserviere(groesse);
    return datei;
}

TSatzschreiber TSatzschreiber::ImOrdner(const TOrdner& ordner, TNamen namen, bool ersetze)
{
    TOrdner eigener = ordner.Kopie();
    QByteArray neu;
    const int deskriptor = eigener.NeueDatei(namen(1), 0600, neu);
    TSatzschreiber datei(deskriptor, TArt::Ordner, {}, neu);
    datei.FOrdner.emplace(std::move(eigener));
    datei.FNamen = std::move(namen);
    datei.FErsetze = ersetze;
    return datei;
}

TSatzschreiber TSatzschreiber::AnDerStelle(const QByteArray& ziel, qint64 groesse)
{
    // Read and written: what is there now comes back if the new contents fail part way.
    const int deskriptor = Systemaufrufe().oeffne(ziel.constData(), O_RDWR | O_CLOEXEC, 0);
    if (deskriptor < 0)
        Wirf(errno);
    TSatzschreiber datei(deskriptor, TArt::Stelle);
    datei.FFertig = true; // nothing to put back while it is unchanged
    for (;;) {
        char stueck[1 << 16];
        const ssize_t n =
            Wiederholt([&] { return Systemaufrufe().lies(deskriptor, stueck, sizeof stueck); });
        if (n < 0)
            Wirf(errno);
        if (n == 0)
            break;
        datei.FVorher.append(stueck, n);
    }
    if (::lseek(deskriptor, 0, SEEK_SET) != 0)
        Wirf(errno);
    datei.Reserviere(groesse);
    datei.FFertig = false;
    return datei;
}

void TSatzschreiber::Reserviere(qint64 groesse)
{
    if (groesse <= 0 || Systemaufrufe().reserviere(FDeskriptor, off_t(groesse)) == 0)
        return;
    if (!KannNichtReservieren(errno))
        Wirf(errno);
}

void TSatzschreiber::Schreibe(const TSatz& satz)
{
    Schreibe(QByteArrayView(satz.data(), SatzGroesse));
}

void TSatzschreiber::Schreibe(QByteArrayView saetze)
{
    while (!saetze.isEmpty()) {
        if (FEnde == FPuffer.size())
            Leere();
        const auto teil = std::min<qsizetype>(saetze.size(), qsizetype(FPuffer.size() - FEnde));
        std::copy_n(saetze.data(), teil, FPuffer.data() + FEnde);
        FEnde += std::size_t(teil);
        saetze = saetze.sliced(teil);
    }
}

void TSatzschreiber::Leere()
{
    if (!SchreibeGanz(FDeskriptor, FPuffer.data(), FEnde)) {
        // A write that takes nothing has found the disk full.
        if (errno == ENOSPC)
            throw EInOutError(101);
        Wirf(errno);
    }
    FGeschrieben += qint64(FEnde);
    FEnde = 0;
}

void TSatzschreiber::Schliesse(const TErsetzt& ersetzt)
{
    Leere();
    // Written in place, the file ends where the new contents end.
    if (FArt == TArt::Stelle && Systemaufrufe().kuerze(FDeskriptor, off_t(FGeschrieben)) != 0)
        Wirf(errno);
    // A regular file is on the disk before the save counts as done, and a new one before it
    // replaces the old one.
    if (IstDatei() && Systemaufrufe().sync(FDeskriptor) != 0)
        Wirf(errno);
    if (const std::optional<TDateistand> stand = TDateistand::Von(FDeskriptor))
        FStand = *stand;
    FFertig = true;
    const int deskriptor = std::exchange(FDeskriptor, -1);
    if (Systemaufrufe().schliesse(deskriptor) != 0)
        throw EInOutError(1);
    if (FArt == TArt::Ordner) {
        FZiel = FOrdner->LegeAb(FNeu, FNamen, FErsetze);
        FNeu.clear();
        return;
    }
    if (FArt == TArt::Neben)
        LegeAn(ersetzt);
}

void TSatzschreiber::LegeAn(const TErsetzt& ersetzt)
{
    // Whether what came out may go.
    const auto uebergib = [&ersetzt](int deskriptor, const TDateistand& stand) {
        return !ersetzt || ersetzt(deskriptor, stand);
    };
    for (int versuch = 0; versuch < 100; ++versuch) {
        // Some file systems give a file the time of the swap: how it was is seen before.
        const std::optional<TDateistand> vorher = TDateistand::An(NameAusBytes(FZiel));
        // The new file and the old one change places in one step, so that whatever stood there,
        // another save's file too, comes out whole under the new file's hidden name.
        if (Systemaufrufe().benenne(FNeu.constData(), FZiel.constData(), RENAME_EXCHANGE) == 0) {
            const TDeskriptor alt(Systemaufrufe().oeffne(
                FNeu.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0));
            const int fehler = errno;
            struct stat info
            {
            };
            const bool gelesen = alt >= 0 && ::fstat(alt, &info) == 0;
            // Something else that took the target's name meanwhile, a folder say, goes back.
            if (gelesen && !S_ISREG(info.st_mode)) {
                Systemaufrufe().benenne(FNeu.constData(), FZiel.constData(), RENAME_EXCHANGE);
                throw KeineDatei(S_ISDIR(info.st_mode) ? TZielart::Ordner : TZielart::Anderes);
            }
            // Under a name of the remains of killed saves, it is as young as the swap: a save
            // that cleans this folder meanwhile must not take it for a day-old one. Its own time
            // is handed on as it was.
            if (gelesen)
                ::futimens(alt, nullptr);
            TDateistand stand = gelesen ? TDateistand::Von(info) : TDateistand{};
            if (vorher && vorher->Derselbe(stand))
                stand = *vorher;
            if (!uebergib(alt >= 0 ? int(alt) : -fehler, stand))
                LegeBeiseite();
            // Otherwise the destructor deletes it.
            return;
        }
        if (errno == ENOENT) {
            // Nothing stands there to come out; one that comes meanwhile is swapped next time.
            if (Systemaufrufe().benenne(FNeu.constData(), FZiel.constData(), RENAME_NOREPLACE) ==
                0) {
                FNeu.clear();
                return;
            }
            if (errno == EEXIST)
                continue;
        }
        if (!KannNichtTauschen(errno))
            Wirf(errno);
        // A file system that cannot swap: what stands there is held open while it is replaced.
        const TDeskriptor alt(
            Systemaufrufe().oeffne(FZiel.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0));
        const std::optional<TDateistand> stand =
            alt >= 0 ? TDateistand::Von(alt) : std::optional<TDateistand>();
        if (Systemaufrufe().benenne(FNeu.constData(), FZiel.constData(), 0) != 0)
            Wirf(errno);
        FNeu.clear();
        if (alt >= 0 && stand)
            uebergib(alt, *stand);
        return;
    }
    Wirf(EEXIST);
}

void TSatzschreiber::LegeBeiseite()
{
    // "klasse.dat" gives "klasse (vorher).dat", then "klasse (vorher 2).dat" and so on.
    const QFileInfo ziel(NameAusBytes(FZiel));
    const QString endung = ziel.suffix().isEmpty() ? QString() : u'.' + ziel.suffix();
    for (int n = 1; n <= 100; ++n) {
        const QString zusatz =
            n == 1 ? QStringLiteral(" (vorher)") : QStringLiteral(" (vorher %1)").arg(n);
        const QByteArray name =
            BytesAusName(ziel.path() + u'/' + ziel.completeBaseName() + zusatz + endung);
        if (Systemaufrufe().benenne(FNeu.constData(), name.constData(), RENAME_NOREPLACE) == 0) {
            FBeiseite = name;
            FNeu.clear();
            return;
        }
        if (errno != EEXIST)
            return;
    }
}
