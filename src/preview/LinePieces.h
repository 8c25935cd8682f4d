#pragma once

#include <QString>
#include <QStringView>

// A line of text is laid out as a whole, so one line of megabytes (minified
// JSON, a log without line ends) takes seconds to show. For display only, such
// lines are shown in pieces of about LinePieceLength characters; the file is
// never changed.
constexpr qsizetype LinePieceLength = 1000;

// Where the piece of Text that starts at From ends when at most Room characters
// fit: after a blank in the last quarter of the room when there is one, and
// never between the two halves of a surrogate pair.
qsizetype LinePieceEnd(QStringView Text, qsizetype From, qsizetype Room = LinePieceLength);

// Text with every line longer than LinePieceLength cut into pieces by line ends.
QString InLinePieces(const QString &Text);
