#include "Ersetzung.h"

#include "Dateiname.h"
#include "Deskriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <utility>

TErsetzung::TErsetzung(const TFassungen& fassungen, const QString& datei,
                       const std::optional<TDateistand>& bekannt,
                       TFassungen::TFortschritt fortschritt)
    : FFassungen(fassungen), FDatei(datei), FBekannt(bekannt), FFortschritt(std::move(fortschritt))
{}

bool TErsetzung::Kopiere(int deskriptor)
{
    try {
        FFassung = FFassungen.Bewahre(deskriptor, FDatei, FFortschritt);
        // The newest version held the same already.
        if (FFassung.isEmpty())
            FFassung = FFassungen.Neueste(FDatei);
        return true;
    } catch (const EInOutError& fehler) {
        FNichtBewahrt = fehler;
    } catch (const std::bad_alloc&) {
        FNichtBewahrt = EInOutError(ENOMEM);
    }
    return false;
}

bool TErsetzung::Bewahre(int deskriptor, const TDateistand& stand)
{
    if (deskriptor < 0) {
        FNichtBewahrt = EInOutError::AusSystemfehler(-deskriptor);
        return false;
    }
    FErsetzt = stand;
    // Kept before it was replaced, and unchanged since.
    if (FVorab && stand == *FVorab)
        return true;
    FNichtBewahrt.reset();
    if (Kopiere(deskriptor))
        return true;
    // Kept nowhere: it may go only where it is what this knowledge was read from or saved as
    // last, unchanged.
    return FBekannt && stand == *FBekannt;
}

void TErsetzung::VorDemSchreiben(bool anDerStelle)
{
    const TDeskriptor bisher(
        ::open(BytesAusName(FDatei).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    const std::optional<TDateistand> stand =
        bisher < 0 ? std::optional<TDateistand>() : TDateistand::Von(bisher);
    if (!stand) {
        FNichtBewahrt = EInOutError::AusSystemfehler(errno);
    } else {
        FErsetzt = stand;
        if (Kopiere(bisher))
            FVorab = stand;
    }
    // Beside, what cannot be kept now is tried again with what the new file takes the place of.
    if (!anDerStelle)
        return;
    // Written in place, a killed save would leave the file half written, with nothing to get it
    // back from.
    if (FNichtBewahrt) {
        const QString wo = FFassungen.Ordner().isEmpty()
                               ? QString()
                               : QStringLiteral(" in „%1“").arg(FFassungen.Ordner());
        throw EInOutError(FNichtBewahrt->Nummer(),
                          QStringLiteral("Die Datei bleibt, wie sie war: ihr bisheriger Inhalt "
                                         "kann nicht%1 aufbewahrt werden (%2). Speichern Sie "
                                         "unter einem anderen Namen")
                              .arg(wo, QString::fromUtf8(FNichtBewahrt->what())));
    }
    // A save killed from here on leaves the file torn: the note says so at the next start.
    FVermerk.emplace(FFassungen.Vermerke(Aufgeloest(FDatei), FFassung));
}
