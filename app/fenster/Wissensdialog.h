#pragma once

#include <QFileDialog>

#include <optional>

// The file dialog for knowledge files, as opening, saving and taking in use it: it lists
// "*.dat" files and proposes "*.dat" at first, then the name last chosen in it. The open dialog
// takes names of files that do not exist, and the save dialog replaces a file without asking.
QFileDialog* NeuerWissensdialog(QWidget* fenster, const char* name, QFileDialog::AcceptMode modus);

// Runs a knowledge file dialog; the chosen name, or nothing when it was cancelled. The dialog
// keeps the name for next time.
std::optional<QString> Waehle(QFileDialog& dialog);
