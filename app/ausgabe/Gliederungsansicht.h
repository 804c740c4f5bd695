#pragma once

#include <QElapsedTimer>
#include <QTreeView>

class TGliederungssuche;

// The view of the outline: typing finds an animal or question by the start of its text anywhere
// in the tree, also inside collapsed questions, and opens the way to it. Qt's tree view lays out
// open rows level by level through its own calls, so it opens no more than MaxTiefe levels; the
// tidy picture shows a tree of any depth.
class TGliederungsansicht : public QTreeView
{
    Q_OBJECT

public:
    static constexpr int MaxTiefe = 1000;

    using QTreeView::QTreeView;

    // What typing finds with; nothing is found without it.
    void SetzeSuche(const TGliederungssuche* suche) { FSuche = suche; }
    void keyboardSearch(const QString& eingabe) override;
    // Makes the row current and opens the way to it; false where it lies deeper than the view
    // opens, which a hint says unless it is Still.
    enum class TTiefe { Melden, Still };
    bool Zeige(const QModelIndex& index, TTiefe zuTief = TTiefe::Melden);
    // The hint for a text found nowhere.
    static QString NichtGefunden(const QString& text);

signals:
    // What the user should know and need not answer: a row deeper than the view opens, a search
    // that found nothing. Said beside the view, not in a box, so that typing goes on.
    void Hinweis(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
    // A row that becomes current or selected while the window is not active is not told to
    // screen readers: they speak of the window the user is in.
    void currentChanged(const QModelIndex& jetzt, const QModelIndex& vorher) override;
    void selectionChanged(const QItemSelection& gewaehlt,
                          const QItemSelection& abgewaehlt) override;

private:
    const TGliederungssuche* FSuche = nullptr;
    QString FGesucht;
    QElapsedTimer FSeit;
};
