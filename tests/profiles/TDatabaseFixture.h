#pragma once

#include "platform/TIniStorage.h"
#include "profiles/TBuiltinExtensions.h"
#include "profiles/TDBUpdater.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// A profile database file in a temporary folder and the updater that loads it.
class TDatabaseFixture
{
protected:
    QTemporaryDir fDir;
    std::unique_ptr<TIniStorage> fIni;
    std::unique_ptr<TDBUpdater> fUpdater;

    QString FilePath() const { return fDir.filePath(QStringLiteral("Tidymoor_DB.ini")); }

    QByteArray FileBytes() const
    {
        QFile File(FilePath());
        return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
    }

    // A fresh start of the program over Content (no file when null): the
    // built-in table, then the load.
    TProfileStore &LoadDatabase(const QByteArray &Content, const std::function<void()> &BeforeLoad = {})
    {
        QFile::remove(FilePath());
        if (!Content.isNull()) {
            QFile File(FilePath());
            if (!File.open(QIODevice::WriteOnly) || File.write(Content) != Content.size())
                qFatal("cannot write the database fixture");
        }
        fUpdater.reset();
        fIni = std::make_unique<TIniStorage>();
        fIni->SetFileName(FilePath());
        fUpdater = std::make_unique<TDBUpdater>(fIni.get());
        TBuiltinExtensions::Register(*fUpdater->ProfileStore()->ExtensionStore());
        if (BeforeLoad)
            BeforeLoad();
        fUpdater->dbLoad();
        return *fUpdater->ProfileStore();
    }
};
