#pragma once

#include <QByteArray>
#include <QString>

// Writes a minimal word-processing document (.docx) holding one paragraph of
// Text, for the office conversion's tests.
class TTestDocx
{
public:
    static QByteArray Make(const QString &Text);
};
