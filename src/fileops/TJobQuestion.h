#pragma once

#include "common/TMessageService.h"

#include <QString>

// A question a file job's worker puts to the user: the text and buttons of one
// message box, numbered so that its answer finds the question it belongs to.
struct TJobQuestion
{
    QString Text;
    TMessageService::Buttons Choices;
    TMessageService::Button Default = TMessageService::NoButton;
    TMessageService::Icon Kind = TMessageService::Icon::Question;
    QString Title; // blank: the program's caption
    quint64 Serial = 0;
};
