#include "Fassungen.h"

#include "Dateiname.h"
#include "Dateistand.h"
#include "Deskriptor.h"
#include "Fehler.h"
#include "Systemaufrufe.h"
#include "Zeitname.h"
#include "Zielart.h"

#include <QDateTime>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

// A part of a copy: between parts the window hears how far it is.
constexpr qint64 Teil = qint64(8) << 20;

struct TFassung
{
    TZeitname name;
    TOrdner::TEintrag eintrag;
};

// The versions of a file, oldest first: by the time in their names and the number after it.
// Only regular files of the user's with the file's mark, never a link, whatever its name.
std::vector<TFassung> FassungenVon(const TOrdner& ordner, const QString& datei)
{
    const QString stamm = TZeitname::Stamm(datei);
    const QString ortsmarke = TZeitname::Ortsmarke(datei);
    std::vector<TFassung> fassungen;
    for (TOrdner::TEintrag& eintrag : ordner.Eintraege()) {
        const std::optional<TZeitname> name = TZeitname::Lies(eintrag.name);
        if (name && name->stamm == stamm && name->ortsmarke == ortsmarke &&
            S_ISREG(eintrag.info.st_mode) && eintrag.info.st_uid == ::geteuid())
            fassungen.push_back({*name, std::move(eintrag)});
    }
    std::sort(fassungen.begin(), fassungen.end(), [](const TFassung& a, const TFassung& b) {
        return std::tie(a.name.zeit, a.name.nummer) < std::tie(b.name.zeit, b.name.nummer);
    });
    return fassungen;
}

// Reads exactly laenge bytes at stelle; false where the file ends before.
bool LiesBei(int deskriptor, char* puffer, std::size_t laenge, off_t stelle)
{
    while (laenge > 0) {
        const ssize_t n = Wiederholt([&] { return ::pread(deskriptor, puffer, laenge, stelle); });
        if (n < 0)
            Wirf(errno);
        if (n == 0)
            return false;
        puffer += n;
        laenge -= std::size_t(n);
        stelle += n;
    }
    return true;
}

// Whether a version holds what the file holds.
bool Gleich(int quelle, qint64 groesse, const TOrdner& ordner, const TOrdner::TEintrag& fassung,
            const TFassungen::TFortschritt& fortschritt)
{
    if (fassung.info.st_size != groesse)
        return false;
    const TDeskriptor kopie(Systemaufrufe().oeffneIn(ordner.Deskriptor(), fassung.name.constData(),
                                                     O_RDONLY | O_NOFOLLOW | O_CLOEXEC, 0));
    if (kopie < 0)
        return false;
    std::vector<char> a(1 << 20);
    std::vector<char> b(a.size());
    for (qint64 stelle = 0; stelle < groesse;) {
        const auto laenge = std::size_t(std::min<qint64>(qint64(a.size()), groesse - stelle));
        if (!LiesBei(quelle, a.data(), laenge, off_t(stelle)) ||
            !LiesBei(kopie, b.data(), laenge, off_t(stelle)) ||
            !std::equal(a.begin(), a.begin() + qsizetype(laenge), b.begin()))
            return false;
        stelle += qint64(laenge);
        if (fortschritt && stelle % Teil == 0)
            fortschritt(stelle, groesse);
    }
    return true;
}

// A file system that cannot copy within the kernel says so; the bytes then go through the
// program.
bool KannNichtKopieren(int fehler)
{
    return fehler == EXDEV || fehler == EINVAL || fehler == ENOSYS || fehler == EOPNOTSUPP;
}

// Copies the bytes from anfang to ende through the program; returns where the copy ends: ende,
// or where the file ended before it.
off_t KopiereSelbst(int von, int nach, off_t anfang, off_t ende)
{
    if (::lseek(von, anfang, SEEK_SET) != anfang || ::lseek(nach, anfang, SEEK_SET) != anfang)
        Wirf(errno);
    std::vector<char> puffer(1 << 20);
    off_t stelle = anfang;
    while (stelle < ende) {
        const auto laenge = std::size_t(std::min<off_t>(off_t(puffer.size()), ende - stelle));
        const ssize_t gelesen =
            Wiederholt([&] { return Systemaufrufe().lies(von, puffer.data(), laenge); });
        if (gelesen < 0)
            Wirf(errno);
        if (gelesen == 0)
            break;
        if (!SchreibeGanz(nach, puffer.data(), std::size_t(gelesen)))
            Wirf(errno);
        stelle += gelesen;
    }
    return stelle;
}

// Copies the file's data; its holes stay holes. A file that becomes shorter meanwhile gives a
// copy of what there was: the bytes read, ending where the file ended, never zeros in place of
// what was cut off.
void Kopiere(int von, int nach, qint64 groesse, const TFassungen::TFortschritt& fortschritt)
{
    bool imKern = true;
    off_t ende = off_t(groesse);
    bool endeGelesen = false; // a read found the file's end before groesse, at ende
    off_t kopiert = 0;        // the end of what is copied
    for (off_t stelle = 0; stelle < ende;) {
        const off_t daten = ::lseek(von, stelle, SEEK_DATA);
        if (daten < 0 && errno == ENXIO)
            break; // a hole up to the end, or the end itself
        if (daten < 0)
            Wirf(errno);
        off_t loch = ::lseek(von, daten, SEEK_HOLE);
        if (loch < 0)
            Wirf(errno);
        loch = std::min(loch, ende);
        while (daten < loch && stelle < loch) {
            stelle = std::max(stelle, daten);
            const auto laenge = std::size_t(std::min<off_t>(Teil, loch - stelle));
            if (!imKern) {
                const off_t bis = KopiereSelbst(von, nach, stelle, stelle + off_t(laenge));
                if (bis < stelle + off_t(laenge)) {
                    ende = loch = bis; // the file ends there now
                    endeGelesen = true;
                }
                stelle = bis;
            } else {
                off_t vonStelle = stelle;
                off_t nachStelle = stelle;
                const ssize_t n = Wiederholt([&] {
                    return Systemaufrufe().kopiere(von, &vonStelle, nach, &nachStelle, laenge, 0);
                });
                if (n < 0 && KannNichtKopieren(errno)) {
                    imKern = false;
                    continue;
                }
                if (n < 0)
                    Wirf(errno);
                if (n == 0) {
                    ende = loch = stelle; // the file ends there now
                    endeGelesen = true;
                    break;
                }
                stelle += off_t(n);
            }
            kopiert = stelle;
            // Each part goes to the disk as it is copied, so that the final fsync has little
            // left to do: no long wait at the end with the window standing still.
            if (Systemaufrufe().sync(nach) != 0)
                Wirf(errno);
            if (fortschritt)
                fortschritt(stelle, groesse);
        }
        stelle = std::max(stelle, loch);
    }
    // Where no read found the end, the file's size says where it is: holes at the end stay
    // holes, and a file cut in a hole ends there; but the copy keeps every byte it read.
    off_t laenge = ende;
    if (!endeGelesen) {
        struct stat info
        {
        };
        if (Systemaufrufe().pruefe(von, &info) != 0)
            Wirf(errno);
        laenge = std::max(kopiert, std::min(ende, off_t(info.st_size)));
    }
    if (Systemaufrufe().kuerze(nach, laenge) != 0)
        Wirf(errno);
}

} // namespace

QString TFassungen::Bewahre(const QString& datei, const TFortschritt& fortschritt) const
{
    // The file as the save reaches it, without waiting for a writer where it is a FIFO.
    const TDeskriptor quelle(Systemaufrufe().oeffne(BytesAusName(datei).constData(),
                                                    O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0));
    if (quelle < 0 && (errno == ENOENT || errno == ENXIO))
        return {};
    if (quelle < 0)
        Wirf(errno);
    return Bewahre(quelle, datei, fortschritt);
}

QString TFassungen::Bewahre(int quelle, const QString& datei, const TFortschritt& fortschritt) const
{
    struct stat info
    {
    };
    if (Systemaufrufe().pruefe(quelle, &info) != 0)
        Wirf(errno);
    if (!S_ISREG(info.st_mode))
        return {};
    const TOrdner ordner = *TOrdner::Oeffne(FOrdner, true);
    // One program at a time compares and copies, so that two that keep the same contents at once
    // keep them once. The lock goes with the folder's descriptor. While another copies, the
    // window hears that nothing is copied yet, and stays drawn.
    while (::flock(ordner.Deskriptor(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            Wirf(errno);
        if (fortschritt)
            fortschritt(0, info.st_size);
        ::usleep(10'000);
    }
    ordner.RaeumeReste();

    const std::vector<TFassung> fassungen = FassungenVon(ordner, datei);
    if (!fassungen.empty() &&
        Gleich(quelle, info.st_size, ordner, fassungen.back().eintrag, fortschritt))
        return {};
    // The new one comes last: a second save in the same second gets the next number.
    TZeitname neu{TZeitname::Stamm(datei), TZeitname::Zeit(QDateTime::currentDateTime()), 1,
                  TZeitname::Ortsmarke(datei)};
    for (const TFassung& fassung : fassungen)
        if (fassung.name.zeit == neu.zeit)
            neu.nummer = std::max(neu.nummer, fassung.name.nummer + 1);

    // Readable by no one who could not read the file it copies: the user, at most. The user always
    // can, or the old knowledge could not be got back, nor compared with the next save.
    const mode_t rechte = info.st_uid == ::geteuid() ? ((info.st_mode & 0600) | 0400) : 0600;
    QByteArray teil;
    TDeskriptor kopie(ordner.NeueDatei(neu.Name(), rechte, teil));
    try {
        Kopiere(quelle, kopie, info.st_size, fortschritt);
        if (Systemaufrufe().sync(kopie) != 0)
            Wirf(errno);
        if (Systemaufrufe().schliesse(kopie.Nimm()) != 0)
            throw EInOutError(1);
        const QByteArray name = ordner.LegeAb(
            teil,
            [&neu](int n) {
                TZeitname mit = neu;
                mit.nummer = neu.nummer + n - 1;
                return mit.Name();
            },
            false);
        return ordner.Pfad() + u'/' + NameAusBytes(name);
    } catch (...) {
        ordner.Loesche(teil);
        throw;
    }
}

void TFassungen::Raeume(const QString& datei) const
{
    try {
        const std::optional<TOrdner> ordner = TOrdner::Oeffne(FOrdner, false);
        if (!ordner)
            return;
        const std::vector<TFassung> fassungen = FassungenVon(*ordner, datei);
        for (std::size_t i = 0; i + Hoechstens < fassungen.size(); ++i)
            ordner->Loesche(fassungen[i].eintrag.name);
    } catch (const EInOutError&) {
        // Where the folder cannot be used, Bewahre has said so already.
    }
}

TVermerk TFassungen::Vermerke(const QString& datei, const QString& fassung) const
{
    return TVermerk::Setze(*TOrdner::Oeffne(FOrdner, true), datei, fassung);
}

QString TFassungen::Neueste(const QString& datei) const
{
    try {
        const std::optional<TOrdner> ordner = TOrdner::Oeffne(FOrdner, false);
        if (!ordner)
            return {};
        const std::vector<TFassung> fassungen = FassungenVon(*ordner, datei);
        if (!fassungen.empty())
            return ordner->Pfad() + u'/' + NameAusBytes(fassungen.back().eintrag.name);
    } catch (const EInOutError&) {
        // None that can be found.
    }
    return {};
}

std::vector<TFassungen::TUnterbrochen> TFassungen::Unterbrochene(const QString& datei) const
{
    std::vector<TUnterbrochen> unterbrochen;
    const std::optional<TDateistand> gesucht =
        datei.isEmpty() ? std::nullopt : TDateistand::An(datei);
    if (!datei.isEmpty() && !gesucht)
        return {};
    try {
        const std::optional<TOrdner> ordner = TOrdner::Oeffne(FOrdner, false);
        if (!ordner)
            return {};
        for (TVermerk::TOffen& vermerk : TVermerk::Offene(*ordner)) {
            if (gesucht) {
                const std::optional<TDateistand> zerrissen = TDateistand::An(vermerk.datei);
                if (!zerrissen || !gesucht->Derselbe(*zerrissen))
                    continue;
            }
            // The version of that save alone: a later one may hold the torn file itself.
            const QString fassung =
                Zielart(vermerk.fassung) == TZielart::Datei ? vermerk.fassung : QString();
            unterbrochen.push_back({std::move(vermerk), fassung});
        }
    } catch (const EInOutError&) {
        // A folder that cannot be read is said when a save needs it.
    }
    return unterbrochen;
}

void TFassungen::Erledige(const TUnterbrochen& unterbrochen) const
{
    try {
        if (const std::optional<TOrdner> ordner = TOrdner::Oeffne(FOrdner, false))
            TVermerk::Erledige(*ordner, unterbrochen.vermerk);
    } catch (const EInOutError&) {
        // It stays, and is offered again.
    }
}
