#pragma once

#include "preview/TPreviewEncoding.h"

#include <QByteArray>
#include <QString>

// Loads a text file for the preview in one of the Format menu's encodings. Only
// the first MaxBytes are read, so a log file of gigabytes neither freezes the
// program nor takes its memory; a cut text ends with a line that says so.
class TTextLoader
{
public:
    static constexpr qint64 MaxBytes = 8 * 1024 * 1024;

    struct TResult
    {
        QString Text;
        QString Error; // empty on success
        bool Truncated = false;
    };

    struct THead
    {
        QByteArray Bytes; // at most the limit
        QString Error;    // empty on success
        qint64 Size = 0;  // of the whole file
    };

    // The first Limit bytes of a file; a failed read is an error, not a short file.
    static THead ReadHead(const QString &Path, qint64 Limit);
    // A byte-order mark that names the chosen encoding is not part of the text.
    static TResult Load(const QString &Path, TPreviewEncoding Encoding, qint64 Limit = MaxBytes);
    static QString Decode(const QByteArray &Bytes, TPreviewEncoding Encoding);
    // The last line of a cut text: "... showing the first 8 MiB of N".
    static QString TruncationLine(qint64 Limit, qint64 FileSize);
};
