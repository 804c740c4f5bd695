#include "Gliederung.h"

TGliederung::TGliederung(std::shared_ptr<const TSchnappschuss> baum, QObject* parent)
    : QAbstractItemModel(parent), FBaum(std::move(baum))
{}

std::vector<int> TGliederung::Kinder(int knoten) const
{
    if (knoten < 0)
        return FBaum->knoten.empty() ? std::vector<int>{} : std::vector<int>{0};
    std::vector<int> kinder;
    for (const int kind :
         {FBaum->knoten[std::size_t(knoten)].links, FBaum->knoten[std::size_t(knoten)].rechts})
        if (kind >= 0)
            kinder.push_back(kind);
    return kinder;
}

int TGliederung::Knoten(const QModelIndex& index) const
{
    return index.isValid() ? int(index.internalId()) : -1;
}

QModelIndex TGliederung::index(int row, int column, const QModelIndex& parent) const
{
    const std::vector<int> kinder = Kinder(Knoten(parent));
    if (column != 0 || row < 0 || row >= int(kinder.size()))
        return {};
    return createIndex(row, 0, quintptr(kinder[std::size_t(row)]));
}

QModelIndex TGliederung::parent(const QModelIndex& child) const
{
    const int knoten = Knoten(child);
    if (knoten <= 0)
        return {};
    const int eltern = FBaum->knoten[std::size_t(knoten)].eltern;
    const int grosseltern = FBaum->knoten[std::size_t(eltern)].eltern;
    const std::vector<int> geschwister = Kinder(grosseltern);
    const auto stelle = std::find(geschwister.begin(), geschwister.end(), eltern);
    return createIndex(int(stelle - geschwister.begin()), 0, quintptr(eltern));
}

int TGliederung::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    return int(Kinder(Knoten(parent)).size());
}

int TGliederung::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant TGliederung::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    const int knoten = Knoten(index);
    const auto& k = FBaum->knoten[std::size_t(knoten)];
    const bool frage = k.links >= 0 || k.rechts >= 0;
    QString text = frage ? k.text + u'?' : k.text;
    const int eltern = k.eltern;
    if (eltern >= 0)
        text = (FBaum->knoten[std::size_t(eltern)].links == knoten ? QStringLiteral("ja: ")
                                                                   : QStringLiteral("nein: ")) +
               text;
    return text;
}
