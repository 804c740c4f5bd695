#include "Aufnahmelauf.h"

#include "Schnappschuss.h"

#include <QTimer>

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
    // Some milliseconds' worth at a time.
    if (!FAufnahme->Schritt(100'000)) {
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
