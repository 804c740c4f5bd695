#include "Arbeitsordner.h"
#include "Dateien.h"
#include "Zielart.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

// What stands where a file is to be written, a link taken to what it leads to, and what a
// writer says of each that is no file.
TEST(Zielart, SaysWhatStandsThereAndWhatIsNoFile)
{
    const QTemporaryDir ordner(Arbeitsordner());
    const QString datei = ordner.filePath(QStringLiteral("datei.dat"));
    const QString fifo = ordner.filePath(QStringLiteral("fifo"));
    const QString link = ordner.filePath(QStringLiteral("link"));
    Schreibe(datei, "x");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(datei, link));
    struct Fall
    {
        QString pfad;
        TZielart art;
        const char* meldung;
    };
    const Fall faelle[] = {
        {datei, TZielart::Datei, nullptr},
        {link, TZielart::Datei, nullptr},
        {ordner.filePath(QStringLiteral("fehlt.dat")), TZielart::Fehlt, nullptr},
        {ordner.path(), TZielart::Ordner, "Ordner statt Datei"},
        {fifo, TZielart::Fifo, "FIFO statt Datei"},
        {QStringLiteral("/dev/null"), TZielart::Geraet, "Gerät statt Datei"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.pfad.toStdString());
        EXPECT_EQ(Zielart(fall.pfad), fall.art);
        if (fall.meldung) {
            EXPECT_STREQ(KeineDatei(fall.art).what(), fall.meldung);
        }
    }
    // A name below a file cannot be reached: said as the system says it.
    EXPECT_THROW(Zielart(datei + QStringLiteral("/x.dat")), EInOutError);
}
