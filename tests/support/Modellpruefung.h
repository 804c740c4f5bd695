/*
 * While an object of this class lives, it replaces Qt's process-wide message handler, and what the
 * model tester logs as a warning or worse gathers in a static list.
 */
#pragma once

#include <QAbstractItemModelTester>
#include <QStringList>

#include <string_view>
#include <utility>

// What Qt's model tester finds wrong, as failures of the test.
class TModellpruefung
{
public:
    TModellpruefung() { FVorher = qInstallMessageHandler(&Nimm); }
    ~TModellpruefung() { qInstallMessageHandler(FVorher); }
    TModellpruefung(const TModellpruefung&) = delete;
    TModellpruefung& operator=(const TModellpruefung&) = delete;

    static QStringList Befunde() { return std::exchange(FBefunde, {}); }

private:
    static void Nimm(QtMsgType art, const QMessageLogContext& kontext, const QString& text)
    {
        // A null category must be ruled out before the comparison; messages not gathered here are
        // dropped, not passed on to FVorher.
        if (art != QtDebugMsg && art != QtInfoMsg && kontext.category &&
            std::string_view(kontext.category) == "qt.modeltest")
            FBefunde.append(text);
    }
    static inline QStringList FBefunde;
    QtMessageHandler FVorher;
};
