#pragma once

class QDialog;

// Opens Dialog modal to its window and returns at once; the caller goes on from the
// dialog's finished signal. While it shows it is the program's current modal dialog
// (activating the main window then brings the user back to it).
void OpenModal(QDialog &Dialog);
