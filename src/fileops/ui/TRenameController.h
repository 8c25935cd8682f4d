#pragma once

#include "fileops/TRenameCommand.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
class TBrowsingController;
class TFileOps;
class TShell;

// The rename command (F2) of the main window: one item of the file list, its new
// name asked for in an input box, and its row updated in place to the new path,
// so that the next preview or move uses it.
class TRenameController : public QObject, private TRenameCommand::TAsker
{
    Q_OBJECT

public:
    static const char SelectOnlyOne[];

    TRenameController(TFileOps &Ops, TBrowsingController &Browsing, TShell &Shell, QWidget *DialogParent);

    void btnRenameClick();

private:
    int SingleItemRow() const;
    void AskName(const QString &Caption, const QString &Prompt, const QString &Current) override;
    void Answered(const std::optional<QString> &Typed);
    void Guarded(const std::function<void()> &Step);
    void ShowRenamed(const QString &OldPath, const QString &NewPath);

    TFileOps &fOps;
    TBrowsingController &fBrowsing;
    TShell &fShell;
    QWidget *fDialogParent;
    std::unique_ptr<TRenameCommand> fCommand;
};
