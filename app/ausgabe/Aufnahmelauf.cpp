#include "Aufnahmelauf.h"

#include "Schnappschuss.h"

#include <QTimer>

#include <new>

TAufnahmelauf::TAufnahmelauf(const TWissensbaum& wurzel, std::size_t sofort, QObject* parent)
    : QObject(parent), FAufnahme(std::make_unique<TAufnahme>(&wurzel)), FTakt(new QTimer(this))
{
    FTakt->setSingleShot(true);
    FTakt->setInterval(0);
    connect(FTakt, &QTimer::timeout, this, &TAufnahmelauf::Schritt);
    // Counting and copying each node: a tree of up to sofort nodes is taken in one step.
    FAufnahme->Schritt(2 * sofort);
    if (!FAufnahme->Fertig())
        FTakt->start();
}

void TAufnahmelauf::Beende()
{
    FTakt->stop();
    FAufnahme.reset();
}

TAufnahmelauf::~TAufnahmelauf() = default;

bool TAufnahmelauf::Fertig() const
{
    return FAufnahme && FAufnahme->Fertig();
}

double TAufnahmelauf::Anteil() const
{
    return FAufnahme ? FAufnahme->Anteil() : 0;
}

std::shared_ptr<const TSchnappschuss> TAufnahmelauf::Nimm()
{
    return std::make_shared<const TSchnappschuss>(FAufnahme->Nimm());
}

void TAufnahmelauf::Schritt()
{
    // Some milliseconds' worth at a time. A copy that does not fit gives back what it took.
    bool aktuell = false;
    try {
        aktuell = FAufnahme->Schritt(100'000);
    } catch (const std::bad_alloc&) {
        Beende();
        emit OhneSpeicher();
        return;
    }
    if (!aktuell) {
        Beende();
        emit Veraltet();
        return;
    }
    if (FAufnahme->Fertig()) {
        emit Genommen();
        return;
    }
    FTakt->start();
}
