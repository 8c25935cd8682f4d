#pragma once

#include "preview/TFileListModel.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

// Small steps the file-list tests share.
namespace FileListTesting {

// An empty file of Size bytes at Path, made anew.
inline void MakeFile(const QString &Path, qint64 Size = 0)
{
    QFile File(Path);
    QVERIFY(File.open(QIODevice::WriteOnly));
    QVERIFY(File.resize(Size));
}

// Shows Folder and waits until it is listed.
inline bool ShowFolder(TFileListModel &Model, const QString &Folder)
{
    QSignalSpy Populated(&Model, &TFileListModel::Populated);
    Model.SetFolder(Folder);
    return Populated.wait(5000);
}

inline QStringList Names(const TFileListModel &Model)
{
    QStringList Result;
    for (int Row = 0; Row < Model.rowCount(); ++Row)
        Result.append(Model.index(Row, TFileListModel::colName).data().toString());
    return Result;
}

} // namespace FileListTesting
