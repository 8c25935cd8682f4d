#include "preview/TOfficeConverter.h"
#include "support/TTestDocx.h"
#include "support/TTestTree.h"

#include <QDir>
#include <QFileInfo>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QtTest>

class TestTOfficeConverter : public QObject
{
    Q_OBJECT

private slots:
    void convertsADocumentOnceAndKeepsIt()
    {
        if (TOfficeConverter::Program().isEmpty())
            QSKIP("LibreOffice (soffice) is not installed: the package libreoffice-writer-nogui provides it");
        const QString Document = fFolder.filePath(QStringLiteral("Letter of June.docx"));
        TTestTree::Write(Document, TTestDocx::Make(QStringLiteral("Dear reader")));
        TOfficeConverter Converter;
        QSignalSpy Finished(&Converter, &TOfficeConverter::Finished);
        Converter.Convert(Document);
        QVERIFY(Converter.IsRunning());
        QVERIFY(Finished.wait(TOfficeConverter::TimeLimitMs + 5000));
        const QString Pdf = Finished.first().at(1).toString();
        QCOMPARE(Finished.first().at(2).toString(), QString());
        QCOMPARE(Pdf, TOfficeConverter::CacheFile(Document));
        QPdfDocument Loaded;
        QCOMPARE(Loaded.load(Pdf), QPdfDocument::Error::None);
        QVERIFY(Loaded.getAllText(0).text().contains(QLatin1String("Dear reader")));

        // Seen before: from the cache, without LibreOffice.
        Converter.Convert(Document);
        QVERIFY(!Converter.IsRunning());
        QVERIFY(Finished.wait(1000));
        QCOMPARE(Finished.last().at(1).toString(), Pdf);

        // A changed document is converted again.
        TTestTree::Write(Document, TTestDocx::Make(QStringLiteral("Dear reader, again")));
        QVERIFY(TOfficeConverter::CacheFile(Document) != Pdf);
    }

    void anAbandonedConversionNeverReports()
    {
        // A stand-in soffice that takes its time, so the test needs no LibreOffice.
        // Like the real one it is a launcher whose child does the work; the child
        // notes its process id.
        const QString Tools = fFolder.filePath(QStringLiteral("bin"));
        const QString Children = fFolder.filePath(QStringLiteral("children"));
        QDir().mkpath(Tools);
        TTestTree::Write(Tools + QStringLiteral("/soffice"),
                         "#!/bin/sh\nsleep 30 &\necho $! >> '" + QFile::encodeName(Children) + "'\nwait\n");
        QFile::setPermissions(Tools + QStringLiteral("/soffice"), QFile::ReadOwner | QFile::ExeOwner);
        const QByteArray Path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(Tools) + ':' + Path);
        TTestTree::Write(fFolder.filePath(QStringLiteral("a.docx")), "x");
        TTestTree::Write(fFolder.filePath(QStringLiteral("b.docx")), "y");

        TOfficeConverter Converter;
        QSignalSpy Finished(&Converter, &TOfficeConverter::Finished);
        Converter.Convert(fFolder.filePath(QStringLiteral("a.docx")));
        QVERIFY(Converter.IsRunning());
        QTRY_COMPARE(ChildIds(Children).size(), 1);
        Converter.SetTimeLimit(300);
        Converter.Convert(fFolder.filePath(QStringLiteral("b.docx"))); // the selection moved on
        QVERIFY(Finished.wait(5000));
        qputenv("PATH", Path);
        QCOMPARE(Finished.size(), 1);
        QCOMPARE(Finished.first().at(0).toString(), fFolder.filePath(QStringLiteral("b.docx")));
        QCOMPARE(Finished.first().at(1).toString(), QString());
        QCOMPARE(Finished.first().at(2).toString(), QStringLiteral("LibreOffice took longer than 0.3 seconds"));
        QVERIFY(!Converter.IsRunning());

        // Neither the abandoned nor the timed-out conversion left its child running.
        for (const QByteArray &Pid : ChildIds(Children))
            QTRY_VERIFY2(!Runs(Pid), Pid.constData());
    }

private:
    static QList<QByteArray> ChildIds(const QString &Children)
    {
        QFile File(Children);
        if (!File.open(QIODevice::ReadOnly))
            return {};
        QList<QByteArray> Ids = File.readAll().split('\n');
        Ids.removeAll(QByteArray());
        return Ids;
    }

    // A killed process nobody has reaped yet is a zombie, which no longer runs.
    static bool Runs(const QByteArray &Pid)
    {
        QFile Stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(Pid)));
        if (!Stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray Line = Stat.readAll();
        return Line.mid(Line.lastIndexOf(')') + 2, 1) != "Z";
    }

    QTemporaryDir fFolder;
};

QTEST_GUILESS_MAIN(TestTOfficeConverter)
#include "tst_TOfficeConverter.moc"
