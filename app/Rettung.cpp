#include "Rettung.h"

#include "Satzdatei.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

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
    explicit TRettungsschreiber(QString ordner) : FOrdner(std::move(ordner)) {}

    void RaeumeAuf()
    {
        const QDateTime grenze = QDateTime::currentDateTime().addDays(-TRettung::Tage);
        for (const QFileInfo& datei :
             QDir(FOrdner).entryInfoList({QStringLiteral("*.dat")}, QDir::Files))
            if (datei.lastModified() < grenze)
                QFile::remove(datei.absoluteFilePath());
    }

    void SetzeHerkunft(const QString& herkunft)
    {
        FHerkunft = herkunft;
        FDatei.clear();
    }

    void Beginne()
    {
        try {
            if (FDatei.isEmpty())
                FDatei = NeueDatei();
            FSatzdatei.emplace(TSatzdatei::ZumSchreiben(FDatei));
        } catch (const std::exception& fehler) {
            Fehler(fehler);
        }
    }

    void Schreibe(const QByteArray& saetze)
    {
        if (!FSatzdatei)
            return;
        try {
            FSatzdatei->Schreibe(saetze);
        } catch (const std::exception& fehler) {
            Fehler(fehler);
        }
    }

    void Schliesse()
    {
        if (!FSatzdatei)
            return;
        try {
            FSatzdatei->Schliesse();
            FSatzdatei.reset();
            emit Geschrieben(FDatei);
        } catch (const std::exception& fehler) {
            Fehler(fehler);
        }
    }

    // A part written for a tree that has changed since: the file stays as it was.
    void Verwirf() { FSatzdatei.reset(); }

    // The knowledge is saved: its kept copy goes, and the next change gets a new file.
    void Entferne(const QString& herkunft)
    {
        FSatzdatei.reset();
        if (!FDatei.isEmpty())
            QFile::remove(FDatei);
        SetzeHerkunft(herkunft);
    }

signals:
    void Geschrieben(const QString& datei);

private:
    // Named after where the knowledge came from and when its first change was kept; taken
    // before it is written, so that no other program takes it meanwhile.
    QString NeueDatei()
    {
        if (!QDir().mkpath(FOrdner))
            throw EInOutError::AusSystemfehler(errno);
        const QString name = FHerkunft.isEmpty() ? QStringLiteral("Neues Wissen")
                                                 : QFileInfo(FHerkunft).completeBaseName();
        const QString zeit =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
        for (int n = 1;; ++n) {
            QFile datei(QDir(FOrdner).filePath(
                n == 1 ? QStringLiteral("%1 %2.dat").arg(name, zeit)
                       : QStringLiteral("%1 %2 (%3).dat").arg(name, zeit).arg(n)));
            if (datei.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                return datei.fileName();
            if (datei.exists())
                continue;
            throw EInOutError::AusSystemfehler(errno);
        }
    }

    void Fehler(const std::exception& fehler)
    {
        FSatzdatei.reset();
        qWarning("Faunadrom: das Wissen konnte nicht in %s gerettet werden: %s",
                 qPrintable(FOrdner), fehler.what());
    }

    QString FOrdner;
    QString FHerkunft;
    QString FDatei;
    std::optional<TSatzdatei> FSatzdatei;
};

TRettung::TRettung(const QString& ordner, QObject* parent)
    : QObject(parent), FSchreiber(new TRettungsschreiber(ordner))
{
    FSchreiber->moveToThread(&FFaden);
    connect(&FFaden, &QThread::finished, FSchreiber, &QObject::deleteLater);
    connect(FSchreiber, &TRettungsschreiber::Geschrieben, this, &TRettung::Geschrieben);
    FFaden.start();
    QMetaObject::invokeMethod(FSchreiber, &TRettungsschreiber::RaeumeAuf);
    FTakt.setInterval(0);
    connect(&FTakt, &QTimer::timeout, this, &TRettung::Schritt);
}

TRettung::~TRettung()
{
    SchreibeAus();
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
    saetze.reserve(qsizetype(SaetzeJeSchritt) * TSatzdatei::SatzGroesse);
    TSatzdatei::TSatz satz{};
    bool weiter = true;
    for (int i = 0; i < SaetzeJeSchritt && (weiter = FFolge->Naechster(satz)); ++i)
        saetze.append(satz.data(), TSatzdatei::SatzGroesse);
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
