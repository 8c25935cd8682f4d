/*
 * Runs the rename command for the file list. btnRenameClick checks that exactly one item is chosen
 * and that playback has stopped, then creates a TRenameCommand and passes this controller as its
 * asker. The command calls AskName, which opens an input dialog whose finished signal goes to
 * Answered. Answered hands the typed name, or nullopt on cancel, back to the command. Once the
 * command no longer asks, the controller drops it and, if a new path came back, updates the list
 * row in place. Each command step runs through Guarded, so an exception ends the command and is
 * logged and shown.
 */
#include "fileops/ui/TRenameController.h"

#include "common/TMessageService.h"
#include "common/TShell.h"
#include "common/ui/OpenModal.h"
#include "fileops/THistoryLog.h"
#include "fileops/TRenameCommand.h"
#include "preview/TFileListModel.h"
#include "preview/ui/TBrowsingController.h"

#include <QFileInfo>
#include <QInputDialog>

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace {

// Gives the exception's demangled type name for the warning text, or the mangled name when
// demangling fails (Status not 0 or a null result); the unique_ptr frees the buffer that
// __cxa_demangle allocates.
QString ClassName(const std::exception &Error)
{
    int Status = 0;
    const std::unique_ptr<char, decltype(&std::free)> Name(
        abi::__cxa_demangle(typeid(Error).name(), nullptr, nullptr, &Status), &std::free);
    return QString::fromLatin1(Status == 0 && Name ? Name.get() : typeid(Error).name());
}

} // namespace

const char TRenameController::SelectOnlyOne[] = "Please select only one file.";

TRenameController::TRenameController(TFileOps &Ops, TBrowsingController &Browsing, TShell &Shell,
                                     QWidget *DialogParent)
    : QObject(DialogParent), fOps(Ops), fBrowsing(Browsing), fShell(Shell), fDialogParent(DialogParent)
{
}

void TRenameController::btnRenameClick()
{
    // A second F2 here would replace fCommand, and the open box's answer would then go to the
    // wrong command.
    if (fCommand && fCommand->Asking())
        return; // its input box is still open
    if (!fShell.FileListShowing())
        return;
    fShell.ClearThePreview(false);
    const int Row = SingleItemRow();
    if (Row < 0) {
        TMessageService::Instance().Inform(QString::fromLatin1(SelectOnlyOne));
        return;
    }
    // Nothing may hold the file open while it is renamed.
    if (!fShell.StopPlayback())
        return;
    const TFileListModel &Model = fBrowsing.Model();
    const QString Path = Model.FilePath(Row);
    const bool IsDir = Model.IsFolder(Row);
    // The controller answers the command's questions itself, through its private TAsker base.
    TRenameCommand::TAsker &Asker = *this;
    fCommand = std::make_unique<TRenameCommand>(fOps, Asker);
    Guarded([this, Path, IsDir] { fCommand->Run(Path, IsDir); });
}

// Exactly one row selected and, when a row is checked, that same one only; -1 otherwise.
int TRenameController::SingleItemRow() const
{
    const QList<int> Selected = fBrowsing.SelectedRows();
    if (Selected.size() != 1)
        return -1;
    const TFileListModel &Model = fBrowsing.Model();
    const int Row = Selected.first();
    const int Checked = Model.CheckedCount();
    if (Checked > 1 || (Checked == 1 && !Model.IsChecked(Row)))
        return -1;
    return Row;
}

void TRenameController::AskName(const QString &Caption, const QString &Prompt, const QString &Current)
{
    auto *Dialog = new QInputDialog(fDialogParent);
    Dialog->setAttribute(Qt::WA_DeleteOnClose);
    Dialog->setObjectName(QStringLiteral("InputQuery"));
    Dialog->setInputMode(QInputDialog::TextInput);
    Dialog->setWindowTitle(Caption);
    Dialog->setLabelText(Prompt);
    Dialog->setTextValue(Current);
    // Accepting passes the typed text; Cancel or closing the box passes nullopt. The dialog
    // deletes itself after closing.
    connect(Dialog, &QDialog::finished, this, [this, Dialog](int Result) {
        Answered(Result == QDialog::Accepted ? std::optional<QString>(Dialog->textValue()) : std::nullopt);
    });
    OpenModal(*Dialog);
}

void TRenameController::Answered(const std::optional<QString> &Typed)
{
    if (!fCommand)
        return;
    // Read before Answer, because a failure inside Guarded resets fCommand.
    const QString OldPath = fCommand->Path();
    Guarded([this, &Typed] { fCommand->Answer(Typed); });
    // fCommand is null after a failure; Asking means the command still waits for another answer,
    // so it is kept.
    if (!fCommand || fCommand->Asking())
        return;
    // Taken before the reset, which destroys the command that holds it.
    const std::optional<QString> NewPath = fCommand->NewPath();
    fCommand.reset();
    if (NewPath)
        ShowRenamed(OldPath, *NewPath);
}

// A failure the command did not foresee ends it, with the reason in the history.
void TRenameController::Guarded(const std::function<void()> &Step)
{
    try {
        Step();
    } catch (const std::exception &Error) {
        // Reset first, so a later answer from a still-open box finds no command and returns.
        fCommand.reset();
        const QString Message = QString::fromLocal8Bit(Error.what());
        AddToHistoryLog(Message, QStringLiteral("ERROR"), false, false);
        TMessageService::Instance().Warn(
            QStringLiteral("Sorry, there was a problem renaming the file or folder. Error: ") + ClassName(Error)
            + QStringLiteral(" - ") + Message);
    }
}

// The row keeps its place and its marks and now stands for the new path.
void TRenameController::ShowRenamed(const QString &OldPath, const QString &NewPath)
{
    TFileListModel &Model = fBrowsing.Model();
    // -1 when the old path is not in the list; only the selection is attempted then.
    const int Row = Model.RowOfPath(OldPath);
    if (Row >= 0)
        Model.RenameRow(Row, QFileInfo(NewPath).fileName());
    fBrowsing.SelectRow(Model.RowOfPath(NewPath));
    fBrowsing.jamFilesSelectItem(); // the preview and the information panel follow the new path
    fBrowsing.FocusList();
}
