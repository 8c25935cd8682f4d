#pragma once

// The three choices of the conflict dialog, kept consistent: "do this for all"
// only together with a numbered name, and never a numbered name together with
// overwriting.
class TConflictOptions
{
public:
    bool Append() const { return fAppend; }
    bool Overwrite() const { return fOverwrite; }
    bool DoThisForAll() const { return fDoThisForAll; }
    bool DoThisForAllEnabled() const { return fAppend; }

    void SetAppend(bool Value);
    // Checking Overwrite unchecks Append; unchecking it checks Append again.
    void SetOverwrite(bool Value);
    // Ignored while Append is unchecked.
    void SetDoThisForAll(bool Value);
    // After an overwrite: the next conflict must not overwrite unasked. Append
    // stays as it is.
    void ClearOverwrite() { fOverwrite = false; }

private:
    bool fAppend = false;
    bool fOverwrite = false;
    bool fDoThisForAll = false;
};
