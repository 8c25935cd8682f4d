/*
 * Checks TMusicBackdropSetting, which copies a chosen picture into the data folder through
 * Prepare. The setting stores the copy as the music player backdrop only once PictureShown reports
 * that same path. Failed copies, unusable pictures and second instances produce message texts and
 * store nothing. Each case runs in a fresh temporary folder with Data and Pictures subfolders.
 * Restart rebuilds the module, updater and setting to act as a new run over the same data folder.
 */
#include "app/TMusicBackdropSetting.h"
#include "app/TStateUpdater.h"
#include "app/TdMod.h"
#include "common/TAppState.h"
#include "support/TScriptedMessageService.h"
#include "support/TTestTree.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TestMusicBackdropSetting : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> fDir;
    std::unique_ptr<TdMod> fModule;
    std::unique_ptr<TStateUpdater> fUpdater;
    std::unique_ptr<TMusicBackdropSetting> fSetting;
    // Not owned. It points at the message service installed in init, which records the texts and
    // titles shown.
    TScriptedMessageService *fBoxes = nullptr;

    QString Data(const QString &Name) const { return fDir->filePath(QStringLiteral("Data/") + Name); }
    QString Source(const QString &Name) const { return fDir->filePath(QStringLiteral("Pictures/") + Name); }

    // The settings file as a later run reads it.
    QString StoredOnDisk() const
    {
        // A new module reads the file itself rather than fUpdater's memory, so only what was
        // actually written is seen.
        TdMod Module;
        return TStateUpdater(Module).MusicPlayerBackdrop();
    }

    void Restart(bool SecondInstance)
    {
        // The objects are torn down in reverse of how they are built, because the setting is built
        // on the updater and the updater on the module.
        fSetting.reset();
        fUpdater.reset();
        // The flag is set before the objects are rebuilt, so the new ones see the chosen role from
        // the start.
        TAppState::Instance().SecondInstance = SecondInstance;
        fModule = std::make_unique<TdMod>();
        fUpdater = std::make_unique<TStateUpdater>(*fModule);
        fSetting = std::make_unique<TMusicBackdropSetting>(*fUpdater);
    }

    // Chooses Path and lets the view show it.
    QString ChooseAndShow(const QString &Path)
    {
        // An empty result means there is nothing to show. PictureShown is only called with a path
        // Prepare returned, as the view would.
        const QString Target = fSetting->Prepare(Path);
        if (!Target.isEmpty())
            fSetting->PictureShown(Target);
        return Target;
    }

private slots:
    void init()
    {
        fDir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(Data(QString())));
        TAppState::Instance().DataFolder = Data(QString());
        // With start-up marked finished, saves are written at once instead of waiting; the state
        // updater checks cover the waiting case.
        TAppState::Instance().StartupFinished = true;
        fBoxes = &TScriptedMessageService::InstallNew();
        // The source name holds an '=' so the escaping in the settings file is exercised.
        TTestTree::Write(Source(QStringLiteral("sun=set.png")), "sunset");
        Restart(false);
    }

    void cleanup()
    {
        fSetting.reset();
        fUpdater.reset();
        fModule.reset();
        // The flag is global state, so it is put back for the next case.
        TAppState::Instance().SecondInstance = false;
    }

    void theChoiceIsCopiedAndRememberedOnceShownWithEqualsEscaped()
    {
        const QString Target = fSetting->Prepare(Source(QStringLiteral("sun=set.png")));
        QCOMPARE(Target, Data(QStringLiteral("sun=set.png")));
        QCOMPARE(TTestTree::Read(Target), QByteArray("sunset"));
        QCOMPARE(StoredOnDisk(), QString()); // not before it has shown
        fSetting->PictureShown(Target);
        QCOMPARE(StoredOnDisk(), Target);
        TdMod Module;
        // Binding the settings writer gives the raw stored text, where each '=' appears as {eq}.
        QVERIFY(Module.SetINIFileName(Module.jvSettingsWriter).Ok());
        QCOMPARE(Module.jvSettingsWriter.ReadString(QStringLiteral("Backdrops"), QStringLiteral("MusicPlayer")),
                 Data(QStringLiteral("sun{eq}set.png")));
        QVERIFY(fBoxes->Texts().isEmpty());

        // The next start hands the stored copy back: shown, nothing copied or told.
        QFile::remove(Source(QStringLiteral("sun=set.png")));
        Restart(false);
        // After a restart, the stored path is passed back into Prepare and resolves to the
        // existing copy. Only one png remains in Data and no message is shown.
        QCOMPARE(ChooseAndShow(fUpdater->MusicPlayerBackdrop()), Target);
        QCOMPARE(QDir(Data(QString())).entryList({QStringLiteral("*.png")}), QStringList{QStringLiteral("sun=set.png")});
        QVERIFY(fBoxes->Texts().isEmpty());
    }

    void onlyOneSelectedRowCanBeChosen()
    {
        // Both zero rows and two rows give SelectOneImageText under the title Tidymoor and copy
        // nothing. Only exactly one row is accepted.
        for (int Rows : {0, 2}) {
            fBoxes->Clear();
            QCOMPARE(fSetting->PrepareChoice(Rows, Source(QStringLiteral("sun=set.png"))), QString());
            QCOMPARE(fBoxes->Texts(), QStringList{TMusicBackdropSetting::SelectOneImageText});
            QCOMPARE(fBoxes->Titles().value(0), QStringLiteral("Tidymoor"));
        }
        QVERIFY(!QFile::exists(Data(QStringLiteral("sun=set.png"))));
        QCOMPARE(fSetting->PrepareChoice(1, Source(QStringLiteral("sun=set.png"))), Data(QStringLiteral("sun=set.png")));
    }

    void aPictureThatCannotBeShownIsNotRemembered()
    {
        const QString Target = fSetting->Prepare(Source(QStringLiteral("sun=set.png")));
        // A shown path other than the target stores nothing. PictureFailed on the target then
        // gives UnusableImageText.
        fSetting->PictureShown(QStringLiteral(":/pictures/music-backdrop.svg")); // another view's answer
        fSetting->PictureFailed(Target);
        QCOMPARE(fBoxes->Texts(), QStringList{TMusicBackdropSetting::UnusableImageText});
        QCOMPARE(StoredOnDisk(), QString());
    }

    void aFailedCopyIsToldAndShowsNothing()
    {
        // gone.png does not exist, so the copy fails and CopyFailedText is the only message.
        QCOMPARE(fSetting->Prepare(Source(QStringLiteral("gone.png"))), QString());
        QCOMPARE(fBoxes->Texts(), QStringList{TMusicBackdropSetting::CopyFailedText});
        QCOMPARE(StoredOnDisk(), QString());
    }

    // Another picture of the same name is never replaced, nor shown instead of the chosen one.
    void aDifferentPictureOfTheSameNameKeepsItsPlace()
    {
        TTestTree::Write(Data(QStringLiteral("sun=set.png")), "older picture");
        const QString Target = ChooseAndShow(Source(QStringLiteral("sun=set.png")));
        // The older file keeps its name. The new copy gets " (2)" before the extension:
        // sun=set.png becomes sun=set (2).png.
        QCOMPARE(Target, Data(QStringLiteral("sun=set (2).png")));
        QCOMPARE(TTestTree::Read(Data(QStringLiteral("sun=set.png"))), QByteArray("older picture"));
        QCOMPARE(TTestTree::Read(Target), QByteArray("sunset"));
        QCOMPARE(StoredOnDisk(), Target);
        // The same picture chosen again reuses its copy.
        QCOMPARE(ChooseAndShow(Source(QStringLiteral("sun=set.png"))), Target);
        // Choosing the same picture again finds its existing copy, so Data still holds just two
        // pngs.
        QCOMPARE(QDir(Data(QString())).entryList({QStringLiteral("*.png")}).size(), 2);
    }

    void aSecondInstanceShowsButNeverStoresOrCopies()
    {
        Restart(true);
        // With no copy yet, a second instance copies nothing, returns empty and tells
        // MainInstanceText.
        QCOMPARE(fSetting->Prepare(Source(QStringLiteral("sun=set.png"))), QString());
        QCOMPARE(fBoxes->Texts(), QStringList{TMusicBackdropSetting::MainInstanceText});
        QVERIFY(!QFile::exists(Data(QStringLiteral("sun=set.png"))));

        // A copy the first instance made, but not the stored backdrop: shown after the same text.
        TTestTree::Write(Data(QStringLiteral("sun=set.png")), "sunset");
        fBoxes->Clear();
        // An existing copy with the same content is returned and shown, the same text is still
        // told, and nothing is stored.
        QCOMPARE(ChooseAndShow(Source(QStringLiteral("sun=set.png"))), Data(QStringLiteral("sun=set.png")));
        QCOMPARE(fBoxes->Texts(), QStringList{TMusicBackdropSetting::MainInstanceText});
        QCOMPARE(StoredOnDisk(), QString());
    }
};

QTEST_MAIN(TestMusicBackdropSetting)
#include "tst_TMusicBackdropSetting.moc"
