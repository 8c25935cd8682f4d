#include "common/ui/TQtMessageService.h"

#include "common/ui/ExecModal.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

struct TButtonMap
{
    TMessageService::Button Ours;
    QMessageBox::StandardButton Qts;
};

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

} // namespace

TMessageService::Button TQtMessageService::Ask(const QString &Text, Buttons Choices,
                                               Button Default, Icon Kind, const QString &Title)
{
    QMessageBox Box(ToQtIcon(Kind), Title.isEmpty() ? QString::fromLatin1(Caption) : Title, Text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    for (const TButtonMap &Entry : ButtonMap) {
        if (Choices.testFlag(Entry.Ours)) {
            QPushButton *Pushed = Box.addButton(Entry.Qts);
            if (Entry.Ours == Default)
                Box.setDefaultButton(Pushed);
        }
    }
    ExecModal(Box);

    const auto Chosen = static_cast<QMessageBox::StandardButton>(Box.standardButton(Box.clickedButton()));
    for (const TButtonMap &Entry : ButtonMap) {
        if (Entry.Qts == Chosen)
            return Entry.Ours;
    }
    return Choices.testFlag(Cancel) ? Cancel : Default;
}
