#pragma once

#include "fileops/ui/TFileCommandHooks.h"

#include <QObject>
#include <QString>

#include <optional>

class QWidget;
class TBrowsingController;
class TFileOps;

// The rename command (F2) of the main window: one item of the file list, its new
// name asked for in an input box, and its row updated in place to the new path,
// so that the next preview or move uses it.
class TRenameController : public QObject
{
    Q_OBJECT

public:
    static const char SelectOnlyOne[];

    TRenameController(TFileOps &Ops, TBrowsingController &Browsing, QWidget *DialogParent);

    TFileCommandHooks &Hooks() { return fHooks; }

    void btnRenameClick();

private:
    int SingleItemRow() const;
    void Rename(const QString &Path, bool IsDir);
    std::optional<QString> AskName(const QString &Caption, const QString &Prompt, const QString &Current) const;
    void ShowRenamed(const QString &OldPath, const QString &NewPath);

    TFileOps &fOps;
    TBrowsingController &fBrowsing;
    QWidget *fDialogParent;
    TFileCommandHooks fHooks;
};
