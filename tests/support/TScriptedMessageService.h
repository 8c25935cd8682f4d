#pragma once

#include "common/TMessageService.h"

#include <QList>
#include <QString>
#include <QStringList>

// Stands in for the message boxes in tests: records every text and answers from a
// script (first in, first out), falling back to each box's default button.
class TScriptedMessageService final : public TMessageService
{
public:
    using TMessageService::Ask;
    Button Ask(const QString &Text, Buttons Choices, Button Default, Icon Kind, const QString &Title) override;

    void Answer(Button Next) { fAnswers.append(Next); }
    const QStringList &Texts() const { return fTexts; }
    // The caption of each box, in the order of Texts().
    const QStringList &Titles() const { return fTitles; }
    void Clear() { fTexts.clear(); fTitles.clear(); fAnswers.clear(); }

    // Installs a fresh scripted service as the program-wide one and returns it.
    static TScriptedMessageService &InstallNew();

private:
    QStringList fTexts;
    QStringList fTitles;
    QList<Button> fAnswers;
};
