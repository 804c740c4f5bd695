/*
 * Opens a folder one step at a time and then does its work relative to the descriptor it holds, so
 * that a path swapped later does not redirect it. Oeffne opens oben, then lets Steige descend
 * through weg and the stricter eigen. A new file is made by NeueDatei under a hidden name, filled
 * by the caller and given its final name by LegeAb; what is left over from broken writes goes with
 * RaeumeReste. System errors mostly leave as EInOutError through Wirf, while Loesche only returns
 * false.
 */
#include "Ordner.h"

#include "Dateiname.h"
#include "Deskriptor.h"
#include "Fehler.h"
#include "Systemaufrufe.h"
#include "Teildatei.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {

QString Genannt(const QString& name)
{
    return QStringLiteral("„%1“").arg(name);
}

// One folder further down, made first where anlegen. One of the program's own is never reached
// through a link, must belong to the user and is made private. False where the folder is not
// there and is not to be made.
bool Steige(TDeskriptor& aktuell, const QString& teil, bool anlegen, bool eigen)
{
    const QByteArray name = BytesAusName(teil);
    if (anlegen) {
        // Making comes first, without a look beforehand: a name that already exists is no error,
        // and the open below finds out whether it is a folder.
        if (Systemaufrufe().ordnerIn(aktuell, name.constData(), 0700) == 0) {
            // The umask may have taken the user's own rights, too.
            ::fchmodat(aktuell, name.constData(), 0700, AT_SYMLINK_NOFOLLOW);
        } else if (errno != EEXIST) {
            Wirf(errno);
        }
    }
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (eigen ? O_NOFOLLOW : 0);
    TDeskriptor unten(Systemaufrufe().oeffneIn(aktuell, name.constData(), flags, 0));
    if (unten < 0) {
        // Kept here because fstatat below may overwrite errno.
        const int fehler = errno;
        if (fehler == ENOENT && !anlegen)
            return false;
        // A link, which the system may call no folder as well.
        struct stat info
        {
        };
        if (eigen && (fehler == ELOOP || fehler == ENOTDIR) &&
            ::fstatat(aktuell, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(info.st_mode))
            throw EInOutError(
                ELOOP, QStringLiteral("%1 ist eine Verknüpfung, kein Ordner").arg(Genannt(teil)));
        if (fehler == ENOTDIR)
            throw EInOutError(ENOTDIR, QStringLiteral("%1 ist kein Ordner").arg(Genannt(teil)));
        Wirf(fehler);
    }
    if (eigen) {
        struct stat info
        {
        };
        if (::fstat(unten, &info) != 0)
            Wirf(errno);
        // Another user could read what is kept there, or change it under the program.
        if (info.st_uid != ::geteuid())
            throw EInOutError(
                EPERM, QStringLiteral("%1 gehört einem anderen Benutzer").arg(Genannt(teil)));
        // The mask takes in the set-id and sticky bits, so 01700 is put right as well as 0755.
        // Working on the descriptor changes the very folder whose owner was just checked.
        if ((info.st_mode & 07777) != 0700 && ::fchmod(unten, 0700) != 0)
            Wirf(errno);
    }
    // The move swaps, so the folder above now sits in unten and is closed on return. Where a step
    // fails, aktuell still holds the folder it started from.
    aktuell = std::move(unten);
    return true;
}

} // namespace

TEigenerOrdner::TEigenerOrdner(const QString& pfad)
{
    // cleanPath drops a trailing slash, which would leave fileName empty: "/home/u/x/" gives oben
    // "/home/u" and eigen "x". For "/" no name remains, and the place counts as none.
    const QFileInfo info(QDir::cleanPath(pfad));
    if (pfad.isEmpty() || info.fileName().isEmpty()) {
        grund = QStringLiteral("Kein Ordner");
        return;
    }
    oben = info.absolutePath();
    eigen = info.fileName();
}

TEigenerOrdner::TEigenerOrdner(QString oben, QString weg, QString eigen)
    : oben(std::move(oben)), weg(std::move(weg)), eigen(std::move(eigen))
{}

TEigenerOrdner TEigenerOrdner::Keiner(const QString& grund)
{
    TEigenerOrdner keiner{QString(), QString(), QString()};
    // The empty oben marks a place that is none: Pfad then returns nothing, and Oeffne throws with
    // this grund.
    keiner.grund = grund;
    return keiner;
}

QString TEigenerOrdner::Pfad() const
{
    if (oben.isEmpty())
        return {};
    // An empty weg leaves two slashes in a row, which cleanPath folds: "/home/u//x" becomes
    // "/home/u/x".
    return QDir::cleanPath(oben + u'/' + weg + u'/' + eigen);
}

std::optional<TOrdner> TOrdner::Oeffne(const TEigenerOrdner& ort, bool anlegen)
{
    if (ort.oben.isEmpty())
        throw EInOutError(ENOENT, ort.grund);
    // This part is never made, even with anlegen: where it is missing, the error is thrown.
    TDeskriptor aktuell(Systemaufrufe().oeffne(BytesAusName(ort.oben).constData(),
                                               O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (aktuell < 0)
        Wirf(errno);
    for (const QString& teil : ort.weg.split(u'/', Qt::SkipEmptyParts))
        if (!Steige(aktuell, teil, anlegen, false))
            return std::nullopt;
    // Each folder along eigen passes the strict checks, not just the last: with "a/b" both must
    // belong to the user and be no link.
    for (const QString& teil : ort.eigen.split(u'/', Qt::SkipEmptyParts))
        if (!Steige(aktuell, teil, anlegen, true))
            return std::nullopt;
    return TOrdner(aktuell.Nimm(), ort.Pfad());
}

TOrdner TOrdner::Um(const QByteArray& datei)
{
    // "a/b" gives "a", and a bare "b" gives ".". For "/b" the cut is at 0, and the minimum of 1
    // keeps the "/" that would otherwise be lost.
    const qsizetype schnitt = datei.lastIndexOf('/');
    const QByteArray ordner =
        schnitt < 0 ? QByteArray(".") : datei.left(std::max<qsizetype>(schnitt, 1));
    const int deskriptor = ::open(ordner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (deskriptor < 0)
        Wirf(errno);
    return {deskriptor, NameAusBytes(ordner)};
}

TOrdner::TOrdner(TOrdner&& anderer) noexcept
    : FDeskriptor(std::exchange(anderer.FDeskriptor, -1)), FPfad(std::move(anderer.FPfad))
{}

TOrdner& TOrdner::operator=(TOrdner&& anderer) noexcept
{
    std::swap(FDeskriptor, anderer.FDeskriptor);
    std::swap(FPfad, anderer.FPfad);
    return *this;
}

TOrdner::~TOrdner()
{
    if (FDeskriptor >= 0)
        Systemaufrufe().schliesse(FDeskriptor);
}

TOrdner TOrdner::Kopie() const
{
    // Both descriptors share one open folder, so a flock taken through either lasts until both are
    // closed, unless it is released outright.
    const int kopie = ::fcntl(FDeskriptor, F_DUPFD_CLOEXEC, 0);
    if (kopie < 0)
        Wirf(errno);
    return {kopie, FPfad};
}

struct stat TOrdner::Info() const
{
    struct stat info
    {
    };
    if (::fstat(FDeskriptor, &info) != 0)
        Wirf(errno);
    return info;
}

std::vector<TOrdner::TEintrag> TOrdner::Eintraege() const
{
    // A descriptor of its own for the listing, which closes it.
    const int kopie = ::fcntl(FDeskriptor, F_DUPFD_CLOEXEC, 0);
    if (kopie < 0)
        Wirf(errno);
    DIR* liste = ::fdopendir(kopie);
    if (!liste) {
        // close may change errno, so the reason is kept first. The descriptor must be closed here,
        // since fdopendir takes it over only on success.
        const int fehler = errno;
        ::close(kopie);
        Wirf(fehler);
    }
    // The copy shares its position with the folder's own descriptor: from the start each time.
    ::rewinddir(liste);
    std::vector<TEintrag> eintraege;
    while (const dirent* eintrag = ::readdir(liste)) {
        const QByteArray name(eintrag->d_name);
        if (name == "." || name == "..")
            continue;
        TEintrag neu{name, {}};
        // A name that vanished since readdir, or cannot be examined, is left out and does not end
        // the listing.
        if (::fstatat(FDeskriptor, eintrag->d_name, &neu.info, AT_SYMLINK_NOFOLLOW) == 0)
            eintraege.push_back(std::move(neu));
    }
    ::closedir(liste);
    return eintraege;
}

bool TOrdner::Loesche(const QByteArray& name) const
{
    return Systemaufrufe().loescheIn(FDeskriptor, name.constData()) == 0;
}

int TOrdner::NeueDatei(const QByteArray& fuer, mode_t rechte, QByteArray& neu) const
{
    static constexpr char Zeichen[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const QByteArray muster = NeuerName(fuer);
    for (int versuch = 0; versuch < 100; ++versuch) {
        neu = muster;
        // The last six characters of the pattern are replaced, so NeuerName must return at least
        // six. sizeof counts the closing zero: 63 - 1 = 62 characters, and bounded yields 0 to 61.
        for (qsizetype i = neu.size() - 6; i < neu.size(); ++i)
            neu[i] = Zeichen[QRandomGenerator::system()->bounded(int(sizeof Zeichen - 1))];
        // O_EXCL refuses a name that exists, even as a link, and the next try draws another. With
        // rechte 0400 the descriptor can still write, as the mode only governs later opens.
        const int deskriptor =
            Systemaufrufe().oeffneIn(FDeskriptor, neu.constData(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, rechte);
        if (deskriptor < 0) {
            if (errno == EEXIST)
                continue;
            Wirf(errno);
        }
        // Made with the rights the umask left: now exactly those asked for.
        if (::fchmod(deskriptor, rechte) != 0) {
            const int fehler = errno;
            Systemaufrufe().schliesse(deskriptor);
            Loesche(neu);
            Wirf(fehler);
        }
        return deskriptor;
    }
    Wirf(EEXIST);
}

QByteArray TOrdner::LegeAb(const QByteArray& neu, const std::function<QByteArray(int)>& namen,
                           bool ersetze) const
{
    if (ersetze) {
        QByteArray name = namen(1);
        // A rename replaces a link at the name itself, never what it points to.
        if (Systemaufrufe().benenneIn(FDeskriptor, neu.constData(), name.constData(), 0) != 0)
            Wirf(errno);
        return name;
    }
    // The rename itself tests whether the name is free, so no other program can slip in between.
    // Where namen counts up from version 3 and 3 is taken, the second round tries 4.
    for (int n = 1; n <= 1000; ++n) {
        QByteArray name = namen(n);
        if (Systemaufrufe().benenneIn(FDeskriptor, neu.constData(), name.constData(),
                                      RENAME_NOREPLACE) == 0)
            return name;
        if (errno == EEXIST)
            continue;
        // EINVAL is taken to mean that the flag is not supported; other errors end the search.
        if (errno != EINVAL)
            Wirf(errno);
        // A file system that cannot rename without replacing: a second name is made only
        // where none is.
        if (::linkat(FDeskriptor, neu.constData(), FDeskriptor, name.constData(), 0) == 0) {
            // Until this succeeds the file has both names, so a break in between loses no data.
            Loesche(neu);
            return name;
        }
        if (errno != EEXIST)
            Wirf(errno);
    }
    Wirf(EEXIST);
}

void TOrdner::RaeumeReste() const
{
    // Eintraege returns a finished list, so deleting during the loop does not disturb the reading
    // of the folder.
    for (const TEintrag& eintrag : Eintraege())
        if (S_ISREG(eintrag.info.st_mode) && eintrag.info.st_uid == ::geteuid() &&
            IstNeuerName(eintrag.name) && AelterAls(eintrag.info, ResteSekunden))
            Loesche(eintrag.name);
}

bool TOrdner::AelterAls(const struct stat& info, qint64 sekunden)
{
    // Whole seconds, compared strictly: at time 100000 with 86400 seconds the limit is 13600, so
    // 13599 counts as older and 13600 does not. A time in the future never does.
    return qint64(info.st_mtim.tv_sec) < qint64(std::time(nullptr)) - sekunden;
}
