#pragma once

#include "common/TResult.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QFileDevice;

// An INI file held in memory. Sections and keys keep their file order, names
// are case-sensitive and values are kept exactly as written (paths may start
// or end with blanks). Lines the parser does not understand (comments, text
// without "=") stay where they were, so a file written back changes only in
// the lines that were changed.
//
// Nothing reaches the disk until Flush(), which writes atomically. A file
// that exists but could not be read is never overwritten: Flush() refuses
// until a later Reload() succeeds.
//
// Main thread only; a copy is an independent in-memory snapshot.
class TIniStorage
{
public:
    // Binds the storage to a file: the old copy is written back when it has
    // unsaved changes, then the new file is loaded. The same name again
    // changes nothing.
    TResult SetFileName(const QString &Path);
    QString FileName() const { return fFileName; }

    // Replaces the in-memory copy by the file's contents (a missing file
    // gives an empty copy) and clears the unsaved-changes flag.
    TResult Reload();
    // Writes the copy to its file when it has unsaved changes.
    TResult Flush();

    // The file holds bytes no INI text has (NUL, control characters) or ends in
    // the middle of a line: it looks damaged, and writing it back would lose
    // what the user might still recover from it.
    bool Damaged() const { return fDamaged; }
    // Keeps the bytes of a damaged file as read beside it, under a numbered name
    // (TKeptAside), once per load; Flush() does it first when nobody did. When
    // no copy can be made, the file is never written. KeptName receives the name.
    TResult KeepDamagedCopy(QString &KeptName);

    bool IsDirty() const { return fDirty; }
    // The file existed but could not be read; Flush() refuses to write it.
    bool LoadFailed() const { return fUnreadable; }
    void ClearDirty() { fDirty = false; }

    QStringList Sections() const;
    QStringList Keys(const QString &Section) const;
    bool SectionExists(const QString &Section) const;
    bool ValueExists(const QString &Section, const QString &Key) const;

    QString ReadString(const QString &Section, const QString &Key,
                       const QString &Default = QString()) const;
    int ReadInteger(const QString &Section, const QString &Key, int Default) const;
    // Accepts TRUE/YES/Y and FALSE/NO/N in any case, and integers (non-zero is
    // true); anything else gives Default.
    bool ReadBool(const QString &Section, const QString &Key, bool Default) const;

    // The writers refuse (return false, change nothing) names and values that
    // would break the line format: line breaks or NUL anywhere, "=" in a key,
    // "]" in a section name, empty names, and names with outer blanks.
    bool WriteString(const QString &Section, const QString &Key, const QString &Value);
    bool WriteInteger(const QString &Section, const QString &Key, int Value);
    bool WriteBool(const QString &Section, const QString &Key, bool Value);

    void DeleteValue(const QString &Section, const QString &Key);

    void EraseSection(const QString &Section);

private:
    enum class TEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Latin1 };

    struct TLine
    {
        QString Text;      // the line as it stands in the file
        QString Key;       // empty for lines that hold no key
        int ValueStart = -1; // index of the value in Text
    };

    struct TSection
    {
        QString Name;
        QString Header; // the header line as it stands in the file
        QList<TLine> Lines;
        QHash<QString, int> KeyIndex; // first line of each key

        void Reindex();
        int LastKeyLine() const;
    };

    void Clear();
    void Parse(const QString &Text);
    QString Serialize() const;
    QByteArray Encode(const QString &Text);
    static QString Decode(const QByteArray &Bytes, TEncoding &Encoding);
    static TLine ParseLine(const QString &Text);
    // Text with the file's name and the device's error filled in.
    TResult FileFailure(const QString &Text, const QFileDevice &File) const;
    static bool LooksDamaged(const QString &Text);

    const TSection *FindSection(const QString &Section) const;
    TSection *FindSection(const QString &Section);
    TSection &EnsureSection(const QString &Section);
    const TLine *FindLine(const QString &Section, const QString &Key) const;
    void RebuildSectionIndex();

    QString fFileName;
    QList<TLine> fPreamble; // lines before the first section, kept as they are
    QList<TSection> fSections;
    QHash<QString, int> fSectionIndex;
    TEncoding fEncoding = TEncoding::Utf8;
    QString fLineBreak = QStringLiteral("\n");
    bool fEndsWithLineBreak = true;
    bool fDirty = false;
    bool fUnreadable = false;
    bool fDamaged = false;
    QByteArray fDamagedBytes; // until kept aside
};
