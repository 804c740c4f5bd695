#include "Anwendung.h"

#include "Dateiname.h"
#include "Rahmen.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>

namespace {

// Room kept back for the box that says memory ran out: when there is none left, the box could
// not be made, and nobody would hear why nothing happened. Never touched, it costs the address
// space only.
constexpr std::size_t ReserveGroesse = std::size_t{8} << 20;

std::unique_ptr<char[]>& Reserve()
{
    static std::unique_ptr<char[]> reserve;
    return reserve;
}

void HalteReserve()
{
    if (Reserve())
        return;
    try {
        Reserve().reset(new char[ReserveGroesse]);
    } catch (const std::bad_alloc&) {
        // Kept back again once there is room.
    }
}

} // namespace

QString AnwendungsTitel(const QString& programmDatei)
{
    const QString name = QFileInfo(programmDatei).fileName();
    QString titel = name.left(name.indexOf(u'.'));
    if (titel.size() > 1)
        titel = titel.left(1) + titel.mid(1).toLower();
    return titel;
}

QString AnwendungsTitel()
{
    return AnwendungsTitel(QCoreApplication::applicationFilePath());
}

void ZeigeFehler(const QString& meldung)
{
    try {
        QMessageBox box(QMessageBox::Critical, AnwendungsTitel(), MitPunkt(meldung),
                        QMessageBox::Ok, QApplication::activeWindow());
        ZeigeModal(box);
    } catch (const std::bad_alloc&) {
        // Not even the box fits: the sentence goes where a terminal shows it, and the program
        // goes on as it was.
        std::fputs(KeinSpeicherUtf8, stderr);
        std::fputc('\n', stderr);
    }
}

void ZeigeFehler(const std::exception& fehler)
{
    if (dynamic_cast<const std::bad_alloc*>(&fehler))
        Reserve().reset();
    ZeigeFehler(Fehlertext(fehler));
    HalteReserve();
}

bool ProgrammEndet()
{
    const QWidgetList fenster = QApplication::topLevelWidgets();
    return std::none_of(fenster.begin(), fenster.end(), [](const QWidget* w) {
        return !w->parentWidget() && w->isVisible() && w->testAttribute(Qt::WA_QuitOnClose);
    });
}

int ZeigeModal(QMessageBox& box)
{
    // Texts from files or from the user are never taken as markup. A file name's bytes that are
    // no UTF-8 show as the replacement character.
    box.setTextFormat(Qt::PlainText);
    box.setText(Lesbar(box.text()));
    // The informative text has a label of its own, which Qt leaves guessing.
    if (auto* zusatz = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        zusatz->setTextFormat(Qt::PlainText);
    // Wide enough that the window manager shows the whole title: room for the title in a bold
    // font and for the buttons of the title bar.
    QFont titelschrift = box.font();
    titelschrift.setBold(true);
    const int breite = QFontMetrics(titelschrift).horizontalAdvance(box.windowTitle()) + 150;
    if (auto* raster = qobject_cast<QGridLayout*>(box.layout()))
        raster->addItem(new QSpacerItem(breite, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                        raster->rowCount(), 0, 1, raster->columnCount());
    new TRahmen(box, std::nullopt);
    if (ProgrammEndet())
        QTimer::singleShot(0, &box, &QDialog::reject);
    return box.exec();
}

TAnwendung::TAnwendung(int& argc, char** argv) : QApplication(argc, argv)
{
    // Faunadrom keeps no settings. Qt's file dialog would keep its last folders, side bar and
    // columns in a settings file of Qt's own and bring them back next time; that file goes
    // nowhere, since nothing can be made below /dev/null.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
    // The program speaks German whatever the desktop's language, and so do Qt's own dialogs.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto* uebersetzung = new QTranslator(this);
    if (uebersetzung->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(uebersetzung);
    // The desktop entry names the program on the taskbar, and its icon marks every window: the
    // one of the icon theme, or the copy built in.
    const QString kennung = QStringLiteral("de.faunadrom.Faunadrom");
    setDesktopFileName(kennung);
    setWindowIcon(QIcon::fromTheme(kennung, QIcon(QStringLiteral(":/symbol/%1.svg").arg(kennung))));
    HalteReserve();
}

bool TAnwendung::notify(QObject* empfaenger, QEvent* ereignis)
{
    try {
        return QApplication::notify(empfaenger, ereignis);
    } catch (const std::exception& fehler) {
        ZeigeFehler(fehler);
        return false;
    }
}
