/*
 * Records each box's text and title, then answers with the first queued button. It falls back to
 * the box's default when nothing is queued or the queued button is not offered.
 */
#include "support/TScriptedMessageService.h"

TMessageService::Button TScriptedMessageService::Ask(const QString &Text, Buttons Choices,
                                                      Button Default, Icon, const QString &Title)
{
    fTexts.append(Text);
    // A box without a title is recorded with Caption.
    fTitles.append(Title.isEmpty() ? QString::fromLatin1(Caption) : Title);
    if (fAnswers.isEmpty())
        return Default;
    const Button Next = fAnswers.takeFirst();
    // A queued answer the box does not offer is still used up, and the default is returned
    // instead.
    return Choices.testFlag(Next) ? Next : Default;
}

TScriptedMessageService &TScriptedMessageService::InstallNew()
{
    auto Service = std::make_unique<TScriptedMessageService>();
    TScriptedMessageService &Ref = *Service;
    TMessageService::Install(std::move(Service));
    return Ref;
}
