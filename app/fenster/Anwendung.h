#pragma once

#include "Fehler.h"

#include <QApplication>
#include <QString>

#include <exception>
#include <utility>

class QMessageBox;

// The application's title: the program file's name without its folder and without everything
// from its first "." on, its first character unchanged and every later letter in lower case.
QString AnwendungsTitel(const QString& programmDatei);
// The title of this process.
QString AnwendungsTitel();

// The top-level error handler: the message in a stop box with one "OK"; the program goes on.
void ZeigeFehler(const QString& meldung);
void ZeigeFehler(const std::exception& fehler);

// The program is ending: no window is left open that keeps it running.
bool ProgrammEndet();
// Runs a modal box. While the program is ending the box closes again at once, since no user
// is left to answer it.
int ZeigeModal(QMessageBox& box);

// Wraps a handler so that no exception unwinds through Qt: errors go to the top-level handler.
template <class Handler> auto Abgesichert(Handler handler)
{
    return [handler = std::move(handler)]() {
        try {
            handler();
        } catch (const std::exception& fehler) {
            ZeigeFehler(fehler);
        }
    };
}

// Catches what still escapes an event handler, as the last net behind Abgesichert.
class TAnwendung : public QApplication
{
public:
    TAnwendung(int& argc, char** argv);
    bool notify(QObject* empfaenger, QEvent* ereignis) override;
};
