#pragma once

#include <QString>

// Size in bytes of the directory entry Path names (a link is measured as a link),
// or -1 when there is none.
qint64 FileSize(const QString &Path);

// A byte count as the panels show it (see HumanReadableFileSize); negative is "Empty".
QString FormatByteCount(qint64 Bytes);

// Size as the panels show it: "0 bytes" ... "1023 bytes", then KB, MB, GB and TB with
// two decimals, the locale's decimal point and never a group separator. When Size is
// below 1 the size of the file FileName is taken instead; "Empty" when that is
// unknown or negative.
QString HumanReadableFileSize(const QString &FileName, qint64 Size);
