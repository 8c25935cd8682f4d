#pragma once

#include "fileops/TConflictAnswer.h"
#include "fileops/TConflictOptions.h"
#include "fileops/TImageType.h"

#include <QString>

// One name clash, as the user is asked about it.
struct TConflictQuestion
{
    QString FileName; // the incoming file's name
    QString Source;   // its path
    QString Target;   // the taken path it would go to
    QString Ext;      // its matching key
    TImageType ImageType = itNotAnImage;
    bool MediaPair = false;
    // The choices as the command's last answer left them.
    TConflictOptions Options;
    // The same file again, after a Yes whose name was still taken: the typed name stays.
    bool Again = false;
};

// What the user answered.
struct TConflictReply
{
    TConflictAnswer Answer = caCancel;
    QString NewName;
    TConflictOptions Options;
};

// Asks the user about a name clash without waiting for the answer: the asker
// hands the reply to the job's Answer() once the user has given it.
class TConflictAsker
{
public:
    virtual ~TConflictAsker() = default;
    virtual void Ask(const TConflictQuestion &Question) = 0;
};
