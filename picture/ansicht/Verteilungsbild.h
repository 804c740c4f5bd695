#pragma once

#include <QWidget>

#include <vector>

// A small bar chart of how many animals are reached after 1, 2, 3 … questions: a bar for each
// number of questions, its count above it. Screen readers read the same numbers in its
// description.
class TVerteilungsbild : public QWidget
{
    Q_OBJECT

public:
    explicit TVerteilungsbild(QWidget* parent = nullptr);

    // verteilung[k]: the animals after k questions; the bars begin at ab questions.
    void Zeige(std::vector<int> verteilung, int ab);
    // The bar of k questions, in the widget; empty where there is none.
    QRect Balken(int fragen) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* ereignis) override;

private:
    // The area of the bars, below the counts and above the numbers of questions.
    QRect Flaeche() const;

    std::vector<int> FVerteilung;
    int FAb = 0;
};
