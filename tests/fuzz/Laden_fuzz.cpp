#include "Satzdatei.h"
#include "Wissensbaum.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>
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
    const QString eingabe = Ordner() + QStringLiteral("/eingabe.dat");
    const QString ausgabe = Ordner() + QStringLiteral("/ausgabe.dat");
    QFile datei(eingabe);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    datei.write(reinterpret_cast<const char*>(daten), qint64(groesse));
    datei.close();

    TWissensbaum baum(QStringLiteral("Amsel"));
    try {
        baum.Laden(eingabe);
    } catch (const EInOutError& fehler) {
        if (fehler.Nummer() != 100)
            std::abort();
        if (!baum.IstBlatt() || baum.GibInhalt() != QStringLiteral("Amsel"))
            std::abort(); // a failed load must change nothing
        return 0;
    } catch (const EZuTief&) {
        return 0;
    }
    baum.Speichern(ausgabe);
    TWissensbaum wieder;
    wieder.Laden(ausgabe);
    if (!Gleich(&baum, &wieder))
        std::abort();
    return 0;
}
