/*
 * Each Convert drops any earlier job. It then either answers with a cached PDF through a queued
 * Finished, or starts soffice writing into the workspace's work folder while a single-shot timer
 * runs. The job ends in ProcessEnded, the FailedToStart handler or TimedOut, and each stops the
 * timer and emits Finished. Abandon disconnects the old process first, so its signals no longer
 * reach this object. fPath and fTarget describe the current job, and every report reads them.
 */
#include "preview/TOfficeConverter.h"

#include "preview/TOfficeCache.h"
#include "preview/TOfficeWorkspace.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>
#include <cstdio>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Holds both the cached PDFs and the workspace's run folders; Prune matches only *.pdf files, so
// it leaves the run folders alone.
QString CacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/tidymoor/office");
}

} // namespace

TOfficeConverter::TOfficeConverter(QObject *Parent)
    : QObject(Parent)
    , fWorkspace(std::make_unique<TOfficeWorkspace>(CacheFolder()))
{
    fTimer.setSingleShot(true);
    fTimer.setInterval(TimeLimitMs);
    connect(&fTimer, &QTimer::timeout, this, &TOfficeConverter::TimedOut);
}

TOfficeConverter::~TOfficeConverter()
{
    Abandon();
}

QString TOfficeConverter::Program()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

QString TOfficeConverter::CacheFile(const QString &Path)
{
    const QFileInfo Info(Path);
    // Path, size and modification time all enter the key. Example: the same file saved again with
    // a new time hashes to another .pdf, and the old one ages out of the cache.
    const QByteArray Key = QFile::encodeName(Info.absoluteFilePath()) + '\n' + QByteArray::number(Info.size()) + '\n'
        + QByteArray::number(Info.lastModified().toMSecsSinceEpoch());
    return CacheFolder() + QLatin1Char('/')
        + QString::fromLatin1(QCryptographicHash::hash(Key, QCryptographicHash::Sha256).toHex()) + QStringLiteral(".pdf");
}

void TOfficeConverter::Convert(const QString &Path)
{
    Abandon();
    fPath = Path;
    fTarget = CacheFile(Path);
    if (QFileInfo(fTarget).isFile()) {
        TOfficeCache::Touch(fTarget);
        // Reported like a conversion, so callers have one path.
        QMetaObject::invokeMethod(this, [this, Path, Target = fTarget] {
            if (fPath == Path && !fProcess)
                emit Finished(Path, Target, QString());
        }, Qt::QueuedConnection);
        return;
    }
    const QString Soffice = Program();
    if (Soffice.isEmpty()) {
        FailLater(Path, tr("LibreOffice is not installed"));
        return;
    }
    if (const QString Error = fWorkspace->Prepare(); !Error.isEmpty()) {
        FailLater(Path, Error);
        return;
    }
    fProcess = new QProcess(this);
    // Merged channels let ProcessEnded read soffice's messages from both streams with one readAll.
    fProcess->setProcessChannelMode(QProcess::MergedChannels);
    // soffice is a launcher that starts the real office process as its child: in
    // a group of their own, one kill reaches both.
    fProcess->setChildProcessModifier([] { ::setpgid(0, 0); });
    connect(fProcess, &QProcess::finished, this, &TOfficeConverter::ProcessEnded);
    connect(fProcess, &QProcess::errorOccurred, this, [this](QProcess::ProcessError Error) {
        // Only a failed start is handled here. A crash or a nonzero exit still reaches finished,
        // where the missing PDF is what decides the outcome.
        if (Error == QProcess::FailedToStart)
            Report(QString(), fProcess->errorString());
    });
    fProcess->start(Soffice, {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                              QStringLiteral("-env:UserInstallation=") + fWorkspace->ProfileUrl(),
                              QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
                              fWorkspace->WorkFolder(), QFileInfo(Path).absoluteFilePath()});
    fTimer.start();
}

// Queued so that Finished never arrives inside Convert, the same as for a cache hit.
void TOfficeConverter::FailLater(const QString &Path, const QString &Error)
{
    QMetaObject::invokeMethod(this, [this, Path, Error] { emit Finished(Path, QString(), Error); },
                              Qt::QueuedConnection);
}

void TOfficeConverter::Abandon()
{
    fTimer.stop();
    if (!fProcess)
        return;
    QProcess *Process = fProcess;
    fProcess = nullptr;
    // Disconnected before the kill, so the killed process's finished and errorOccurred never reach
    // ProcessEnded or Report.
    Process->disconnect(this);
    // The negative pid signals the whole group that setpgid created, including the office process
    // the launcher started.
    if (const qint64 Group = Process->processId(); Group > 0)
        ::kill(-pid_t(Group), SIGKILL);
    Process->kill();
    // The process object goes once the kill was reaped; nothing waits for it.
    connect(Process, &QProcess::finished, Process, &QObject::deleteLater);
    // A process that is not running emits no finished, so it is deleted here instead.
    if (Process->state() == QProcess::NotRunning)
        Process->deleteLater();
}

void TOfficeConverter::ProcessEnded()
{
    // soffice names its output after the input's complete base name. Example: report.v2.docx gives
    // work/report.v2.pdf.
    const QString Output = fWorkspace->WorkFolder() + QLatin1Char('/') + QFileInfo(fPath).completeBaseName() + QStringLiteral(".pdf");
    if (!QFileInfo(Output).isFile()) {
        const QString Said = QString::fromLocal8Bit(fProcess->readAll()).trimmed();
        Report(QString(), Said.isEmpty() ? tr("LibreOffice made no PDF") : Said);
        return;
    }
    // One step, so that no reader of the cache ever finds the file missing or half there.
    const bool Kept = std::rename(QFile::encodeName(Output).constData(), QFile::encodeName(fTarget).constData()) == 0;
    // Prune runs only when a PDF joined the cache. If the rename fails, the PDF is still shown
    // from the work folder.
    if (Kept)
        TOfficeCache::Prune(CacheFolder());
    Report(Kept ? fTarget : Output, QString());
}

void TOfficeConverter::TimedOut()
{
    Abandon();
    // The seconds come from the interval, so SetTimeLimit changes the message too. Example: 60000
    // ms reads as 60 seconds.
    emit Finished(fPath, QString(), tr("LibreOffice took longer than %1 seconds").arg(fTimer.interval() / 1000.0));
}

void TOfficeConverter::Report(const QString &Pdf, const QString &Error)
{
    fTimer.stop();
    // Deleted later because this runs from one of the process's own signals.
    if (fProcess) {
        fProcess->deleteLater();
        fProcess = nullptr;
    }
    emit Finished(fPath, Pdf, Error);
}
