#include "Gliederungsansicht.h"

#include "Gliederungssuche.h"

#include <QApplication>
#include <QKeyEvent>

void TGliederungsansicht::keyboardSearch(const QString& eingabe)
{
    if (!FSuche || eingabe.isEmpty())
        return;
    // Keys typed in quick succession make one word.
    const bool weiter = FSeit.isValid() && FSeit.elapsed() < QApplication::keyboardInputInterval();
    FGesucht = weiter ? FGesucht + eingabe : eingabe;
    FSeit.restart();
    const QModelIndex jetzt = currentIndex();
    // A word that grows stays where it fits; a new one goes on to the next.
    if (weiter && jetzt.isValid() &&
        jetzt.data(Qt::EditRole).toString().startsWith(FGesucht, Qt::CaseInsensitive))
        return;
    if (const QModelIndex gefunden = FSuche->Finde(FGesucht, jetzt, false); gefunden.isValid())
        Zeige(gefunden);
    else
        emit Hinweis(NichtGefunden(FGesucht));
}

QString TGliederungsansicht::NichtGefunden(const QString& text)
{
    return QStringLiteral("„%1“ kommt in der Gliederung nicht vor.").arg(text);
}

bool TGliederungsansicht::Zeige(const QModelIndex& index, TTiefe zuTief)
{
    int tiefe = 0;
    for (QModelIndex oben = index.parent(); oben.isValid() && tiefe <= MaxTiefe;
         oben = oben.parent())
        ++tiefe;
    if (tiefe > MaxTiefe) {
        if (zuTief == TTiefe::Melden)
            emit Hinweis(QStringLiteral("„%1“ liegt mehr als %2 Ebenen tief; so tief öffnet die "
                                        "Gliederung nicht. Das übersichtliche Bild zeigt es.")
                             .arg(index.data(Qt::EditRole).toString())
                             .arg(MaxTiefe));
        return false;
    }
    setCurrentIndex(index);
    scrollTo(index);
    return true;
}

void TGliederungsansicht::keyPressEvent(QKeyEvent* ereignis)
{
    // "*" opens everything below the current row: within the levels the view opens.
    if (ereignis->key() == Qt::Key_Asterisk && currentIndex().isValid()) {
        expandRecursively(currentIndex(), 50);
        return;
    }
    QTreeView::keyPressEvent(ereignis);
}

void TGliederungsansicht::currentChanged(const QModelIndex& jetzt, const QModelIndex& vorher)
{
    if (isActiveWindow()) {
        QTreeView::currentChanged(jetzt, vorher);
        return;
    }
    // Past the tree view's own, which adds nothing but telling screen readers.
    // NOLINTNEXTLINE(bugprone-parent-virtual-call)
    QAbstractItemView::currentChanged(jetzt, vorher);
}

void TGliederungsansicht::selectionChanged(const QItemSelection& gewaehlt,
                                           const QItemSelection& abgewaehlt)
{
    if (isActiveWindow()) {
        QTreeView::selectionChanged(gewaehlt, abgewaehlt);
        return;
    }
    // NOLINTNEXTLINE(bugprone-parent-virtual-call)
    QAbstractItemView::selectionChanged(gewaehlt, abgewaehlt);
}
