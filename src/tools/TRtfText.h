#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// Puts a built-in RTF document into a text document.
// Until the shared RTF reader is available this keeps the words and paragraphs
// only: groups of fonts and colours and other destinations are skipped, control
// words dropped, "\par" becomes a paragraph and "\'hh" a Windows-1252 character.
void LoadRtfDocument(const QByteArray &Rtf, QTextDocument &Document);
