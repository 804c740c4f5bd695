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
            QStringLiteral("„%1“ aus „%2“ kennt diese Frage nicht. Weglassen nimmt es nicht auf.")
                .arg(tier.Text(), FQuelle));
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
        QString text;
        for (;;) {
            bool ok = false;
            text = QInputDialog::getText(
                &FFenster, Titel,
                QStringLiteral("Keine Frage von „%1“ unterscheidet es von „%2“. Welche Frage tut "
                               "es? (Leer: weglassen)")
                    .arg(tier.Text(), anderes.Text()),
                QLineEdit::Normal, text, &ok);
            if (!ok || text.trimmed().isEmpty())
                return std::nullopt;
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

QString Tiere(int anzahl)
{
    return anzahl == 1 ? QStringLiteral("1 Tier") : QStringLiteral("%1 Tiere").arg(anzahl);
}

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
    TBoxfrager frager(FFenster, name);
    const THinzunahme ergebnis = FWissen.Hinzunehmen(*datei, frager);
    QString bericht = QStringLiteral("Aus „%1“ hinzugenommen: %2. Schon bekannt: %3.")
                          .arg(Lesbar(name), Tiere(ergebnis.aufgenommen), Tiere(ergebnis.bekannt));
    for (const THinzunahme::TAusgelassen& tier : ergebnis.ausgelassen)
        bericht +=
            tier.beiTier
                ? QStringLiteral("\nWeggelassen: „%1“, keine Frage unterscheidet es von „%2“.")
                      .arg(tier.tier.Text(), tier.bei.Text())
                : QStringLiteral("\nWeggelassen: „%1“, keine Antwort auf „%2?“.")
                      .arg(tier.tier.Text(), tier.bei.Text());
    if (ergebnis.aufgenommen > 0)
        bericht += QStringLiteral("\n\nStrg+Z nimmt alles wieder heraus.");
    QMessageBox box(QMessageBox::Information, Titel, bericht, QMessageBox::Ok, &FFenster);
    ZeigeModal(box);
}
