/*
 * Tests the Qt message service's Open, which returns at once with the box showing and registered
 * as the app's CurrentModalDialog. The answer reaches the callback only when the box ends, either
 * through a button or through a close. One case checks that destroying the receiver closes the box
 * and gives no answer.
 */
#include "common/TAppState.h"
#include "common/ui/TQtMessageService.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <memory>

using TButton = TMessageService::Button;

class TestQtMessageService : public QObject
{
    Q_OBJECT

private:
    TQtMessageService fService;
    // Collects every answer the callbacks deliver, in order.
    QList<TButton> fAnswers;

    // Opens a box for Receiver and returns it, still showing.
    QMessageBox *Open(TMessageService::Buttons Choices, TButton Default, QObject &Receiver)
    {
        fService.Open(QStringLiteral("Go on?"), Choices, Default, TMessageService::Icon::Question, QString(),
                      Receiver, [this](TButton Chosen) { fAnswers.append(Chosen); });
        // Open leaves the new box in CurrentModalDialog. A failed cast gives null, which each test
        // checks with QVERIFY(Box).
        return qobject_cast<QMessageBox *>(TAppState::Instance().CurrentModalDialog.data());
    }

private slots:
    // fAnswers is shared by all rows, so it is cleared before each test function and each data
    // row.
    void init() { fAnswers.clear(); }

    // Open returns at once; the answer comes from the box's own end, which
    // closes it and leaves no modal dialog registered.
    void theAnswerComesWhenTheBoxEnds_data()
    {
        QTest::addColumn<int>("Choices");
        QTest::addColumn<int>("Clicked"); // none: closed without a button
        QTest::addColumn<int>("Answer");
        const int YesNoCancel = TMessageService::Yes | TMessageService::No | TMessageService::Cancel;
        QTest::newRow("a button") << YesNoCancel << int(TMessageService::No) << int(TMessageService::No);
        // A close without a button gives Cancel here. In the next row, where only Ok is offered
        // (also the Default passed), it gives Ok.
        QTest::newRow("closed") << YesNoCancel << int(TMessageService::NoButton) << int(TMessageService::Cancel);
        QTest::newRow("closed, no Cancel") << int(TMessageService::Ok) << int(TMessageService::NoButton)
                                           << int(TMessageService::Ok);
    }

    void theAnswerComesWhenTheBoxEnds()
    {
        QFETCH(int, Choices);
        QFETCH(int, Clicked);
        QFETCH(int, Answer);
        QObject Receiver;
        const QPointer<QMessageBox> Box = Open(TMessageService::Buttons(Choices), TMessageService::Ok, Receiver);
        QVERIFY(Box);
        QVERIFY(Box->isVisible());
        QCOMPARE(Box->windowTitle(), QStringLiteral("Tidymoor"));
        QCOMPARE(Box->text(), QStringLiteral("Go on?"));
        QVERIFY(fAnswers.isEmpty());

        // Only No is mapped because No is the only button any row clicks.
        const QMap<int, QMessageBox::StandardButton> Buttons{{TMessageService::No, QMessageBox::No}};
        if (Clicked == TMessageService::NoButton)
            Box->close();
        else
            Box->button(Buttons.value(Clicked))->click();

        // The answer is already there right after click() or close(), while the box itself goes
        // away later, hence the QTRY.
        QCOMPARE(fAnswers, QList<TButton>{TButton(Answer)});
        QVERIFY(TAppState::Instance().CurrentModalDialog.isNull());
        QTRY_VERIFY(Box.isNull());
    }

    // The one waiting for the answer went away: the box closes unanswered.
    void aBoxWhoseReceiverIsGoneCloses()
    {
        auto Receiver = std::make_unique<QObject>();
        const QPointer<QMessageBox> Box = Open(TMessageService::Ok | TMessageService::Cancel, TMessageService::Ok,
                                               *Receiver);
        QVERIFY(Box);

        // Destroying the receiver alone must close the box, with no answer delivered.
        Receiver.reset();

        QTRY_VERIFY(Box.isNull());
        QVERIFY(fAnswers.isEmpty());
        QVERIFY(TAppState::Instance().CurrentModalDialog.isNull());
    }
};

QTEST_MAIN(TestQtMessageService)
#include "tst_TQtMessageService.moc"
