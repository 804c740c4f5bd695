#pragma once

#include <QAbstractScrollArea>

#include <vector>

// A bar chart of how many animals are reached after 1, 2, 3 … questions: a bar for each number
// of questions, its count above it and the number below. Every bar is as wide as its numbers,
// so a chart of many bars scrolls sideways and paints only the bars in view. The arrow keys go
// from bar to bar; screen readers read the numbers in its description: all of them, or for many
// bars a summary, and the bar the keyboard is at.
class TVerteilungsbild : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit TVerteilungsbild(QWidget* parent = nullptr);

    // verteilung[k]: the animals after k questions; the bars begin at ab questions.
    void Zeige(std::vector<int> verteilung, int ab);
    // No bars, and why, for a screen reader.
    void Leere(const QString& warum);
    // The bar of k questions, in the viewport, where it would be when out of view; empty where
    // there is none.
    QRect Balken(int fragen) const;
    // Where the count above that bar and the number below it are drawn; empty where there is no
    // bar.
    QRect Zahl(int fragen) const;
    QRect Nummer(int fragen) const;
    // The number of questions of the bar the keyboard is at; the first bar until a key moves.
    int Gewaehlt() const { return FGewaehlt; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Up to so many bars a screen reader reads each of them; beyond, a summary.
    static constexpr int VorleseGrenze = 100;

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void mousePressEvent(QMouseEvent* ereignis) override;
    void wheelEvent(QWheelEvent* ereignis) override;
    void focusInEvent(QFocusEvent* ereignis) override;
    void focusOutEvent(QFocusEvent* ereignis) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int Anzahl() const { return int(FVerteilung.size()) - FAb; }
    // The area of the bars in the viewport, below the counts and above the numbers.
    QRect Flaeche() const;
    // The width each bar takes with its gap: as wide as the widest number at least.
    int Breite() const;
    // How many bars the viewport shows whole.
    int Sichtbar() const;
    // The slot of a bar: its width, the height of the viewport.
    QRect Platz(int fragen) const;
    void PasseBereichAn();
    // Measures the widest number anew, for a new distribution or font.
    void MissZahlen();
    // Puts the keyboard on that bar, scrolls it into view and says it.
    void Waehle(int fragen);
    void Beschreibe();

    std::vector<int> FVerteilung;
    int FAb = 0;
    // The greatest count, the scale of every bar; found once for each distribution.
    int FMeiste = 1;
    // The first bar of that count.
    int FHoechster = 0;
    // The widest number drawn, in pixels.
    int FZahlbreite = 0;
    int FGewaehlt = 0;
    // Whether a key has chosen a bar since the chart took the focus: its description then
    // says that bar.
    bool FEinzeln = false;
    // What a screen reader hears of a chart without bars.
    QString FLeer;
};
