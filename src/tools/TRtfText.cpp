#include "tools/TRtfText.h"

#include "preview/TRtfReader.h"

void LoadRtfDocument(const QByteArray &Rtf, QTextDocument &Document)
{
    TRtfReader::Read(Rtf, Document);
}
