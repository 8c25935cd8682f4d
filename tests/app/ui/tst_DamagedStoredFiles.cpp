// The program starts past whatever stands at the names of its stored files, says
// what it found, and leaves each file as it was or keeps it aside.

#include "app/ui/TfmMain.h"
#include "common/TAppState.h"
#include "common/TPreferences.h"
#include "fileops/THistoryLog.h"
#include "support/TMainWindowFixture.h"
#include "support/TScriptedMessageService.h"
#include "support/TTempHome.h"
#include "support/TTestTree.h"
#include "support/TWithoutFileRights.h"

#include <QDir>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QtTest>

#include <memory>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

const QStringList StoredFiles{QStringLiteral("Tidymoor.ini"), QStringLiteral("Tidymoor_DB.ini"),
                              QStringLiteral("Tidymoor.HISTLOG")};

// The bytes of a damaged file of Kind, empty for the kinds that are no file.
QByteArray DamagedBytes(const QString &Kind, const QString &File)
{
    const bool History = File.endsWith(QLatin1String("HISTLOG"));
    const QByteArray Text = History ? QByteArray("26/03/14-09:26:53:MOVE    :SUCCESS:/a to /b\r\n")
                                    : QByteArray("[AdditionalFeatures]\nDarkMode=1\n");
    if (Kind == QLatin1String("20 MB random")) {
        QByteArray Random(20 << 20, Qt::Uninitialized);
        QRandomGenerator Generator(25);
        Generator.fillRange(reinterpret_cast<quint32 *>(Random.data()), Random.size() / 4);
        return Random;
    }
    if (Kind == QLatin1String("truncated"))
        return Text + (History ? QByteArray("26/03/14-09:2") : QByteArray("[SettingsGenBeh"));
    if (Kind == QLatin1String("NUL bytes"))
        return Text + QByteArray(64, '\0') + Text;
    if (Kind == QLatin1String("UTF-16"))
        return QStringEncoder(QStringConverter::Utf16LE).encode(QString::fromLatin1(Text));
    if (Kind == QLatin1String("CR only"))
        return QByteArray(Text).replace("\r\n", "\r").replace('\n', '\r');
    return {};
}

// Lays Kind at Path; false when this system does not allow it.
bool Lay(const QString &Kind, const QString &Path)
{
    const QByteArray Name = QFile::encodeName(Path);
    if (Kind == QLatin1String("pipe"))
        return mkfifo(Name.constData(), 0600) == 0;
    if (Kind == QLatin1String("device"))
        return mknod(Name.constData(), S_IFCHR | 0600, makedev(1, 5)) == 0; // what /dev/zero is
    if (Kind == QLatin1String("link to a device"))
        return QFile::link(QStringLiteral("/dev/zero"), Path);
    if (Kind == QLatin1String("folder"))
        return QDir().mkpath(Path);
    if (Kind == QLatin1String("too large")) {
        QFile Sparse(Path);
        return Sparse.open(QIODevice::WriteOnly) && Sparse.resize(qint64(65) << 20);
    }
    TTestTree::Write(Path, DamagedBytes(Kind, Path));
    if (Kind == QLatin1String("unreadable"))
        return chmod(Name.constData(), 0) == 0;
    return true;
}

// What stands at Path, so that "left as it was" can be compared.
QString Shape(const QString &Path)
{
    struct stat Status = {};
    if (lstat(QFile::encodeName(Path).constData(), &Status) != 0)
        return QStringLiteral("missing");
    if (S_ISLNK(Status.st_mode))
        return QStringLiteral("link to ") + QFile::symLinkTarget(Path);
    if (!S_ISREG(Status.st_mode))
        return QStringLiteral("mode %1").arg(Status.st_mode & S_IFMT, 0, 8);
    return QStringLiteral("file of %1 bytes").arg(Status.st_size);
}

QStringList ThingsSaid(const TScriptedMessageService &Boxes)
{
    return Boxes.Texts() + THistoryLog::Instance().Lines();
}

} // namespace

class TestDamagedStoredFiles : public QObject
{
    Q_OBJECT

private slots:
    void startsSaysAndKeeps_data()
    {
        QTest::addColumn<QString>("File");
        QTest::addColumn<QString>("Kind");
        QTest::addColumn<QString>("Said"); // %1 is the file's path; empty: nothing needs saying

        for (const QString &File : StoredFiles) {
            const bool Database = File == QLatin1String("Tidymoor_DB.ini");
            const bool History = File.endsWith(QLatin1String("HISTLOG"));
            const QString NoFile = Database ? QStringLiteral("profiles were not loaded. Can't read %1")
                : History                   ? QStringLiteral("could not be loaded and is kept as it is: %1")
                                            : QStringLiteral("Can't read %1");
            for (const char *Kind : {"pipe", "device", "link to a device", "folder", "unreadable", "too large"})
                QTest::addRow("%s: %s", qPrintable(File), Kind) << File << Kind << NoFile;
            // The profile database has backups of its own; the others keep a damaged copy.
            const QString Kept = Database ? QString() : QStringLiteral("%1.damaged-1");
            for (const char *Kind : {"20 MB random", "NUL bytes", "UTF-16"})
                QTest::addRow("%s: %s", qPrintable(File), Kind) << File << Kind << Kept;
            const bool Settings = File == QLatin1String("Tidymoor.ini");
            QTest::addRow("%s: truncated", qPrintable(File))
                << File << "truncated" << (Settings ? QStringLiteral("%1.damaged-1") : QString());
            QTest::addRow("%s: CR only", qPrintable(File)) << File << "CR only" << QString();
        }
    }

    void startsSaysAndKeeps()
    {
        QFETCH(QString, File);
        QFETCH(QString, Kind);
        QFETCH(QString, Said);
        TTempHome Home;
        TScriptedMessageService &Boxes = TScriptedMessageService::InstallNew();
        TMainWindowFixture::ResetAppState();
        const QString Path = TAppState::Instance().DataFolder + File;
        if (!Lay(Kind, Path))
            QSKIP("this system does not allow making it");
        std::unique_ptr<TWithoutFileRights> AsUser;
        if (Kind == QLatin1String("unreadable")) {
            AsUser = std::make_unique<TWithoutFileRights>();
            if (!AsUser->Dropped())
                QSKIP("cannot lay down root's rights here");
        }
        const QByteArray Bytes = DamagedBytes(Kind, File);
        const QString Before = Shape(Path);

        // Waits for the end of the start-up; a read that blocks or never ends fails here.
        std::unique_ptr<TfmMain> Window = TMainWindowFixture::StartWindow();
        if (!Said.isEmpty()) {
            const QString Expected = Said.arg(Path);
            QVERIFY2(!ThingsSaid(Boxes).filter(Expected).isEmpty(),
                     qPrintable(Expected + QStringLiteral(" not in:\n") + ThingsSaid(Boxes).join(QLatin1Char('\n'))));
        }
        if (Kind == QLatin1String("CR only") && File == QLatin1String("Tidymoor.ini"))
            QVERIFY(TPreferences::Current().DarkMode); // understood, not damaged
        Window->close();
        Window.reset();
        AsUser.reset();

        if (Bytes.isEmpty()) {
            QCOMPARE(Shape(Path), Before);
            return;
        }
        // The bytes as they were survive: in the file itself, in a copy kept
        // aside, or in the backup the history and the database keep.
        QStringList Holders{Path, Path + QStringLiteral(".damaged-1"),
                            QString(Path).replace(QStringLiteral(".HISTLOG"), QStringLiteral(".HISTBKP")),
                            QString(Path).replace(QStringLiteral("_DB.ini"), QStringLiteral("_DB.BK1"))};
        const bool Survived = std::any_of(Holders.cbegin(), Holders.cend(),
                                          [&Bytes](const QString &Holder) { return TTestTree::Read(Holder) == Bytes; });
        QVERIFY2(Survived || (Kind == QLatin1String("CR only") && File == QLatin1String("Tidymoor.ini")),
                 qPrintable(Shape(Path)));
        // A file the program read as it is meant keeps its line breaks when written back.
        if (Kind == QLatin1String("CR only") && File == QLatin1String("Tidymoor.ini")) {
            const QByteArray Written = TTestTree::Read(Path);
            QVERIFY(Written.contains("DarkMode=1\r") && !Written.contains('\n'));
        }
    }
};

QTEST_MAIN(TestDamagedStoredFiles)
#include "tst_DamagedStoredFiles.moc"
