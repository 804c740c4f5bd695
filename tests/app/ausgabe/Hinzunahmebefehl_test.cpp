#include "Arbeitsordner.h"
#include "Hauptfenster.h"
#include "U_ausg.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QTreeView>

#include <functional>

namespace {

// What a label shows: a text taken as markup shows without its tags.
QString Gezeigt(const QLabel* text)
{
    if (!text)
        return {};
    const bool markup = text->textFormat() == Qt::RichText ||
                        (text->textFormat() == Qt::AutoText && Qt::mightBeRichText(text->text()));
    return markup ? QTextDocumentFragment::fromHtml(text->text()).toPlainText() : text->text();
}

// Plays the user in the boxes that taking in opens: the file's name in the file dialog, each
// answer in turn (a question box's button by its text, or the text of a missing question), OK in
// the summary and in an error box, whose texts it records.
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
            } else if (auto* eingabe = qobject_cast<QInputDialog*>(oben)) {
                if (beimFragen)
                    beimFragen();
                gefragt.append(Gezeigt(eingabe->findChild<QLabel*>()));
                eingabe->setTextValue(FAntworten.isEmpty() ? QString() : FAntworten.takeFirst());
                eingabe->accept();
            } else if (auto* box = qobject_cast<QMessageBox*>(oben)) {
                if (box->icon() != QMessageBox::Question) {
                    (box->icon() == QMessageBox::Information ? bericht : fehler) = box->text();
                    box->button(QMessageBox::Ok)->click();
                    return;
                }
                if (beimFragen)
                    beimFragen();
                gefragt.append(Gezeigt(box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))));
                hinweise.append(
                    Gezeigt(box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))));
                const QString antwort =
                    FAntworten.isEmpty() ? QStringLiteral("&Weglassen") : FAntworten.takeFirst();
                if (antwort == QStringLiteral("Escape"))
                    QTest::keyClick(box, Qt::Key_Escape);
                for (QAbstractButton* taste : box->buttons())
                    if (taste->text() == antwort)
                        taste->click();
            }
        });
        FTakt.start(5);
    }
    std::function<void()> beimFragen; // called as each question shows
    QStringList gefragt;
    QStringList hinweise;
    QString bericht;
    QString fehler;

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

// While a question shows, the tree holds what is taken in so far, and the outline shows none of
// it; afterwards it shows what was taken in.
TEST_F(Hinzunahmebefehl, WhileAskingTheOutlineShowsNoTreeHalfTakenIn)
{
    Setze(QStringLiteral("Fliegt es(Adler,Hund)"));
    programm.F_Ausgabe.show();
    programm.F_Ausgabe.Gliederung();
    const QString kind = ordner.filePath(QStringLiteral("kind5.dat"));
    // The blackbird goes in without a question; the bat then meets it and the eagle.
    Baue(QStringLiteral("Fliegt es(Hat es Federn(Amsel,Fledermaus),Hund)"))->Speichern(kind);
    TNutzer nutzer(kind, {});
    QAbstractItemModel* modell = programm.F_Ausgabe.Gliederungsansicht().model();
    QList<int> zeilen;
    nutzer.beimFragen = [&] { zeilen.append(modell->rowCount()); };
    Befehl().trigger();
    EXPECT_EQ(nutzer.gefragt.size(), 1);
    EXPECT_EQ(zeilen, QList<int>{0});
    EXPECT_EQ(Baumtext(&wissen.Baum()),
              QStringLiteral("Fliegt es(Hat es Federn(Amsel,Adler),Hund)"));
    ASSERT_EQ(modell->rowCount(), 1);
    const QModelIndex wurzel = modell->index(0, 0);
    ASSERT_EQ(modell->rowCount(wurzel), 2);
    EXPECT_EQ(modell->rowCount(modell->index(0, 0, wurzel)), 2);
}

// An animal whose own way does not tell it from the one it meets is placed under the question the
// user types, on the side the user answers.
TEST_F(Hinzunahmebefehl, AsksForAMissingQuestionAndItsAnswer)
{
    // Names from a file show as they are, markup too.
    Setze(QStringLiteral("Fliegt es(Adler,Hund)"));
    const QString kind = ordner.filePath(QStringLiteral("kind3.dat"));
    Baue(QStringLiteral("Fliegt es(<b>Rabe</b>,Hund)"))->Speichern(kind);
    // The first question typed is asked on the way already: said, and asked again.
    TNutzer nutzer(kind, {QStringLiteral("Fliegt es"), QStringLiteral("Ist es schwarz"),
                          QStringLiteral("&Ja")});
    Befehl().trigger();
    const QString frage = QStringLiteral("Keine Frage von „<b>Rabe</b>“ unterscheidet es von "
                                         "„Adler“. Welche Frage tut es? (Leer: weglassen)");
    EXPECT_EQ(nutzer.gefragt,
              (QStringList{frage, frage, QStringLiteral("<b>Rabe</b>: Ist es schwarz?")}));
    EXPECT_EQ(nutzer.fehler, QStringLiteral("„Fliegt es?“ wird auf dem Weg zu „Adler“ schon "
                                            "gefragt und kann die beiden nicht unterscheiden. "
                                            "Bitte geben Sie eine andere Frage an."));
    EXPECT_EQ(nutzer.hinweise,
              QStringList{QStringLiteral("Wie beantwortet „<b>Rabe</b>“ Ihre Frage? „Weglassen“ "
                                         "nimmt „<b>Rabe</b>“ nicht auf.")});
    EXPECT_EQ(Baumtext(&wissen.Baum()),
              QStringLiteral("Fliegt es(Ist es schwarz(<b>Rabe</b>,Adler),Hund)"));
}

// Escape leaves the animal out; where nothing else comes in, the knowledge and its history stay
// as they were, and the summary names the animal with the question it stopped at.
TEST_F(Hinzunahmebefehl, EscapeLeavesTheAnimalOut)
{
    Setze(QStringLiteral("Fliegt es(Adler,Hund)"));
    const QString kind = ordner.filePath(QStringLiteral("kind4.dat"));
    Baue(QStringLiteral("Ist es schwarz(Rabe,Hund)"))->Speichern(kind);
    TNutzer nutzer(kind, {QStringLiteral("Escape")});
    Befehl().trigger();
    EXPECT_EQ(nutzer.gefragt, QStringList{QStringLiteral("Rabe: Fliegt es?")});
    EXPECT_EQ(nutzer.bericht,
              QStringLiteral("Aus „kind4.dat“ hinzugenommen: 0 Tiere. Schon bekannt: 1 Tier.\n"
                             "Weggelassen: „Rabe“, keine Antwort auf „Fliegt es?“."));
    EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Fliegt es(Adler,Hund)"));
    EXPECT_FALSE(wissen.Verlauf().canUndo());
}

// A file that cannot be read is said as Öffnen says it, and the knowledge stays as it was, with
// nothing to undo.
TEST_F(Hinzunahmebefehl, AFileThatCannotBeReadIsSaidAndChangesNothing)
{
    Setze(QStringLiteral("Fliegt es(Adler,Hund)"));
    const QString kaputt = ordner.filePath(QStringLiteral("kaputt.dat"));
    QFile datei(kaputt);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("kein Wissen");
    datei.close();
    TNutzer nutzer(kaputt, {});
    Befehl().trigger();
    EXPECT_EQ(nutzer.fehler, QStringLiteral("Read beyond end of file."));
    EXPECT_TRUE(nutzer.bericht.isEmpty());
    EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Fliegt es(Adler,Hund)"));
    EXPECT_FALSE(wissen.Verlauf().canUndo());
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
