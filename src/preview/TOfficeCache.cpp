/*
 * Both calls work on modification times. Touch sets the time to now; Prune sorts the PDFs newest
 * first and removes each one once the running total passes Limit.
 */
#include "preview/TOfficeCache.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

void TOfficeCache::Touch(const QString &Pdf)
{
    QFile File(Pdf);
    if (File.open(QIODevice::ReadWrite))
        File.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
}

void TOfficeCache::Prune(const QString &Folder, qint64 Limit)
{
    // Newest first, so that everything after the limit is what goes.
    const QFileInfoList Pdfs =
        QDir(Folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files | QDir::NoSymLinks, QDir::Time);
    qint64 Kept = 0;
    for (const QFileInfo &Pdf : Pdfs) {
        Kept += Pdf.size();
        // Example: a limit of 10 and sizes 4, 5, 3 give totals 4, 9 and 12, so only the third PDF
        // goes.
        if (Kept > Limit)
            QFile::remove(Pdf.filePath());
    }
}
