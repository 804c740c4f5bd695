#pragma once

#include <QFileDialog>

// Qt's own file dialog, so that it behaves alike on every desktop, set up for this program: its
// list shows whole texts in the window font, and no list of proposals stays open after Enter.
QFileDialog* NeuerDateidialog(QWidget* fenster, QFileDialog::AcceptMode modus);
