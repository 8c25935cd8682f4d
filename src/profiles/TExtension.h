#pragma once

#include "profiles/TChangeType.h"
#include "common/TExtType.h"

#include <QString>

class TIniStorage;

// One known extension of the catalog. The catalog owns it; profiles only refer to it.
class TExtension
{
public:
    TExtension(const QString &TheExtension, TExtType TheExtType, const QString &TheDescription,
               bool IsOriginal);

    // Marks the entry for removal at the next save; built-in entries cannot go.
    void Delete();

    bool Changed() const { return fChangeType != ctUnchanged; }
    void SetChanged(bool Value);
    TChangeType ChangeType() const { return fChangeType; }
    QString Description() const { return fDescription; }
    void SetDescription(const QString &Value);
    QString Extension() const { return fExtension; }
    TExtType ExtType() const { return fType; }
    void SetExtType(TExtType Value);
    bool Original() const { return fOriginal; }
    void SetOriginal(bool Value);

    // A save in two steps, so that nothing is marked saved before the file is
    // written: Stage writes or removes this entry's line in the INI copy, Commit
    // follows a successful write.
    void StageSave(TIniStorage &Ini);
    void CommitSave();

private:
    friend class TExtensionStore;

    void MarkUpdated();
    // Brings back an entry marked for deletion; the next save writes it again.
    void Revive();
    // Takes the stored description and type; the entry then matches the database.
    void Load(TExtType TheType, const QString &TheDescription);
    QString KeyFor(int TypeDigit) const;

    TChangeType fChangeType;
    QString fExtension;
    QString fDescription;
    bool fOriginal;
    TExtType fType;
};
