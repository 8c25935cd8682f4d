/*
 * Shows TMessageService questions as QMessageBox dialogs. Both paths build the box the same way:
 * icon through ToQtIcon, title through CaptionOr, buttons through Fill. Both read the answer back
 * through Chosen. Ask waits in a nested loop on a box kept on the stack. Open creates a box that
 * deletes itself on close and delivers the answer to a callback tied to Receiver.
 */
#include "common/ui/TQtMessageService.h"

#include "common/ui/ExecModal.h"
#include "common/ui/OpenModal.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

struct TButtonMap
{
    TMessageService::Button Ours;
    QMessageBox::StandardButton Qts;
};

// Maps service buttons to Qt standard buttons in both directions. Buttons are added in this order,
// and a choice missing from the table can neither be shown nor returned.
constexpr TButtonMap ButtonMap[] = {
    {TMessageService::Ok, QMessageBox::Ok},
    {TMessageService::Cancel, QMessageBox::Cancel},
    {TMessageService::Yes, QMessageBox::Yes},
    {TMessageService::No, QMessageBox::No},
    {TMessageService::YesToAll, QMessageBox::YesToAll},
    {TMessageService::NoToAll, QMessageBox::NoToAll},
    {TMessageService::Abort, QMessageBox::Abort},
    {TMessageService::Retry, QMessageBox::Retry},
    {TMessageService::Ignore, QMessageBox::Ignore},
};

QMessageBox::Icon ToQtIcon(TMessageService::Icon Kind)
{
    switch (Kind) {
    case TMessageService::Icon::Information: return QMessageBox::Information;
    case TMessageService::Icon::Warning: return QMessageBox::Warning;
    case TMessageService::Icon::Critical: return QMessageBox::Critical;
    case TMessageService::Icon::Question: return QMessageBox::Question;
    case TMessageService::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Gives Box the buttons of Choices, Default as its default one.
void Fill(QMessageBox &Box, TMessageService::Buttons Choices, TMessageService::Button Default)
{
    for (const TButtonMap &Entry : ButtonMap) {
        if (Choices.testFlag(Entry.Ours)) {
            QPushButton *Pushed = Box.addButton(Entry.Qts);
            // If Default is not among Choices, no default button is set here.
            if (Entry.Ours == Default)
                Box.setDefaultButton(Pushed);
        }
    }
}

QString CaptionOr(const QString &Title)
{
    // An empty Title falls back to the service's Caption.
    return Title.isEmpty() ? QString::fromLatin1(TMessageService::Caption) : Title;
}

TMessageService::Button Chosen(const QMessageBox &Box, TMessageService::Buttons Choices,
                               TMessageService::Button Default)
{
    // A box closed without any mapped button falls through to Dismissed, which decides from
    // Choices and Default.
    const auto Clicked = static_cast<QMessageBox::StandardButton>(Box.standardButton(Box.clickedButton()));
    for (const TButtonMap &Entry : ButtonMap) {
        if (Entry.Qts == Clicked)
            return Entry.Ours;
    }
    return TMessageService::Dismissed(Choices, Default);
}

} // namespace

TMessageService::Button TQtMessageService::Ask(const QString &Text, Buttons Choices,
                                               Button Default, Icon Kind, const QString &Title)
{
    // The box is parented to the active window, if there is one. ExecModal runs the nested loop
    // and registers the box meanwhile.
    QMessageBox Box(ToQtIcon(Kind), CaptionOr(Title), Text, QMessageBox::NoButton, QApplication::activeWindow());
    Fill(Box, Choices, Default);
    ExecModal(Box);
    return Chosen(Box, Choices, Default);
}

void TQtMessageService::Open(const QString &Text, Buttons Choices, Button Default, Icon Kind, const QString &Title,
                             QObject &Receiver, const std::function<void(Button)> &Answered)
{
    auto *Box = new QMessageBox(ToQtIcon(Kind), CaptionOr(Title), Text, QMessageBox::NoButton,
                                QApplication::activeWindow());
    // The box deletes itself when it closes, so no caller keeps a pointer to it.
    Box->setAttribute(Qt::WA_DeleteOnClose);
    Fill(*Box, Choices, Default);
    // With Receiver as context, the connection is dropped if Receiver goes first. The lambda holds
    // copies of Choices, Default and the callback.
    const QMetaObject::Connection Answer = QObject::connect(Box, &QDialog::finished, &Receiver, [=] {
        Answered(Chosen(*Box, Choices, Default));
    });
    // Whoever waited for the answer is gone: the question is moot.
    QObject::connect(&Receiver, &QObject::destroyed, Box, [Box, Answer] {
        // Disconnecting before the close keeps the box's finished signal from delivering an answer
        // to the receiver being destroyed.
        QObject::disconnect(Answer);
        Box->close();
    });
    OpenModal(*Box);
}
