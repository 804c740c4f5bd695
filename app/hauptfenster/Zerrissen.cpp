/*
 * Tells the user about a file whose saving was broken off and turns the clicked button into a
 * choice. It changes no file itself; the caller acts on the result. Without an earlier version
 * there is nothing to choose, so the box only informs and the answer is fixed.
 */
#include "Zerrissen.h"

#include "Anwendung.h"

#include <QMessageBox>
#include <QPushButton>

TZerrissenWahl FrageNachZerrissener(QWidget& fenster, const TFassungen::TUnterbrochen& unterbrochen)
{
    QString text = QStringLiteral("„%1“ ist vielleicht unvollständig: Faunadrom wurde beendet, "
                                  "während es die Datei speicherte. Was es damals gelernt hatte, "
                                  "ist unter „Gerettet“ aufbewahrt.")
                       .arg(unterbrochen.vermerk.datei);
    QMessageBox box(QMessageBox::Warning, AnwendungsTitel(), {}, QMessageBox::NoButton, &fenster);
    // File names go into the text, so characters such as < must not turn it into markup.
    box.setTextFormat(Qt::PlainText);
    if (unterbrochen.fassung.isEmpty()) {
        box.setText(text + QStringLiteral("\n\nDie Fassung vor diesem Speichern ist nicht mehr "
                                          "aufbewahrt."));
        box.addButton(QMessageBox::Ok);
        ZeigeModal(box);
        return TZerrissenWahl::Gesagt;
    }
    // arg fills the second part before it is joined, so a %1 in the first file name stays as it
    // is.
    box.setText(text + QStringLiteral("\n\nWas die Datei vorher enthielt, ist unter Frühere "
                                      "Fassungen aufbewahrt: „%1“. Sie können es zurück an seinen "
                                      "Platz kopieren und öffnen, nur öffnen oder später "
                                      "entscheiden.")
                           .arg(unterbrochen.fassung));
    QPushButton* zurueck = box.addButton(QStringLiteral("&Zurückholen"), QMessageBox::AcceptRole);
    QPushButton* oeffnen =
        box.addButton(QStringLiteral("Frühere Fassung ö&ffnen"), QMessageBox::ActionRole);
    // Enter decides nothing: the box may come up while keys meant for another window are typed,
    // and taking the earlier version back replaces the file.
    QPushButton* spaeter = box.addButton(QStringLiteral("&Später"), QMessageBox::RejectRole);
    box.setDefaultButton(spaeter);
    ZeigeModal(box);
    if (box.clickedButton() == zurueck)
        return TZerrissenWahl::Zurueckholen;
    if (box.clickedButton() == oeffnen)
        return TZerrissenWahl::Oeffnen;
    // Escape counts as the one reject button and lands here, too.
    return TZerrissenWahl::Spaeter;
}
