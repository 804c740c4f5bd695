#include "Rettung.h"

#include "Dateiname.h"
#include "Fehler.h"
#include "Satzschreiber.h"
#include "Zeitname.h"

#include <QDateTime>
#include <QFileInfo>

#include <unistd.h>

namespace {

// Records handed over at a time: a part takes about a millisecond to make.
constexpr int SaetzeJeSchritt = 20'000;

} // namespace

// Writes the kept knowledge on the worker thread: one file at a time, each written beside its
// place and put there only when complete.
class TRettungsschreiber : public QObject
{
    Q_OBJECT

public:
    explicit TRettungsschreiber(TEigenerOrdner ordner) : FOrt(std::move(ordner)) {}

    // Only names the program made go: its rescues after 30 days, the remains of killed writes
    // after a day. A user's own file there stays, and so does anything reached through a link.
    void RaeumeAuf()
    {
        try {
            const std::optional<TOrdner> ordner = TOrdner::Oeffne(FOrt, false);
            if (!ordner)
                return;
            for (const TOrdner::TEintrag& eintrag : ordner->Eintraege())
                if (S_ISREG(eintrag.info.st_mode) && eintrag.info.st_uid == ::geteuid() &&
                    TZeitname::Lies(eintrag.name) &&
                    TOrdner::AelterAls(eintrag.info, qint64(TRettung::Tage) * 24 * 60 * 60))
                    ordner->Loesche(eintrag.name);
            ordner->RaeumeReste();
        } catch (const EInOutError&) {
            // A folder that cannot be used is said once there is something to keep in it.
        }
    }

    void SetzeHerkunft(const QString& herkunft)
    {
        FHerkunft = herkunft;
        FName.clear();
        FErster = {};
    }

    void Beginne()
    {
        try {
            const TOrdner ordner = *TOrdner::Oeffne(FOrt, true);
            if (!FName.isEmpty()) {
                FSchreiber.emplace(TSatzschreiber::ImOrdner(
                    ordner, [name = FName](int) { return name; }, true));
                return;
            }
            // Named when its first change is kept; the name is taken only once the file is
            // complete, the first of them that no other program has taken meanwhile.
            if (FErster.zeit.isEmpty())
                FErster = {Stamm(FHerkunft), TZeitname::Zeit(QDateTime::currentDateTime()), 1, {}};
            FSchreiber.emplace(TSatzschreiber::ImOrdner(
                ordner,
                [erster = FErster](int n) {
                    TZeitname name = erster;
                    name.nummer = n;
                    return name.Name();
                },
                false));
        } catch (const std::exception& fehler) {
            Fehler(fehler);
        }
    }

    void Schreibe(const QByteArray& saetze)
    {
        if (!FSchreiber)
            return;
        try {
            FSchreiber->Schreibe(saetze);
        } catch (const std::exception& fehler) {
            Fehler(fehler);
        }
    }

    void Schliesse()
    {
        if (!FSchreiber)
            return;
        try {
            FSchreiber->Schliesse();
            FName = FSchreiber->Name();
            FSchreiber.reset();
            FGescheitert = false;
            emit Geschrieben(FOrt.Pfad() + u'/' + NameAusBytes(FName));
        } catch (const std::exception& fehler) {
            Fehler(fehler);
        }
    }

    // A part written for a tree that has changed since: the file stays as it was.
    void Verwirf() { FSchreiber.reset(); }

    // The knowledge is saved: its kept copy goes, and the next change gets a new file.
    void Entferne(const QString& herkunft)
    {
        FSchreiber.reset();
        if (!FName.isEmpty()) {
            try {
                if (const std::optional<TOrdner> ordner = TOrdner::Oeffne(FOrt, false))
                    ordner->Loesche(FName);
            } catch (const EInOutError&) {
                // What cannot go now goes with the other old files.
            }
        }
        SetzeHerkunft(herkunft);
        FGescheitert = false;
    }

signals:
    void Geschrieben(const QString& datei);
    void Gescheitert(const QString& meldung);

private:
    // Named after the file the knowledge came from; a rescue of a rescue keeps the stem of the
    // knowledge it came from, so that its name carries one time only.
    static QString Stamm(const QString& herkunft)
    {
        if (herkunft.isEmpty())
            return QStringLiteral("Neues Wissen");
        if (const auto gerettet = TZeitname::Lies(BytesAusName(QFileInfo(herkunft).fileName())))
            return TZeitname::Gekuerzt(gerettet->stamm);
        return TZeitname::Stamm(herkunft);
    }

    void Fehler(const std::exception& fehler)
    {
        FSchreiber.reset();
        if (FOrt.Pfad().isEmpty())
            qWarning("Faunadrom: das Wissen konnte nicht gerettet werden: %s", fehler.what());
        else
            qWarning("Faunadrom: das Wissen konnte nicht in %s gerettet werden: %s",
                     qPrintable(FOrt.Pfad()), fehler.what());
        // Once for a run of failures: the user knows what to do after the first.
        if (std::exchange(FGescheitert, true))
            return;
        const QString grund = MitPunkt(QString::fromUtf8(fehler.what()));
        const QString wo =
            FOrt.Pfad().isEmpty() ? QString() : QStringLiteral(" in „%1“").arg(FOrt.Pfad());
        emit Gescheitert(QStringLiteral("Das Gelernte kann nicht%1 gerettet werden: %2 Speichern "
                                        "Sie es mit „Speichern unter...“.")
                             .arg(wo, grund));
    }

    TEigenerOrdner FOrt;
    QString FHerkunft;
    TZeitname FErster; // the name of the first rescue of this knowledge, before it is taken
    QByteArray FName;  // the name it took
    std::optional<TSatzschreiber> FSchreiber;
    bool FGescheitert = false;
};

TRettung::TRettung(const TEigenerOrdner& ordner, QObject* parent)
    : QObject(parent), FSchreiber(new TRettungsschreiber(ordner))
{
    FSchreiber->moveToThread(&FFaden);
    connect(&FFaden, &QThread::finished, FSchreiber, &QObject::deleteLater);
    connect(FSchreiber, &TRettungsschreiber::Geschrieben, this, &TRettung::Geschrieben);
    connect(FSchreiber, &TRettungsschreiber::Gescheitert, this, &TRettung::Gescheitert);
    FFaden.start();
    QMetaObject::invokeMethod(FSchreiber, &TRettungsschreiber::RaeumeAuf);
    FTakt.setInterval(0);
    connect(&FTakt, &QTimer::timeout, this, &TRettung::Schritt);
}

TRettung::~TRettung()
{
    // The knowledge is written out before it goes (TWissen::Beende); what is still pending here
    // needs memory, and where there is none it is lost rather than the program.
    try {
        SchreibeAus();
    } catch (...) {
    }
    FFaden.quit();
    FFaden.wait();
}

void TRettung::SetzeHerkunft(const QString& herkunft)
{
    QMetaObject::invokeMethod(FSchreiber,
                              [this, herkunft] { FSchreiber->SetzeHerkunft(herkunft); });
}

void TRettung::Behalte(const TWissensbaum& baum)
{
    if (FFolge)
        QMetaObject::invokeMethod(FSchreiber, &TRettungsschreiber::Verwirf);
    FFolge.emplace(&baum);
    QMetaObject::invokeMethod(FSchreiber, &TRettungsschreiber::Beginne);
    FTakt.start();
}

void TRettung::Schritt()
{
    if (!FFolge) {
        FTakt.stop();
        return;
    }
    QByteArray saetze;
    saetze.reserve(qsizetype(SaetzeJeSchritt) * SatzGroesse);
    TSatz satz{};
    bool weiter = true;
    for (int i = 0; i < SaetzeJeSchritt && (weiter = FFolge->Naechster(satz)); ++i)
        saetze.append(satz.data(), SatzGroesse);
    QMetaObject::invokeMethod(FSchreiber, [this, saetze] { FSchreiber->Schreibe(saetze); });
    if (weiter)
        return;
    FFolge.reset();
    FTakt.stop();
    QMetaObject::invokeMethod(FSchreiber, &TRettungsschreiber::Schliesse);
}

void TRettung::SchreibeAus()
{
    while (FFolge)
        Schritt();
    // Returns once the worker has done all it was handed.
    QMetaObject::invokeMethod(
        FSchreiber, [] {}, Qt::BlockingQueuedConnection);
}

void TRettung::Gespeichert(const QString& datei)
{
    if (FFolge) {
        FFolge.reset();
        FTakt.stop();
    }
    QMetaObject::invokeMethod(FSchreiber, [this, datei] { FSchreiber->Entferne(datei); });
}

#include "Rettung.moc"
