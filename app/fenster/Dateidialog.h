#pragma once

#include <QFileDialog>

// Qt's own file dialog, so that it behaves alike on every desktop, set up for this program: its
// list shows whole texts in the window font, no list of proposals stays open after Enter, and a
// name with wildcards filters the list instead of naming a file.
QFileDialog* NeuerDateidialog(QWidget* fenster, QFileDialog::AcceptMode modus);
