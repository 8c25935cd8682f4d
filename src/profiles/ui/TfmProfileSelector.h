#pragma once

#include "profiles/ui/TEditorDialog.h"

class QComboBox;

// The menu command's chooser: "Create a new profile" or one of the profiles.
class TfmProfileSelector : public TEditorDialog
{
    Q_OBJECT

public:
    explicit TfmProfileSelector(QWidget *Parent = nullptr);

    void AddProfile(const QString &Name, int ProfNum);
    // The chosen profile's number; -1 for a new profile.
    int ChosenProfNum() const;

    QComboBox *const cboxProfilePicker;
};
