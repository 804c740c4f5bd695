#include "Hinzunahmebefehl.h"

#include "Anwendung.h"
#include "Dateiname.h"
#include "Eingabe.h"
#include "Hinzunahme.h"
#include "Wissen.h"
#include "Wissensdialog.h"

#include <QAction>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

const QString Titel = QStringLiteral("Wissen hinzunehmen");

// Asks the user in boxes of the window fenster, one for each answer.
class TBoxfrager : public THinzunahmeFrager
{
public:
    TBoxfrager(QWidget& fenster, QString quelle) : FFenster(fenster), FQuelle(std::move(quelle)) {}

    std::optional<bool> Antwort(const TInhalt& tier, const TInhalt& frage) override
    {
        QMessageBox box(QMessageBox::Question, Titel,
                        QStringLiteral("%1: %2?").arg(tier.Text(), frage.Text()),
                        QMessageBox::NoButton, &FFenster);
        box.setInformativeText(
            QStringLiteral("In „%1“ fehlt diese Frage bei „%2“. „Weglassen“ nimmt „%2“ nicht auf.")
                .arg(FQuelle, tier.Text()));
        QPushButton* ja = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
        QPushButton* nein = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
        box.addButton(QStringLiteral("&Weglassen"), QMessageBox::RejectRole);
        box.setDefaultButton(ja);
        ZeigeModal(box);
        if (box.clickedButton() == ja)
            return true;
        if (box.clickedButton() == nein)
            return false;
        return std::nullopt;
    }

    std::optional<TTrennfrage> Trennfrage(const TInhalt& tier, const TInhalt& anderes) override
    {
        QInputDialog dialog(&FFenster);
        dialog.setWindowTitle(Titel);
        dialog.setLabelText(
            QStringLiteral("Keine Frage von „%1“ unterscheidet es von „%2“. Welche Frage tut es? "
                           "(Leer: weglassen)")
                .arg(tier.Text(), anderes.Text()));
        // Names from a file are never taken as markup.
        for (QLabel* text : dialog.findChildren<QLabel*>())
            text->setTextFormat(Qt::PlainText);
        for (;;) {
            if (dialog.exec() != QDialog::Accepted || dialog.textValue().trimmed().isEmpty())
                return std::nullopt;
            const QString text = dialog.textValue();
            const TEingabe frage = PruefeFrage(text);
            if (!frage.Gut()) {
                ZeigeFehler(frage.fehler);
                continue;
            }
            const std::optional<bool> ja = Antwort(tier, frage.inhalt);
            if (!ja)
                return std::nullopt;
            return TTrennfrage{text, *ja};
        }
    }

private:
    QWidget& FFenster;
    QString FQuelle;
};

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
    if (!datei)
        return;
    const QString name = QFileInfo(*datei).fileName();
    TBoxfrager frager(FFenster, Lesbar(name));
    const THinzunahme ergebnis = FWissen.Hinzunehmen(*datei, frager);
    QString bericht =
        QStringLiteral("Aus „%1“ hinzugenommen: %2. Schon bekannt: %3.")
            .arg(Lesbar(name), AnzahlTiere(ergebnis.aufgenommen), AnzahlTiere(ergebnis.bekannt));
    for (const THinzunahme::TAusgelassen& tier : ergebnis.ausgelassen)
        bericht += QStringLiteral("\nWeggelassen: „%1“, %2.").arg(tier.tier.Text(), tier.Grund());
    if (ergebnis.aufgenommen > 0)
        bericht += QStringLiteral("\n\nStrg+Z nimmt alles wieder heraus.");
    QMessageBox box(QMessageBox::Information, Titel, bericht, QMessageBox::Ok, &FFenster);
    ZeigeModal(box);
}
