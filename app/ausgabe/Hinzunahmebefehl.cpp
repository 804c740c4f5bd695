#include "Hinzunahmebefehl.h"

#include "Anwendung.h"
#include "Dateiname.h"
#include "Hinzunahme.h"
#include "Wissen.h"
#include "Wissensdialog.h"

#include <QAction>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

const QString Titel = QStringLiteral("Wissen hinzunehmen");

// Asks the user in boxes of the window fenster, one for each answer.
class TBoxfrager : public THinzunahmeFrager
{
public:
    TBoxfrager(QWidget& fenster, QString quelle) : FFenster(fenster), FQuelle(std::move(quelle)) {}

    std::optional<bool> Antwort(const TInhalt& tier, const TInhalt& frage,
                                THerkunft herkunft) override
    {
        QMessageBox box(QMessageBox::Question, Titel,
                        QStringLiteral("%1: %2?").arg(tier.Text(), frage.Text()),
                        QMessageBox::NoButton, &FFenster);
        box.setInformativeText(
            herkunft == THerkunft::Baum
                ? QStringLiteral("In „%1“ fehlt diese Frage bei „%2“. „Weglassen“ nimmt „%2“ "
                                 "nicht auf.")
                      .arg(FQuelle, tier.Text())
                : QStringLiteral("Wie beantwortet „%1“ Ihre Frage? „Weglassen“ nimmt „%1“ "
                                 "nicht auf.")
                      .arg(tier.Text()));
        QPushButton* ja = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
        QPushButton* nein = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
        // Enter answers nothing: a key meant for the dialog before must not place an animal.
        box.setDefaultButton(box.addButton(QStringLiteral("&Weglassen"), QMessageBox::RejectRole));
        ZeigeModal(box);
        if (box.clickedButton() == ja)
            return true;
        if (box.clickedButton() == nein)
            return false;
        return std::nullopt;
    }

    std::optional<QString> Trennfrage(const TInhalt& tier, const TInhalt& anderes,
                                      const QString& einwand) override
    {
        // A question refused is said, and offered again to be mended.
        if (einwand.isEmpty()) {
            FText.clear();
        } else {
            QMessageBox box(QMessageBox::Warning, Titel, einwand, QMessageBox::Ok, &FFenster);
            ZeigeModal(box);
        }
        QInputDialog dialog(&FFenster);
        dialog.setWindowTitle(Titel);
        dialog.setLabelText(
            QStringLiteral("Keine Frage von „%1“ unterscheidet es von „%2“. Welche Frage tut es? "
                           "(Leer: weglassen)")
                .arg(tier.Text(), anderes.Text()));
        dialog.setTextValue(FText);
        // Names from a file are never taken as markup; the field takes what a node holds, as
        // learning's fields do.
        for (QLabel* text : dialog.findChildren<QLabel*>()) {
            text->setTextFormat(Qt::PlainText);
            text->setWordWrap(true);
        }
        if (auto* feld = dialog.findChild<QLineEdit*>())
            feld->setMaxLength(TInhalt::MaxLaenge);
        if (ProgrammEndet() || dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        FText = dialog.textValue();
        if (FText.trimmed().isEmpty())
            return std::nullopt;
        return FText;
    }

private:
    QWidget& FFenster;
    QString FQuelle;
    QString FText; // the question typed last
};

// How many left-out animals the summary lists itself; more go to its details.
constexpr std::size_t Aufgelistet = 5;

} // namespace

THinzunahmebefehl::THinzunahmebefehl(TWissen& wissen, QWidget& fenster)
    : QObject(&fenster), FWissen(wissen), FFenster(fenster),
      FBefehl(new QAction(QStringLiteral("Wissen hinzunehmen..."), this))
{
    connect(FBefehl, &QAction::triggered, this, Abgesichert([this] { Nimm(); }));
    connect(&wissen, &TWissen::SpielWechselt, FBefehl,
            [this](bool laeuft) { FBefehl->setEnabled(!laeuft); });
}

void THinzunahmebefehl::Nimm()
{
    // Chosen as Öffnen... chooses a file; the dialog has a title of its own.
    if (!FDialog) {
        FDialog = NeuerWissensdialog(&FFenster, "Hinzunahmedialog", QFileDialog::AcceptOpen);
        FDialog->setWindowTitle(Titel);
    }
    const std::optional<QString> datei = Waehle(*FDialog);
    // Next time it proposes no file: the one just taken in would be taken in again.
    FDialog->selectFile(QStringLiteral("*.dat"));
    if (!datei)
        return;
    const QString name = QFileInfo(*datei).fileName();
    TBoxfrager frager(FFenster, Lesbar(name));
    const THinzunahme ergebnis = FWissen.Hinzunehmen(*datei, frager);
    QString bericht =
        QStringLiteral("Aus „%1“ hinzugenommen: %2. Schon bekannt: %3.")
            .arg(Lesbar(name), AnzahlTiere(ergebnis.aufgenommen), AnzahlTiere(ergebnis.bekannt));
    QStringList ausgelassen;
    for (const THinzunahme::TAusgelassen& tier : ergebnis.ausgelassen)
        ausgelassen.append(
            QStringLiteral("Weggelassen: „%1“, %2.").arg(tier.tier.Text(), tier.Grund()));
    if (ergebnis.ausgelassen.size() <= Aufgelistet)
        bericht += ausgelassen.isEmpty() ? QString() : u'\n' + ausgelassen.join(u'\n');
    else
        bericht += QStringLiteral("\nWeggelassen: %1; welche, sagen die Details.")
                       .arg(AnzahlTiere(int(ergebnis.ausgelassen.size())));
    if (ergebnis.aufgenommen > 0)
        bericht += QStringLiteral("\n\nIn der Gliederung nimmt Strg+Z alles wieder heraus.");
    QMessageBox box(QMessageBox::Information, Titel, bericht, QMessageBox::Ok, &FFenster);
    if (ergebnis.ausgelassen.size() > Aufgelistet)
        box.setDetailedText(ausgelassen.join(u'\n'));
    ZeigeModal(box);
}
