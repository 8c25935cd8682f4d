#pragma once

#include <QHash>
#include <QIcon>
#include <QString>

// Type names and icons of list rows, looked up once per extension: asking the MIME
// database for every one of 100,000 files would make big folders crawl.
class TFileTypeCache
{
public:
    struct TFileType
    {
        QString Name;
        QIcon Icon;
    };

    const TFileType &ForFile(const QString &FileName);
    const TFileType &ForFolder();

private:
    TFileType Lookup(const QString &Extension) const;

    QHash<QString, TFileType> fByExtension;
    TFileType fFolder;
};
