#include "Arbeitsordner.h"
#include "Hauptfenster.h"
#include "U_ausg.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Plays the user in the boxes that taking in opens: the file's name in the file dialog, the
// answer of each question box by its button's text, OK in the summary, whose text it records.
struct TNutzer
{
    TNutzer(QString datei, QStringList antworten)
        : FDatei(std::move(datei)), FAntworten(std::move(antworten))
    {
        QObject::connect(&FTakt, &QTimer::timeout, [this] {
            QWidget* oben = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<QFileDialog*>(oben)) {
                auto* feld = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                feld->setText(FDatei);
                QTest::keyClick(feld, Qt::Key_Return);
            } else if (auto* box = qobject_cast<QMessageBox*>(oben)) {
                if (box->icon() == QMessageBox::Information) {
                    bericht = box->text();
                    box->button(QMessageBox::Ok)->click();
                    return;
                }
                gefragt.append(box->text());
                const QString antwort =
                    FAntworten.isEmpty() ? QStringLiteral("&Weglassen") : FAntworten.takeFirst();
                for (QAbstractButton* taste : box->buttons())
                    if (taste->text() == antwort)
                        taste->click();
            }
        });
        FTakt.start(5);
    }
    QStringList gefragt;
    QString bericht;

private:
    QString FDatei;
    QStringList FAntworten;
    QTimer FTakt;
};

class Hinzunahmebefehl : public Hauptfenster
{
protected:
    QAction& Befehl()
    {
        for (QAction* befehl : programm.F_Ausgabe.Befehle())
            if (befehl->text() == QStringLiteral("Wissen hinzunehmen..."))
                return *befehl;
        throw std::logic_error("no command");
    }
    QTemporaryDir ordner{Arbeitsordner()};
};

} // namespace

// Right after start: another file's animals come in by the command of Wissenstruktur, with one
// question answered in its box; the summary says what became of them, and Rückgängig takes all
// of it out again as one step.
TEST_F(Hinzunahmebefehl, TakesInAnotherFileWithItsQuestionsAskedAndUndoesAsOneStep)
{
    Setze(QStringLiteral("Fliegt es(Hat es Krallen(Adler,Amsel),Hund)"));
    const QString kind = ordner.filePath(QStringLiteral("kind2.dat"));
    Baue(QStringLiteral("Fliegt es(Ist es schwarz(Rabe,Amsel),Miaut es(Katze,Hund))"))
        ->Speichern(kind);
    TNutzer nutzer(kind, {QStringLiteral("&Nein")});
    Befehl().trigger();
    EXPECT_EQ(nutzer.gefragt, QStringList{QStringLiteral("Rabe: Hat es Krallen?")});
    EXPECT_TRUE(nutzer.bericht.startsWith(
        QStringLiteral("Aus „kind2.dat“ hinzugenommen: 2 Tiere. Schon bekannt: 2 Tiere.")))
        << nutzer.bericht.toStdString();
    EXPECT_EQ(Baumtext(&wissen.Baum()),
              QStringLiteral("Fliegt es(Hat es Krallen(Adler,Ist es schwarz(Rabe,Amsel)),Miaut "
                             "es(Katze,Hund))"));
    EXPECT_EQ(wissen.Verlauf().undoText(), QStringLiteral("2 Tiere aus „kind2.dat“ hinzunehmen"));
    wissen.Rueckgaengig();
    EXPECT_EQ(Baumtext(&wissen.Baum()),
              QStringLiteral("Fliegt es(Hat es Krallen(Adler,Amsel),Hund)"));
}

// While a game runs, nothing takes in.
TEST_F(Hinzunahmebefehl, IsLockedWhileAGameRuns)
{
    EXPECT_TRUE(Befehl().isEnabled());
    bool waehrend = true;
    TRegie regie(fenster);
    regie.Tue([&] { waehrend = Befehl().isEnabled(); }).Antworte(Ja).SchliesseBox().Spiele();
    EXPECT_FALSE(waehrend);
    EXPECT_TRUE(Befehl().isEnabled());
}
