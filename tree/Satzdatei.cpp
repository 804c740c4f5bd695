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

[[noreturn]] void Melde(int systemFehler)
{
    throw EInOutError(EInOutError::NummerFuer(systemFehler));
}

} // namespace

EInOutError::EInOutError(int nummer)
    : std::runtime_error(Meldung(nummer).toStdString()), FNummer(nummer)
{}

int EInOutError::NummerFuer(int systemFehler)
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
        return systemFehler;
    }
}

TSatzdatei::TSatzdatei(int deskriptor, QByteArray ziel, QByteArray neu)
    : FDeskriptor(deskriptor), FZiel(std::move(ziel)), FNeu(std::move(neu)), FPuffer(PufferGroesse)
{}

TSatzdatei::TSatzdatei(TSatzdatei&& andere) noexcept
    : FDeskriptor(std::exchange(andere.FDeskriptor, -1)), FZiel(std::move(andere.FZiel)),
      FNeu(std::exchange(andere.FNeu, {})), FPuffer(std::move(andere.FPuffer)),
      FAnfang(andere.FAnfang), FEnde(andere.FEnde), FSchreibend(andere.FSchreibend)
{}

TSatzdatei::~TSatzdatei()
{
    if (FDeskriptor >= 0)
        ::close(FDeskriptor);
    if (!FNeu.isEmpty())
        ::unlink(FNeu.constData());
}

TSatzdatei TSatzdatei::ZumLesen(const QString& name)
{
    const int deskriptor = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC);
    if (deskriptor < 0)
        Melde(errno);
    return TSatzdatei(deskriptor, {}, {});
}

TSatzdatei TSatzdatei::ZumSchreiben(const QString& name)
{
    const QByteArray pfad = QFile::encodeName(name);
    struct stat info
    {
    };
    const bool vorhanden = ::stat(pfad.constData(), &info) == 0;
    if (vorhanden && !S_ISREG(info.st_mode)) {
        const int deskriptor = ::open(pfad.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (deskriptor < 0)
            Melde(errno);
        TSatzdatei datei(deskriptor, {}, {});
        datei.FSchreibend = true;
        return datei;
    }
    if (!vorhanden && errno != ENOENT)
        Melde(errno);
    // Through a link the file it points to is replaced, not the link.
    const QByteArray ziel =
        vorhanden ? QFile::encodeName(QFileInfo(name).canonicalFilePath()) : pfad;
    const QFileInfo zielInfo(QFile::decodeName(ziel));
    QByteArray neu = QFile::encodeName(zielInfo.absolutePath()) + "/." +
                     QFile::encodeName(zielInfo.fileName()) + ".XXXXXX";
    const int deskriptor = ::mkostemp(neu.data(), O_CLOEXEC);
    if (deskriptor < 0)
        Melde(errno);
    TSatzdatei datei(deskriptor, ziel, neu);
    datei.FSchreibend = true;
    // The replacement keeps the permissions of the file it replaces; a new file gets those any
    // newly created file would get.
    if (::fchmod(deskriptor, vorhanden ? info.st_mode & 07777 : NeueDateiRechte()) != 0)
        Melde(errno);
    return datei;
}

void TSatzdatei::FuelleNach()
{
    std::copy(FPuffer.data() + FAnfang, FPuffer.data() + FEnde, FPuffer.data());
    FEnde -= FAnfang;
    FAnfang = 0;
    while (FEnde < SatzGroesse) {
        const ssize_t gelesen = Wiederholt(
            [&] { return ::read(FDeskriptor, FPuffer.data() + FEnde, FPuffer.size() - FEnde); });
        if (gelesen < 0)
            Melde(errno);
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
            return ::write(FDeskriptor, FPuffer.data() + geschrieben, FEnde - geschrieben);
        });
        if (n < 0)
            Melde(errno);
        if (n == 0)
            throw EInOutError(101);
        geschrieben += n;
    }
    FEnde = 0;
}

void TSatzdatei::Schliesse()
{
    if (FSchreibend)
        Leere();
    // The new file must be on the disk before it replaces the old one.
    if (!FNeu.isEmpty() && ::fsync(FDeskriptor) != 0)
        Melde(errno);
    const int deskriptor = std::exchange(FDeskriptor, -1);
    if (::close(deskriptor) != 0)
        throw EInOutError(1);
    if (FNeu.isEmpty())
        return;
    if (::rename(FNeu.constData(), FZiel.constData()) != 0)
        Melde(errno);
    FNeu.clear();
}
