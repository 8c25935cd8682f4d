#pragma once

#include "picking/TPickerAgent.h"

#include <QList>
#include <QString>

// One row of the file list as the gathering sees it.
struct TListRow
{
    QString Path;
    bool Checked = false;
    bool Selected = false;
};

// What GatherCheckedFiles found in the list.
struct TGathered
{
    QList<TPickedFile> Files;
    int RowToCheck = -1;           // nothing checked, one row selected: that row
    bool SelectedNotChecked = false; // several rows selected but not checked
    bool FoldersLeftOut = false;     // checked folders that do not count as files
};

// True when Path is not empty and names an existing folder.
bool IsRealFolder(const QString &Path);

// Collects the checked files of the list (with folders only when they count as
// files). With nothing checked and exactly one row selected, that row is taken.
TGathered GatherCheckedFiles(const QList<TListRow> &Rows, bool FoldersCountAsFiles);
