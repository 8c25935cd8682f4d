#pragma once

#include <QByteArray>

class QTextDocument;

// Puts a built-in RTF document into a text document, through the same bounded
// RTF reader that previews RTF files.
void LoadRtfDocument(const QByteArray &Rtf, QTextDocument &Document);
