/*
 * Shows the document dialog modally and answers with the user's acceptance and don't-show-again
 * choice; an unreadable document gives an all-false answer without showing anything.
 */
#include "tools/ui/TQtDialogPresenter.h"

#include "common/ui/ExecModal.h"
#include "tools/ui/TfmEULA.h"

#include <QApplication>

TDialogAnswer TQtDialogPresenter::Present(const TDialogView &View)
{
    TfmEULA Dialog(View, QApplication::activeWindow());
    if (!Dialog.DocumentRead())
        return {false, false, false};
    const bool Confirmed = ExecModal(Dialog) == QDialog::Accepted;
    return {Confirmed, Dialog.DontShowAgain()};
}
