/*
 * The setters keep the three flags consistent, each change clearing the flags it rules out.
 */
#include "fileops/TConflictOptions.h"

void TConflictOptions::SetAppend(bool Value)
{
    fAppend = Value;
    // Turning Append on clears Overwrite; turning it off clears DoThisForAll.
    if (Value)
        fOverwrite = false;
    else
        fDoThisForAll = false;
}

void TConflictOptions::SetOverwrite(bool Value)
{
    fOverwrite = Value;
    SetAppend(!Value);
}

void TConflictOptions::SetDoThisForAll(bool Value)
{
    fDoThisForAll = Value && fAppend;
}
