#pragma once

#include <QString>
#include <QStringList>

// A playlist's lines and how they are stored. New playlists are UTF-8 without a
// byte-order mark and end their lines with "\n"; a playlist that is appended to is
// written back in the encoding and line ends it was read with, except that one in
// the legacy code page becomes UTF-8 with a mark when a line that is not ASCII is
// added, and so does one whose lines mix UTF-8 with the legacy code page.
class TPlaylistFile
{
public:
    enum class TEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Windows1252 };
    // Replace takes the place of what is at the path; New never does.
    enum class TWriteMode { New, Replace };

    QStringList Lines;
    TEncoding Encoding = TEncoding::Utf8;
    QString LineBreak = QStringLiteral("\n");

    // Adds lines at the end. A playlist in the legacy code page that gets a line
    // that is not ASCII becomes UTF-8 with a mark: players read a file without a
    // mark as UTF-8 or Latin-1, never as that code page.
    void Append(const QStringList &NewLines);

    // Reads an existing playlist; returns the error text, empty on success.
    QString Read(const QString &Path);
    // Writes the lines atomically; returns the error text. In New mode a file (a
    // dangling link too) that appeared at Path meanwhile is an error and stays.
    QString Write(const QString &Path, TWriteMode Mode) const;

private:
    static QString Decode(const QByteArray &Bytes, TEncoding &Encoding);
    QByteArray Encode(const QString &Text) const;
};
