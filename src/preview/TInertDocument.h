#pragma once

#include <QTextDocument>

// A document from anywhere that reaches for nothing: a picture, style sheet or
// any other resource it names (on disk, remote or data:) is never loaded. A
// blank value of the right type is given instead, because for an invalid value
// QTextDocument, and for a null picture the picture handler, open the path
// themselves, which blocks for good on a named pipe and reads /dev/zero until
// the memory runs out.
class TInertDocument : public QTextDocument
{
    Q_OBJECT

public:
    using QTextDocument::QTextDocument;

    // The value that stands in for a resource of Type (a QTextDocument::ResourceType).
    static QVariant Nothing(int Type);

protected:
    QVariant loadResource(int Type, const QUrl &Name) override;
};
