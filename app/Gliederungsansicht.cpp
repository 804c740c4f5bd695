#include "Gliederungsansicht.h"

#include "Gliederung.h"
#include "Wissensbaum.h"

#include <QApplication>

void TGliederungsansicht::keyboardSearch(const QString& eingabe)
{
    auto* gliederung = qobject_cast<TGliederung*>(model());
    if (!gliederung || eingabe.isEmpty())
        return;
    // Keys typed in quick succession make one word.
    const bool weiter = FSeit.isValid() && FSeit.elapsed() < QApplication::keyboardInputInterval();
    FGesucht = weiter ? FGesucht + eingabe : eingabe;
    FSeit.restart();
    const QModelIndex jetzt = currentIndex();
    // A word that grows stays where it fits; a new one goes on to the next.
    if (weiter && jetzt.isValid() &&
        gliederung->Knoten(jetzt)->GibInhalt().startsWith(FGesucht, Qt::CaseInsensitive))
        return;
    const QModelIndex gefunden = gliederung->Finde(FGesucht, jetzt, false);
    if (!gefunden.isValid())
        return;
    setCurrentIndex(gefunden);
    scrollTo(gefunden);
}
