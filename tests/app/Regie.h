#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>

class QWidget;
class TF_Tiere;

// Types text into a field as a user would, any character included.
void Tippe(QWidget& feld, const QString& text);

// Plays the user's part while a game runs inside its own waits: each step runs when the
// program waits for the user, the next one after the program has answered.
class TRegie : public QObject
{
public:
    explicit TRegie(TF_Tiere& fenster);

    // Selects the answer and clicks "Weiter".
    TRegie& Antworte(bool ja);
    // Clicks "Weiter" with the radio buttons as they are.
    TRegie& Weiter();
    // Presses Rücktaste where the focus is.
    TRegie& Zurueck();
    // Types the two fields, as far as they are enabled, and clicks "Weiter".
    TRegie& Lerne(const QString& tier, const QString& frage);
    // Closes the open message box with "OK" and records its text in boxen.
    TRegie& SchliesseBox();
    // Types the name into the open file dialog and confirms it; an empty name cancels.
    // Records the name the dialog proposed in vorschlaege.
    TRegie& WaehleDatei(const QString& name);
    // Any other step: reads what the user sees, or acts.
    TRegie& Tue(std::function<void()> schritt);

    // Picks "Raten" and returns when the game is over.
    void Spiele() { Waehle("M_Raten"); }
    // Picks a menu command and returns when it is done.
    void Waehle(const char* befehl);

    // The question shown when each step ran, and the texts of the closed boxes.
    QStringList fragen;
    QStringList boxen;
    QStringList vorschlaege;

private:
    void Schritt();

    TF_Tiere& FFenster;
    std::deque<std::function<void()>> FSchritte;
    QTimer FTakt;
};
