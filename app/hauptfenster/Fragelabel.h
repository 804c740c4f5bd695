#pragma once

#include <QLabel>

// A label for the question and the guess: plain text that wraps at word boundaries and, where a
// single word is wider than the label, within that word, so that no character is ever cut.
class TFragelabel : public QLabel
{
    Q_OBJECT

public:
    explicit TFragelabel(QWidget* parent = nullptr);

    // Sizes the label to its text, at most platz pixels wide and as high as its lines need.
    void Passe(int platz);

protected:
    void paintEvent(QPaintEvent* ereignis) override;

private:
    // Lays the text out in lines of at most this width; returns the height of the lines.
    int Layout(class QTextLayout& layout, int breite) const;
};
