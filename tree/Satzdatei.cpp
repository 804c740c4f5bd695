#include "Satzdatei.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t PufferGroesse = 1 << 16;

QString Meldung(int nummer)
{
    switch (nummer) {
    case 2:
        return QStringLiteral("File not found");
    case 3:
        return QStringLiteral("Invalid filename");
    case 4:
        return QStringLiteral("Too many open files");
    case 5:
        return QStringLiteral("File access denied");
    case 100:
        return QStringLiteral("Read beyond end of file");
    case 101:
        return QStringLiteral("Disk full");
    default:
        return QStringLiteral("I/O error %1").arg(nummer);
    }
}

// The program's number for an operating system error; 0 where it has none.
int ProgrammNummer(int systemFehler)
{
    switch (systemFehler) {
    case ENOENT:
        return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return 3;
    case EMFILE:
    case ENFILE:
        return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return 5;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return 101;
    default:
        return 0;
    }
}

// A read or write that a signal interrupted is simply made again.
template <class Aufruf> ssize_t Wiederholt(Aufruf aufruf)
{
    ssize_t ergebnis = 0;
    do
        ergebnis = aufruf();
    while (ergebnis < 0 && errno == EINTR);
    return ergebnis;
}

mode_t NeueDateiRechte()
{
    const mode_t maske = ::umask(0);
    ::umask(maske);
    return 0666 & ~maske;
}

[[noreturn]] void Wirf(int systemFehler)
{
    throw EInOutError::AusSystemfehler(systemFehler);
}

// Whether this process may do what modus asks, decided as the system decides it for the
// process's own user and groups (root may write a read-only file).
bool Darf(const QByteArray& pfad, int modus)
{
    return ::faccessat(AT_FDCWD, pfad.constData(), modus, AT_EACCESS) == 0;
}

// open() takes a variable number of arguments, so it cannot stand in the table itself.
int OpenAufruf(const char* pfad, int flags, mode_t rechte)
{
    return ::open(pfad, flags, rechte);
}

} // namespace

TSystemaufrufe& Systemaufrufe()
{
    static TSystemaufrufe aufrufe{OpenAufruf, ::mkostemp, ::read,  ::write,
                                  ::fsync,    ::close,    ::rename};
    return aufrufe;
}

EInOutError::EInOutError(int nummer) : EInOutError(nummer, Meldung(nummer)) {}

EInOutError::EInOutError(int nummer, const QString& meldung)
    : std::runtime_error(meldung.toStdString()), FNummer(nummer)
{}

EInOutError EInOutError::AusSystemfehler(int systemFehler)
{
    if (const int nummer = ProgrammNummer(systemFehler))
        return EInOutError(nummer);
    return {systemFehler, QStringLiteral("I/O error %1").arg(systemFehler)};
}

TSatzdatei::TSatzdatei(int deskriptor, TArt art, QByteArray ziel, QByteArray neu)
    : FDeskriptor(deskriptor), FArt(art), FZiel(std::move(ziel)), FNeu(std::move(neu)),
      FPuffer(PufferGroesse)
{}

TSatzdatei::TSatzdatei(TSatzdatei&& andere) noexcept
    : FDeskriptor(std::exchange(andere.FDeskriptor, -1)), FArt(andere.FArt),
      FZiel(std::move(andere.FZiel)), FNeu(std::exchange(andere.FNeu, {})),
      FPuffer(std::move(andere.FPuffer)), FAnfang(andere.FAnfang), FEnde(andere.FEnde)
{}

TSatzdatei::~TSatzdatei()
{
    if (FDeskriptor >= 0)
        Systemaufrufe().schliesse(FDeskriptor);
    if (!FNeu.isEmpty())
        ::unlink(FNeu.constData());
}

TSatzdatei TSatzdatei::ZumLesen(const QString& name)
{
    const int deskriptor =
        Systemaufrufe().oeffne(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC, 0);
    if (deskriptor < 0)
        Wirf(errno);
    return {deskriptor, TArt::Lesen};
}

QByteArray TSatzdatei::NeuerName(const QByteArray& ziel)
{
    const qsizetype schnitt = ziel.lastIndexOf('/') + 1;
    return ziel.left(schnitt) + '.' + ziel.mid(schnitt) + ".faunadrom-XXXXXX";
}

TSatzdatei TSatzdatei::ZumSchreiben(const QString& name)
{
    const QByteArray pfad = QFile::encodeName(name);
    const auto anOrt = [&](TArt art) {
        const int deskriptor =
            Systemaufrufe().oeffne(pfad.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC, 0);
        if (deskriptor < 0)
            Wirf(errno);
        return TSatzdatei(deskriptor, art);
    };

    struct stat info
    {
    };
    const bool vorhanden = ::stat(pfad.constData(), &info) == 0;
    if (!vorhanden && errno != ENOENT)
        Wirf(errno);
    if (vorhanden && !S_ISREG(info.st_mode))
        return anOrt(TArt::Geraet);
    // Through a link the file it points to is replaced, not the link.
    const QByteArray ziel =
        vorhanden ? QFile::encodeName(QFileInfo(name).canonicalFilePath()) : pfad;
    if (vorhanden) {
        // A file the user may not write stays as it is, although its folder would let a new
        // file take its place.
        if (!Darf(ziel, W_OK))
            Wirf(errno);
        // A new file would lose the other names of the file, or its owner, and cannot be
        // made in a folder the user may not write.
        const QByteArray ordner = QFile::encodeName(QFileInfo(QFile::decodeName(ziel)).path());
        if (info.st_nlink > 1 || info.st_uid != ::geteuid() || !Darf(ordner, W_OK | X_OK))
            return anOrt(TArt::Stelle);
    }
    QByteArray neu = NeuerName(ziel);
    const int deskriptor = Systemaufrufe().neueDatei(neu.data(), O_CLOEXEC);
    if (deskriptor < 0)
        Wirf(errno);
    TSatzdatei datei(deskriptor, TArt::Neben, ziel, neu);
    // The replacement keeps the permissions of the file it replaces; a new file gets those any
    // newly created file would get.
    if (::fchmod(deskriptor, vorhanden ? info.st_mode & 07777 : NeueDateiRechte()) != 0)
        Wirf(errno);
    return datei;
}

void TSatzdatei::FuelleNach()
{
    std::copy(FPuffer.data() + FAnfang, FPuffer.data() + FEnde, FPuffer.data());
    FEnde -= FAnfang;
    FAnfang = 0;
    while (FEnde < SatzGroesse) {
        const ssize_t gelesen = Wiederholt([&] {
            return Systemaufrufe().lies(FDeskriptor, FPuffer.data() + FEnde,
                                        FPuffer.size() - FEnde);
        });
        if (gelesen < 0)
            Wirf(errno);
        if (gelesen == 0)
            throw EInOutError(100);
        FEnde += gelesen;
    }
}

void TSatzdatei::Schreibe(const TSatz& satz)
{
    if (FPuffer.size() - FEnde < SatzGroesse)
        Leere();
    std::copy(satz.begin(), satz.end(), FPuffer.data() + FEnde);
    FEnde += SatzGroesse;
}

void TSatzdatei::Leere()
{
    std::size_t geschrieben = 0;
    while (geschrieben < FEnde) {
        const ssize_t n = Wiederholt([&] {
            return Systemaufrufe().schreibe(FDeskriptor, FPuffer.data() + geschrieben,
                                            FEnde - geschrieben);
        });
        if (n < 0)
            Wirf(errno);
        if (n == 0)
            throw EInOutError(101);
        geschrieben += n;
    }
    FEnde = 0;
}

void TSatzdatei::Schliesse()
{
    if (FArt != TArt::Lesen)
        Leere();
    // A regular file is on the disk before the save counts as done, and a new one before it
    // replaces the old one.
    if ((FArt == TArt::Neben || FArt == TArt::Stelle) && Systemaufrufe().sync(FDeskriptor) != 0)
        Wirf(errno);
    const int deskriptor = std::exchange(FDeskriptor, -1);
    if (Systemaufrufe().schliesse(deskriptor) != 0)
        throw EInOutError(1);
    if (FArt != TArt::Neben)
        return;
    if (Systemaufrufe().benenne(FNeu.constData(), FZiel.constData()) != 0)
        Wirf(errno);
    FNeu.clear();
}
