#pragma once

#include <QObject>

#include <cstddef>
#include <memory>

class QTimer;
class TAufnahme;
class TWissensbaum;
struct TSchnappschuss;

// Takes the snapshot of a tree on the thread of the windows: a small tree at once, a large one a
// step at a time between the window's events, so that the windows stay live meanwhile.
class TAufnahmelauf : public QObject
{
    Q_OBJECT

public:
    // A tree of up to sofort nodes is taken before this returns; a larger one goes on in steps.
    // The root must stay until the taking is complete or has ended.
    TAufnahmelauf(const TWissensbaum& wurzel, std::size_t sofort, QObject* parent = nullptr);
    ~TAufnahmelauf() override;

    bool Fertig() const;
    // Ends the taking: it touches the tree no more, and signals nothing more.
    void Beende();
    // How much is taken, 0 to 1.
    double Anteil() const;
    // The snapshot, once complete.
    std::shared_ptr<const TSchnappschuss> Nimm();

signals:
    // Taken in steps, the snapshot is complete.
    void Genommen();
    // The tree changed while it was taken: the taking has ended, and touches the tree no more.
    void Veraltet();
    // Memory ran out while it was taken in steps: the taking has ended, and what it took is
    // given back.
    void OhneSpeicher();

private:
    void Schritt();

    std::unique_ptr<TAufnahme> FAufnahme;
    QTimer* FTakt;
};
