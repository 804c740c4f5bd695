#pragma once

#include <QFileDialog>

// Qt's own file dialog, so that it behaves alike on every desktop, set up for this program: its
// list shows whole texts in the window font, and no list of proposals stays open after Enter.
QFileDialog* NeuerDateidialog(QWidget* fenster, QFileDialog::AcceptMode modus);

// The folder that holds the starter knowledge: where it is installed, or the build folder the
// program runs from; empty where there is none.
QString StartwissenOrdner();
