#include "app/TStateUpdater.h"
#include "app/ui/TfmMain.h"
#include "preview/TFileListModel.h"
#include "preview/ui/TBrowsingController.h"
#include "preview/ui/TPreviewDispatcher.h"
#include "preview/ui/TPreviewHost.h"
#include "support/TMainWindowFixture.h"
#include "support/TTempHome.h"
#include "support/TTestTree.h"

#include <QDir>
#include <QtTest>

class TestTfmMainPreview : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        fWindow.reset();
    }

    void theFolderOfAPreviewedFileIsWhereTheNextStartOpens()
    {
        TTempHome Home;
        const QString Photos = QDir::homePath() + QStringLiteral("/Photos");
        QVERIFY(QDir().mkpath(Photos));
        TTestTree::Write(Photos + QStringLiteral("/note.txt"), "hello");
        Start();
        OpenFolder(Photos);
        QSignalSpy Previewed(&fWindow->PreviewHost().Dispatcher(), &TPreviewDispatcher::Previewed);
        fWindow->Browsing().SelectRow(Model().RowOfName(QStringLiteral("note.txt")));
        QVERIFY(Previewed.wait(2000));
        QCOMPARE(fWindow->StateUpdater().MRUList().value(0), Photos + QLatin1Char('/'));
        fWindow->close();
        fWindow.reset();

        Start();
        QTRY_COMPARE(Model().Folder(), Photos);
    }

private:
    void Start()
    {
        TMainWindowFixture::ResetAppState();
        fWindow = TMainWindowFixture::StartWindow();
    }

    TFileListModel &Model() const { return fWindow->Browsing().Model(); }

    void OpenFolder(const QString &Folder)
    {
        QSignalSpy Populated(&Model(), &TFileListModel::Populated);
        QVERIFY(fWindow->Browsing().ShowFolder(Folder));
        QVERIFY(Populated.wait(5000));
    }

    std::unique_ptr<TfmMain> fWindow;
};

QTEST_MAIN(TestTfmMainPreview)
#include "tst_TfmMainPreview.moc"
