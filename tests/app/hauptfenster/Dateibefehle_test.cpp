#include "Ablage.h"
#include "Dateien.h"
#include "Fassungen.h"
#include "Hauptfenster.h"
#include "Pruefaufruf.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class Dateibefehle : public Hauptfenster
{
protected:
    QString Pfad(const char* name) const { return ordner.filePath(QString::fromLatin1(name)); }
    // What the list of the open dialog shows, by name, once it has followed its folder and
    // filter; a failure names what it shows.
    static void ErwarteListe(QFileDialog& dialog, const QStringList& namen)
    {
        auto* liste = dialog.findChild<QListView*>(QStringLiteral("listView"));
        ASSERT_NE(liste, nullptr);
        const auto gezeigt = [&] {
            QStringList texte;
            const QAbstractItemModel* modell = liste->model();
            for (int zeile = 0; zeile < modell->rowCount(liste->rootIndex()); ++zeile)
                texte.append(modell->index(zeile, 0, liste->rootIndex()).data().toString());
            texte.sort();
            return texte;
        };
        // A changed filter applies a moment later: until then the list may show what it
        // showed before.
        QCoreApplication::processEvents();
        (void)QTest::qWaitFor([&] { return gezeigt() == namen; });
        EXPECT_EQ(gezeigt(), namen);
    }
    void Speichere(const QString& name)
    {
        TRegie regie(fenster);
        regie.WaehleDatei(name).Waehle("M_Speichern");
    }
    // The file dialog of the command befehl, as it is after a user opened and cancelled it once:
    // the window makes it on first use.
    QFileDialog& DialogVon(const char* befehl)
    {
        const char* name = befehl == std::string_view("M_Oeffnen") ? "OpenDialog1" : "SaveDialog1";
        if (!fenster.findChild<QFileDialog*>(name)) {
            TRegie regie(fenster);
            regie.WaehleDatei({}).Waehle(befehl);
        }
        return K<QFileDialog>(name);
    }
    QTemporaryDir ordner;
};

} // namespace

TEST_F(Dateibefehle, SaveAndOpenRoundTrip)
{
    LerneHund();
    TRegie speichern(fenster);
    speichern.WaehleDatei(Pfad("wissen")).Waehle("M_Speichern");
    EXPECT_EQ(speichern.vorschlaege, QStringList{QStringLiteral("*.dat")});
    // The default suffix is added to a name without one.
    ASSERT_TRUE(QFile::exists(Pfad("wissen.dat")));

    K<QAction>("M_Neu").trigger();
    TRegie oeffnen(fenster);
    oeffnen.WaehleDatei(Pfad("wissen.dat")).Waehle("M_Oeffnen");
    EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Bellt es(Hund,Amsel)"));
    // Neither command touches the protocol or the panels.
    EXPECT_EQ(Protokoll(), QStringList{QStringLiteral("Ist das Tier ein(e) Amsel? |nein")});
    ErwarteLeerlauf();
}

TEST_F(Dateibefehle, DialogsProposeTheNameLastConfirmed)
{
    Speichere(Pfad("eins.dat"));
    TRegie zweimal(fenster);
    zweimal.WaehleDatei(Pfad("zwei.dat")).Waehle("M_Speichern");
    EXPECT_TRUE(zweimal.vorschlaege.first().endsWith(QStringLiteral("eins.dat")));

    TRegie oeffnen(fenster);
    oeffnen.WaehleDatei({}).Waehle("M_Oeffnen");
    EXPECT_EQ(oeffnen.vorschlaege, QStringList{QStringLiteral("*.dat")});
}

TEST_F(Dateibefehle, ANameTypedAndCancelledIsNotProposedNextTime)
{
    Speichere(Pfad("eins.dat"));
    struct Fall
    {
        const char* befehl;
        QString vorschlag;
    };
    for (const Fall& fall : {Fall{"M_Speichern", QStringLiteral("eins.dat")},
                             Fall{"M_Oeffnen", QStringLiteral("*.dat")}}) {
        SCOPED_TRACE(fall.befehl);
        TRegie verworfen(fenster);
        verworfen
            .Tue([] {
                QWidget* dialog = QApplication::activeModalWidget();
                ASSERT_NE(dialog, nullptr);
                auto* feld = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(feld, nullptr);
                Tippe(*feld, QStringLiteral("verworfen"));
                QTest::keyClick(dialog, Qt::Key_Escape);
            })
            .Waehle(fall.befehl);
        TRegie wieder(fenster);
        wieder.WaehleDatei({}).Waehle(fall.befehl);
        ASSERT_EQ(wieder.vorschlaege.size(), 1);
        EXPECT_TRUE(wieder.vorschlaege.first().endsWith(fall.vorschlag))
            << wieder.vorschlaege.first().toStdString();
    }
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files), QStringList{"eins.dat"});
}

TEST_F(Dateibefehle, SaveReplacesAnExistingFileWithoutAsking)
{
    QFile alt(Pfad("alt.dat"));
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write(QByteArray(1000, 'x'));
    alt.close();
    Speichere(Pfad("alt.dat"));
    EXPECT_EQ(QFileInfo(Pfad("alt.dat")).size(), 153);
}

TEST_F(Dateibefehle, CancellingDoesNothing)
{
    LerneHund();
    for (const char* befehl : {"M_Oeffnen", "M_Speichern"}) {
        TRegie regie(fenster);
        regie.WaehleDatei({}).Waehle(befehl);
    }
    EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Bellt es(Hund,Amsel)"));
    EXPECT_TRUE(QDir(ordner.path()).isEmpty());
}

TEST_F(Dateibefehle, OpeningAMissingFileShowsTheErrorAndKeepsTheTree)
{
    LerneHund();
    TRegie regie(fenster);
    regie.WaehleDatei(Pfad("gibtsnicht.dat")).SchliesseBox().Waehle("M_Oeffnen");
    EXPECT_EQ(regie.boxen, QStringList{QStringLiteral("File not found.")});
    EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Bellt es(Hund,Amsel)"));
    ErwarteLeerlauf();
}

TEST_F(Dateibefehle, FileCommandsAreLockedDuringAGame)
{
    TRegie regie(fenster);
    regie.Tue([&] { EXPECT_FALSE(K<QMenu>("M_Datei").menuAction()->isEnabled()); })
        .Antworte(Ja)
        .SchliesseBox()
        .Spiele();
    EXPECT_TRUE(K<QMenu>("M_Datei").menuAction()->isEnabled());
}

TEST_F(Dateibefehle, OpenTakesANameAsTypedWhenItExistsAndAddsDatOtherwise)
{
    const auto schreibe = [&](const char* name, const QString& tier) {
        TWissensbaum(tier).Speichern(Pfad(name));
    };
    schreibe("ohneendung", QStringLiteral("Katze"));
    schreibe("ohneendung.dat", QStringLiteral("Falsch"));
    schreibe("nurdat.dat", QStringLiteral("Maus"));
    struct Fall
    {
        const char* getippt;
        QString baum;
    };
    for (const Fall& fall :
         {Fall{"ohneendung", QStringLiteral("Katze")}, Fall{"nurdat", QStringLiteral("Maus")},
          Fall{"ohneendung.dat", QStringLiteral("Falsch")}}) {
        SCOPED_TRACE(fall.getippt);
        TRegie regie(fenster);
        regie.WaehleDatei(Pfad(fall.getippt)).Waehle("M_Oeffnen");
        EXPECT_EQ(Baumtext(&wissen.Baum()), fall.baum);
    }
}

TEST_F(Dateibefehle, TheOpenDialogShowsWholeColumnsAndOffersTheKnowledgeFolders)
{
    // The test runs from its build folder, where the starter knowledge is built.
    const QString startwissen = QFileInfo(QStringLiteral(FAUNADROM_STARTWISSEN)).absolutePath();
    auto& dialog = DialogVon("M_Oeffnen");
    // A save over an existing file has kept its earlier version, and what was learned since is
    // kept, too.
    Speichere(Pfad("eine Datei mit einem langen Namen.dat"));
    Speichere(Pfad("eine Datei mit einem langen Namen.dat"));
    LerneHund();
    K<QAction>("M_Neu").trigger();
    dialog.setDirectory(ordner.path());
    TRegie regie(fenster);
    regie
        .Tue([&] {
            for (const QString& ort : {startwissen, RettungsOrdner(), FassungsOrdner()})
                EXPECT_TRUE(dialog.sidebarUrls().contains(QUrl::fromLocalFile(ort)))
                    << ort.toStdString();
            auto* liste = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
            ASSERT_NE(liste, nullptr);
            QAbstractItemModel* modell = liste->model();
            ASSERT_TRUE(QTest::qWaitFor([&] { return modell->rowCount(liste->rootIndex()) > 0; }));
            const QModelIndex zeile = modell->index(0, 0, liste->rootIndex());
            // Every text of the row fits its column, once the list knows them all: it learns
            // types and sizes a while after the names.
            const auto zuSchmal = [&] {
                QStringList texte;
                for (int spalte = 0; spalte < modell->columnCount(liste->rootIndex()); ++spalte) {
                    const QString text = zeile.siblingAtColumn(spalte).data().toString();
                    if (liste->columnWidth(spalte) < liste->fontMetrics().horizontalAdvance(text))
                        texte.append(text);
                }
                return texte;
            };
            EXPECT_TRUE(QTest::qWaitFor([&] { return zuSchmal().isEmpty(); }))
                << zuSchmal().join(u'|').toStdString();
            auto* seite = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
            ASSERT_NE(seite, nullptr);
            EXPECT_GE(seite->viewport()->width(), seite->sizeHintForColumn(0));
        })
        .WaehleDatei({})
        .Waehle("M_Oeffnen");
}

// The save dialog does not offer the program's own folders, and a save into one, by its name or
// through a link, is refused with a message: what is there, the program deletes.
TEST_F(Dateibefehle, SavingIntoTheProgramsOwnFoldersIsRefused)
{
    LerneHund();
    QDir().mkpath(RettungsOrdner());
    QDir().mkpath(FassungsOrdner());
    const QString link = Pfad("link");
    ASSERT_TRUE(QFile::link(FassungsOrdner(), link));
    auto& dialog = DialogVon("M_Speichern");
    // The side bar as Qt keeps it from an earlier run, with the open dialog's places.
    const QUrl eigener = QUrl::fromLocalFile(ordner.path());
    dialog.setSidebarUrls(
        {QUrl::fromLocalFile(RettungsOrdner()), QUrl::fromLocalFile(FassungsOrdner()), eigener});
    struct Fall
    {
        QString ziel;
        const char* ordner;
    };
    for (const Fall& fall :
         {Fall{RettungsOrdner() + QStringLiteral("/meine.dat"), "Gerettet"},
          Fall{FassungsOrdner() + QStringLiteral("/meine.dat"), "Frühere Fassungen"},
          Fall{link + QStringLiteral("/meine.dat"), "Frühere Fassungen"}}) {
        SCOPED_TRACE(fall.ziel.toStdString());
        TRegie regie(fenster);
        regie
            .Tue([&] {
                for (const QString& ort : {RettungsOrdner(), FassungsOrdner()})
                    EXPECT_FALSE(dialog.sidebarUrls().contains(QUrl::fromLocalFile(ort)));
                EXPECT_TRUE(dialog.sidebarUrls().contains(eigener));
            })
            .WaehleDatei(fall.ziel)
            .SchliesseBox()
            .Waehle("M_Speichern");
        EXPECT_EQ(regie.boxen, QStringList{QStringLiteral("In „%1“ räumt Faunadrom selbst auf. "
                                                          "Speichern Sie bitte in einem anderen "
                                                          "Ordner.")
                                               .arg(QString::fromUtf8(fall.ordner))});
        EXPECT_FALSE(QFileInfo::exists(fall.ziel));
        EXPECT_TRUE(wissen.Veraendert());
    }
}

// Confirming a pattern in the name field, the one proposed or one typed, filters the list by it,
// in the folder typed before it; the dialog stays open and nothing is read or written.
TEST_F(Dateibefehle, APatternConfirmedAsTheNameFiltersTheList)
{
    LerneHund();
    for (const char* name : {"a.dat", "ab.dat", "c.txt", "unter/d.dat", "unter/e.txt"}) {
        QDir().mkpath(QFileInfo(Pfad(name)).path());
        TWissensbaum(QStringLiteral("Katze")).Speichern(Pfad(name));
    }
    const QStringList vorher = QDir(ordner.path()).entryList(QDir::AllEntries | QDir::Hidden);
    struct Fall
    {
        const char* wozu;
        QString getippt; // empty: the name proposed
        bool mitKnopf;   // confirmed with the dialog's button, else with Enter
        QString muster;
        const char* ordner;
        QStringList gezeigt;
    };
    const Fall faelle[] = {
        {"proposed", {}, false, QStringLiteral("*.dat"), "", {"a.dat", "ab.dat", "unter"}},
        {"star", QStringLiteral("*.txt"), true, QStringLiteral("*.txt"), "", {"c.txt", "unter"}},
        {"question mark",
         QStringLiteral("?.dat"),
         false,
         QStringLiteral("?.dat"),
         "",
         {"a.dat", "unter"}},
        {"bracket",
         QStringLiteral("[bc]*"),
         false,
         QStringLiteral("[bc]*"),
         "",
         {"c.txt", "unter"}},
        {"in a folder",
         QStringLiteral("unter/*.txt"),
         false,
         QStringLiteral("*.txt"),
         "unter",
         {"e.txt"}},
        {"in a folder by its whole path",
         Pfad("unter/?.dat"),
         true,
         QStringLiteral("?.dat"),
         "unter",
         {"d.dat"}},
    };
    for (const char* befehl : {"M_Oeffnen", "M_Speichern"}) {
        auto& dialog = DialogVon(befehl);
        for (const Fall& fall : faelle) {
            SCOPED_TRACE(std::string(befehl) + ", " + fall.wozu);
            dialog.setDirectory(ordner.path());
            auto& feld = *dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            TRegie regie(fenster);
            regie
                .Tue([&] {
                    if (fall.getippt.isEmpty())
                        EXPECT_EQ(feld.text(), QStringLiteral("*.dat"));
                    else
                        feld.setText(fall.getippt);
                    const auto knopf = dialog.acceptMode() == QFileDialog::AcceptOpen
                                           ? QDialogButtonBox::Open
                                           : QDialogButtonBox::Save;
                    if (fall.mitKnopf)
                        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(knopf),
                                          Qt::LeftButton);
                    else
                        QTest::keyClick(&feld, Qt::Key_Return);
                })
                .Tue([&] {
                    if (QWidget* offen = QApplication::activeModalWidget(); offen != &dialog) {
                        ADD_FAILURE() << "the dialog took the pattern for a name";
                        // A box about the file: closed, so that the command ends.
                        if (offen)
                            offen->close();
                        return;
                    }
                    EXPECT_EQ(dialog.directory().canonicalPath(),
                              QDir(ordner.path() + u'/' + QString::fromLatin1(fall.ordner))
                                  .canonicalPath());
                    EXPECT_EQ(feld.text(), fall.muster);
                    ErwarteListe(dialog, fall.gezeigt);
                })
                .WaehleDatei({})
                .Waehle(befehl);
            EXPECT_EQ(regie.boxen, QStringList());
            EXPECT_EQ(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::Hidden), vorher);
            EXPECT_EQ(QDir(Pfad("unter")).entryList(QDir::Files | QDir::Hidden),
                      (QStringList{"d.dat", "e.txt"}));
            EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Bellt es(Hund,Amsel)"));
            EXPECT_TRUE(wissen.Veraendert());
        }
        // Opened again, the list shows what the filter chosen shows...
        dialog.setDirectory(ordner.path());
        TRegie wieder(fenster);
        wieder.Tue([&] {
                  ErwarteListe(dialog, {"a.dat", "ab.dat", "unter"});
              })
            .WaehleDatei({})
            .Waehle(befehl);
        // ...and proposes the name it proposed before, not a pattern typed and left.
        EXPECT_EQ(wieder.vorschlaege, QStringList{QStringLiteral("*.dat")});
    }
    // A file of such a name is taken as itself.
    TWissensbaum(QStringLiteral("Stern")).Speichern(Pfad("[1].dat"));
    TRegie oeffnen(fenster);
    oeffnen.WaehleDatei(Pfad("[1].dat")).Waehle("M_Oeffnen");
    EXPECT_EQ(Baumtext(&wissen.Baum()), QStringLiteral("Stern"));
}

// The filters are named as "Wissensbäume" and "(Alle Dateien)", and each shows its files.
TEST_F(Dateibefehle, TheFiltersShowTheirNamesAndTheirFiles)
{
    for (const char* name : {"a.dat", "b.txt"})
        TWissensbaum(QStringLiteral("Katze")).Speichern(Pfad(name));
    for (const char* befehl : {"M_Oeffnen", "M_Speichern"}) {
        SCOPED_TRACE(befehl);
        auto& dialog = DialogVon(befehl);
        dialog.setDirectory(ordner.path());
        TRegie regie(fenster);
        regie
            .Tue([&] {
                auto* filter = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                ASSERT_NE(filter, nullptr);
                QStringList namen;
                for (int i = 0; i < filter->count(); ++i)
                    namen.append(filter->itemText(i));
                EXPECT_EQ(namen, (QStringList{"Wissensbäume", "(Alle Dateien)"}));
                EXPECT_EQ(filter->currentText(), QStringLiteral("Wissensbäume"));
                ErwarteListe(dialog, {"a.dat"});
                // Chosen from the keyboard, as a user would.
                filter->setFocus();
                QTest::keyClick(filter, Qt::Key_Down);
                EXPECT_EQ(filter->currentText(), QStringLiteral("(Alle Dateien)"));
                ErwarteListe(dialog, {"a.dat", "b.txt"});
                QTest::keyClick(filter, Qt::Key_Up);
                ErwarteListe(dialog, {"a.dat"});
            })
            .WaehleDatei({})
            .Waehle(befehl);
    }
}

// Root may write any file, but a file without write permission is not saved over by root either:
// the permission bits decide for everyone.
TEST_F(Dateibefehle, AFileWithoutWritePermissionIsRefusedForEveryUser)
{
    LerneHund();
    const QString datei = Pfad("fest.dat");
    TWissensbaum(QStringLiteral("Katze")).Speichern(datei);
    const QByteArray vorher = Inhalt(datei);
    ASSERT_TRUE(
        QFile::setPermissions(datei, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    TRegie regie(fenster);
    regie.WaehleDatei(datei).SchliesseBox().Waehle("M_Speichern");
    EXPECT_EQ(regie.boxen, QStringList{QStringLiteral("File access denied.")});
    EXPECT_EQ(Inhalt(datei), vorher);
    EXPECT_TRUE(wissen.Veraendert());
}

// An earlier version opened from the program's folder is saved elsewhere: the save dialog does
// not start in a folder where saving is refused.
TEST_F(Dateibefehle, SavingAfterOpeningAnEarlierVersionStartsOutsideTheProgramsFolders)
{
    const QString klasse = Pfad("klasse.dat");
    wissen.Speichere(klasse);
    LerneHund();
    wissen.Speichere(klasse);
    const QString fassung = TFassungen(FassungsOrdner()).Neueste(klasse);
    ASSERT_FALSE(fassung.isEmpty());
    TRegie oeffnen(fenster);
    oeffnen.WaehleDatei(fassung).Waehle("M_Oeffnen");
    ASSERT_EQ(wissen.Herkunft(), fassung);
    // Where the user goes in it and cancels, it does not start next time either.
    for (const QString& dorthin : {FassungsOrdner(), RettungsOrdner(), QString()}) {
        TRegie speichern(fenster);
        speichern
            .Tue([&] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(dialog, nullptr);
                const QString hier = dialog->directory().absolutePath();
                for (const QString& eigen : {FassungsOrdner(), RettungsOrdner()})
                    EXPECT_FALSE(hier == eigen || hier.startsWith(eigen + u'/'))
                        << hier.toStdString();
                if (!dorthin.isEmpty())
                    dialog->setDirectory(dorthin);
            })
            .WaehleDatei({})
            .Waehle("M_Speichern");
    }
}

// A filter chosen after a pattern stands, also when the dialog is opened again.
TEST_F(Dateibefehle, AFilterChosenAfterAPatternStands)
{
    for (const char* name : {"a.dat", "b.txt", "c.txt"})
        TWissensbaum(QStringLiteral("Katze")).Speichern(Pfad(name));
    auto& dialog = DialogVon("M_Oeffnen");
    dialog.setDirectory(ordner.path());
    auto& filter = *dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    TRegie regie(fenster);
    regie
        .Tue([&] {
            auto& feld = *dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            feld.setText(QStringLiteral("b*"));
            QTest::keyClick(&feld, Qt::Key_Return);
            ErwarteListe(dialog, {"b.txt"});
            filter.setFocus();
            QTest::keyClick(&filter, Qt::Key_Down);
            ErwarteListe(dialog, {"a.dat", "b.txt", "c.txt"});
        })
        .WaehleDatei({})
        .Waehle("M_Oeffnen");
    TRegie wieder(fenster);
    wieder
        .Tue([&] {
            EXPECT_EQ(filter.currentText(), QStringLiteral("(Alle Dateien)"));
            ErwarteListe(dialog, {"a.dat", "b.txt", "c.txt"});
        })
        .WaehleDatei({})
        .Waehle("M_Oeffnen");
}

namespace {

// A file that a killed save left torn, with a note of it and the version before it.
struct TZerrissen
{
    TZerrissen()
    {
        const TWissensbaum vorher(QStringLiteral("Amsel"));
        vorher.Speichern(datei);
        const QString fassung = fassungen.Bewahre(datei);
        // The note of a save that was killed: nobody holds it.
        const pid_t kind = ::fork();
        if (kind == 0) {
            [[maybe_unused]] auto* vermerk =
                new TVermerk(fassungen.Vermerke(QFileInfo(datei).canonicalFilePath(), fassung));
            ::_exit(0);
        }
        ::waitpid(kind, nullptr, 0);
        Schreibe(datei, Inhalt(datei).left(60));
    }
    ~TZerrissen() { QDir(fassungen.Ordner()).removeRecursively(); }

    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("zerrissen.dat"));
    const TFassungen fassungen{Fassungsort()};
};

// Clicks the button of this text in each message box that opens, and records the boxes' texts.
struct TBoxklicker
{
    explicit TBoxklicker(QStringList knoepfe) : FKnoepfe(std::move(knoepfe))
    {
        QObject::connect(&FTakt, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || FKnoepfe.isEmpty())
                return;
            texte.append(box->text());
            standard.append(box->defaultButton() ? box->defaultButton()->text() : QString());
            const QString knopf = FKnoepfe.takeFirst();
            for (QAbstractButton* taste : box->buttons())
                if (taste->text() == knopf)
                    QTest::mouseClick(taste, Qt::LeftButton);
        });
        FTakt.start(10);
    }
    QStringList texte;
    QStringList standard; // what Enter would have chosen in each

private:
    QStringList FKnoepfe;
    QTimer FTakt;
};

} // namespace

// At the start the torn file is said with its earlier version, which goes back into place and
// is opened; the note goes.
TEST(Zerrissen, AtTheStartTheEarlierVersionGoesBackIntoPlace)
{
    const TZerrissen zerrissen;
    TBoxklicker klicker({QStringLiteral("&Zurückholen")});
    TProgramm programm;
    programm.F_Tiere.show();
    programm.NachDemStart({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !klicker.texte.isEmpty(); }));
    EXPECT_TRUE(
        klicker.texte.first().startsWith(QStringLiteral("„%1“ ist vielleicht unvollständig")
                                             .arg(QFileInfo(zerrissen.datei).canonicalFilePath())))
        << klicker.texte.first().toStdString();
    // Enter, meant for another window, replaces nothing.
    EXPECT_EQ(klicker.standard.first(), QStringLiteral("&Später"));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return programm.Wissen.Herkunft() == QFileInfo(zerrissen.datei).canonicalFilePath();
    }));
    EXPECT_EQ(Baumtext(&programm.Wissen.Baum()), QStringLiteral("Amsel"));
    EXPECT_EQ(Inhalt(zerrissen.datei).size(), 3 * 51);
    EXPECT_TRUE(programm.Wissen.Unterbrochene().empty());
    // The window is between games as after any start.
    EXPECT_FALSE(programm.F_Tiere.findChild<QPushButton*>("B_Weiter")->isEnabled());
    EXPECT_TRUE(programm.F_Tiere.findChild<QAction*>("M_Raten")->isEnabled());
}

// Put off at the start, it is said again when the torn file is opened, and the earlier version
// can be opened instead; the torn file stays as it is, and so does its note.
TEST(Zerrissen, OeffnenOfTheTornFileOffersTheEarlierVersion)
{
    const TZerrissen zerrissen;
    TBoxklicker klicker({QStringLiteral("&Später")});
    TProgramm programm;
    programm.F_Tiere.show();
    programm.NachDemStart({});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return klicker.texte.size() == 1 && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(programm.Wissen.Unterbrochene().size(), 1u);
    TRegie regie(programm.F_Tiere);
    QString gesagt;
    regie.WaehleDatei(zerrissen.datei)
        .Tue([&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            gesagt = box->text();
            for (QAbstractButton* taste : box->buttons())
                if (taste->text() == QStringLiteral("Frühere Fassung ö&ffnen"))
                    QTest::mouseClick(taste, Qt::LeftButton);
        })
        .Waehle("M_Oeffnen");
    EXPECT_EQ(gesagt, klicker.texte.first());
    EXPECT_EQ(Baumtext(&programm.Wissen.Baum()), QStringLiteral("Amsel"));
    EXPECT_TRUE(programm.Wissen.Herkunft().contains(QStringLiteral("Frühere Fassungen")));
    EXPECT_EQ(Inhalt(zerrissen.datei).size(), 60);
    // The file stays torn, and is said again.
    EXPECT_EQ(programm.Wissen.Unterbrochene().size(), 1u);
}

// The check of a torn file says that it may be incomplete and where its earlier version is:
// first among the findings where it reads as a whole tree, after the reason where it cannot be
// read. Another file checks clean.
TEST(Zerrissen, TheCheckSaysTheFileMayBeIncomplete)
{
    const TZerrissen zerrissen;
    // What the check writes, to its output and as its error, and how it ends.
    struct TBericht
    {
        QString ausgabe, fehler;
        int ende;
    };
    const auto pruefe = [&](const QString& datei) {
        std::FILE* ausgabe = std::tmpfile();
        std::FILE* fehler = std::tmpfile();
        const int ende = PruefeWissensdatei(QStringLiteral("faunadrom"), datei, zerrissen.fassungen,
                                            ausgabe, fehler);
        const auto lies = [](std::FILE* datei) {
            std::rewind(datei);
            QFile gelesen;
            gelesen.open(datei, QIODevice::ReadOnly);
            const QString text = QString::fromUtf8(gelesen.readAll());
            std::fclose(datei);
            return text;
        };
        return TBericht{lies(ausgabe), lies(fehler), ende};
    };
    const QString gesagt =
        QStringLiteral(
            "Die Datei ist vielleicht unvollständig: Faunadrom wurde beendet, während es sie "
            "speicherte. Was sie vorher enthielt, ist aufbewahrt als „%1/")
            .arg(zerrissen.fassungen.Ordner());

    const TBericht unlesbar = pruefe(zerrissen.datei);
    EXPECT_EQ(unlesbar.ende, 2);
    EXPECT_TRUE(unlesbar.fehler.contains(QStringLiteral("kann nicht gelesen werden: ")));
    EXPECT_TRUE(unlesbar.fehler.contains(gesagt)) << unlesbar.fehler.toStdString();

    // Cut off where a whole tree had been written, as a file filled with zeros reads.
    TWissensbaum(QStringLiteral("Katze")).Speichern(zerrissen.datei);
    const TBericht ganz = pruefe(zerrissen.datei);
    EXPECT_EQ(ganz.ende, 1);
    EXPECT_TRUE(ganz.ausgabe.contains(QStringLiteral("1 Befund:\n1. ") + gesagt))
        << ganz.ausgabe.toStdString();

    const QString anderes = zerrissen.ordner.filePath(QStringLiteral("anderes.dat"));
    TWissensbaum(QStringLiteral("Amsel")).Speichern(anderes);
    const TBericht sauber = pruefe(anderes);
    EXPECT_TRUE(sauber.ausgabe.contains(QStringLiteral("Keine Befunde.")))
        << sauber.ausgabe.toStdString();
    EXPECT_EQ(sauber.ende, 0);
}
