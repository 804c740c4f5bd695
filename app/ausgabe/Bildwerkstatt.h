#pragma once

#include "Baumplan.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

class TBildarbeit;
class TPaintBox;
struct TSchnappschuss;

// Makes the two pictures of a large tree's snapshot on threads of their own, while the windows
// stay live: the picture drawn to the window's size, and the tidy layout. Each goes on by itself
// and can be cancelled; work asked for anew replaces the work for the same picture.
class TBildwerkstatt : public QObject
{
    Q_OBJECT

public:
    enum class TBild { Klassisch, Uebersichtlich };

    explicit TBildwerkstatt(QObject* parent = nullptr);
    ~TBildwerkstatt() override;

    // The picture of baum drawn to the surface's size, in its fonts and colours as they are now.
    void Zeichne(std::shared_ptr<const TSchnappschuss> baum, const TPaintBox& flaeche);
    // The tidy layout of baum in these measures.
    void Ordne(std::shared_ptr<const TSchnappschuss> baum, const TBaumplan::TMasse& masse);

    bool Arbeitet(TBild bild) const;
    // How much of the work is done, 0 to 1.
    double Anteil(TBild bild) const;
    void Abbrechen(TBild bild);
    // Drops the work for a picture at once: what it would make is of no use any more.
    void Verwirf(TBild bild);

signals:
    // The picture drawn to the window's size, or the layout, is complete.
    void Gezeichnet(const QImage& bild);
    void Geordnet(const std::shared_ptr<const TBaumplan>& plan);
    // The work for a picture has ended, after its result if it has one: done, cancelled, or
    // failed, and then fehler says why.
    void Beendet(TBild bild, const QString& fehler);

private:
    struct TAuftrag;
    TAuftrag& Auftrag(TBild bild) const;
    void Fertig(TBild bild);

    std::unique_ptr<TAuftrag> FKlassisch;
    std::unique_ptr<TAuftrag> FUebersichtlich;
};
