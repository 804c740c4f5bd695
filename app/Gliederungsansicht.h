#pragma once

#include <QElapsedTimer>
#include <QTreeView>

// The view of the outline: typing finds an animal or question by the start of its text anywhere
// in the tree, also inside collapsed questions, and opens the way to it.
class TGliederungsansicht : public QTreeView
{
    Q_OBJECT

public:
    using QTreeView::QTreeView;

    void keyboardSearch(const QString& eingabe) override;

private:
    QString FGesucht;
    QElapsedTimer FSeit;
};
