#pragma once

#include "Dateistand.h"
#include "Fassungen.h"
#include "Fehler.h"
#include "Vermerk.h"

#include <QString>

#include <optional>

// What one save replaces. Another copy of the program may have saved into the file, or it is
// another file of the same name: what it held is kept as an earlier version, before anything of
// it is replaced, so that a save killed at any point loses nothing. Written in place, a note
// says until the file is whole that it may be torn. Written beside, the new file takes its
// place in one step; what came out is kept again where it is not what was kept before: another
// program's save, meanwhile.
class TErsetzung
{
public:
    // bekannt: the file as the knowledge last read or saved it, where it did.
    TErsetzung(const TFassungen& fassungen, const QString& datei,
               const std::optional<TDateistand>& bekannt,
               TFassungen::TFortschritt fortschritt = {});

    // Before the file is replaced: keeps it. Written in place (anDerStelle), where it cannot be
    // kept, throws, and nothing is written.
    void VorDemSchreiben(bool anDerStelle);
    // Keeps what the file held, open at deskriptor (or -errno), as stand says it was, once it
    // is replaced. Whether it may go then: where it cannot be kept, only if it is the file as
    // known.
    bool Bewahre(int deskriptor, const TDateistand& stand);

    // Why what the file held is not kept, if it is not.
    const std::optional<EInOutError>& NichtBewahrt() const { return FNichtBewahrt; }
    // The version that holds it, where it is kept.
    const QString& Fassung() const { return FFassung; }
    // Whether the file replaced was not the one known: changed elsewhere since.
    bool Anderswo() const { return FErsetzt && FBekannt && *FErsetzt != *FBekannt; }

private:
    // Copies what is open at deskriptor as a version; whether it is kept.
    bool Kopiere(int deskriptor);

    const TFassungen& FFassungen;
    QString FDatei;
    std::optional<TDateistand> FBekannt;
    TFassungen::TFortschritt FFortschritt;
    std::optional<TDateistand> FErsetzt;
    // The file as it was kept before it was replaced.
    std::optional<TDateistand> FVorab;
    std::optional<EInOutError> FNichtBewahrt;
    QString FFassung;
    // Goes with this, after the writer, once the file is whole again.
    std::optional<TVermerk> FVermerk;
};
