#pragma once

#include "common/TResult.h"

#include <QMutex>
#include <QObject>
#include <QStringList>

class TdMod;
class TIniStorage;

// Reads and writes the core settings (preferences, mute, recent folders) in
// the settings file, and keeps the recent-folders list that the Recent Folders
// menu mirrors. A second instance changes the list and the preferences in
// memory only.
class TStateUpdater : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxMRU = 25;

    explicit TStateUpdater(TdMod &Module, QObject *Parent = nullptr);

    // Recent folders, most recent first, as the program produced them.
    const QStringList &MRUList() const { return fMRUList; }
    TIniStorage &INIWriter() const;

    // Loads the preferences and the recent folders; the current preferences
    // are the defaults of absent keys.
    TResult RetrieveCoreSettings();
    // Writes the core settings and the file (the window placement is stored
    // through PlacementSaveDue). Before start-up has finished it only asks, by
    // SaveRequested, for a save once start-up is done.
    TResult UpdateCoreSettings();
    TResult HardenedUpdateCoreSettings();

    // Puts a folder at the top of the list and saves; a failed save is shown to
    // the user. Paths compare exactly, in the one form MRUForm gives them.
    void UpdateMRU(const QString &Given);
    // A folder as the list keeps it: cleaned, with the trailing '/'.
    static QString MRUForm(const QString &PathName);
    // Removes one entry from the list in memory; the caller saves.
    void DeleteMRUEntry(int Index);

    // The dark mode as stored, read before the core settings are: the window
    // needs it before it is first drawn.
    bool StoredDarkMode();
    // The music player's background picture, empty when none is set.
    QString MusicPlayerBackdrop();
    // Stores Path as the backdrop and writes the file when it differs from what
    // the file holds; a failed write is let go (the picture still shows).
    void StoreMusicPlayerBackdrop(const QString &Path);
    // Forgets every "Don't show this again" answer.
    void ResetWarnings();

    // Paths may hold "=", which would end an INI key; it is stored as "{eq}".
    static QString EscapeEquals(const QString &Path);
    static QString UnescapeEquals(const QString &Value);

signals:
    void MRUListChanged();
    // Store the window placement into INIWriter() now.
    void PlacementSaveDue();
    // Run HardenedUpdateCoreSettings at the first idle moment after start-up.
    void SaveRequested();

private:
    // Keeps a damaged settings file aside before it is ever written; the text
    // tells the user where.
    TResult KeepDamagedSettings();
    void ReadMRU();
    void WriteMRU();
    void ReadPreferences();
    void WritePreferences();

    TdMod &fModule;
    QStringList fMRUList;
    QMutex fCoreSettingsLock;
};
