#pragma once

#include "profiles/TChangeType.h"
#include "profiles/TExtType.h"

#include <QString>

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

private:
    friend class TExtensionStore;

    void MarkUpdated();
    // Brings back an entry marked for deletion; the next save writes it again.
    void Revive();

    TChangeType fChangeType;
    QString fExtension;
    QString fDescription;
    bool fOriginal;
    TExtType fType;
};
