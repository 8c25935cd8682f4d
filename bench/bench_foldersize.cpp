// Folder size of a tree of 100,000 files against `du -sb` on the same tree.
#include "BenchFixture.h"

#include "preview/TFolderSizeWalk.h"

#include <QCoreApplication>
#include <QProcess>

// Builds 1,000 folders of 100 files, then times the folder-size walk and du five times each before
// printing the total and the ratio.
int main(int argc, char *argv[])
{
    QCoreApplication App(argc, argv);
    QTemporaryDir Scratch(BenchFixture::ScratchParent() + QStringLiteral("/bench_foldersize-XXXXXX"));
    std::printf("creating 1,000 folders of 100 files in %s ...\n", qPrintable(Scratch.path()));
    BenchFixture::MakeFiles(Scratch.path(), 1000, 100);

    qint64 Bytes = 0;
    const double Ours = BenchFixture::BestMs(5, [&] {
        // The stop callback always returns false, so the walk is never cut short.
        Bytes = TFolderSizeWalk::Run(Scratch.path(), [] { return false; }).Bytes;
    });
    QByteArray DuReport;
    const double Du = BenchFixture::BestMs(5, [&] {
        QProcess DuProcess;
        DuProcess.start(QStringLiteral("du"), {QStringLiteral("-sb"), Scratch.path()});
        DuProcess.waitForFinished(-1);
        DuReport = DuProcess.readAllStandardOutput();
    });
    // du's output is printed as it stands and ends in its own newline, so the format adds none.
    std::printf("total %lld bytes of files; du -sb reports %s", static_cast<long long>(Bytes), DuReport.constData());
    // The target is at most 1.5 times du's time.
    BenchFixture::PrintRatio("folder size vs du -sb", Ours, Du, 1.5);
    return 0;
}
