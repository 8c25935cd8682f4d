#pragma once

class QDialog;

// Shows Dialog modally, registered as the program's current modal dialog while it
// shows (activating the main window then brings the user back to it); returns
// the dialog's result.
int ExecModal(QDialog &Dialog);
