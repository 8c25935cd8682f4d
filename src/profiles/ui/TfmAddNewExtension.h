#pragma once

#include "profiles/TNewExtensionCheck.h"
#include "profiles/ui/TEditorDialog.h"

class QComboBox;
class QLineEdit;
class TExtensionStore;

// Defines an extension the catalog does not know yet. Save closes the dialog
// only when the input passes the new-extension rules.
class TfmAddNewExtension : public TEditorDialog
{
    Q_OBJECT

public:
    explicit TfmAddNewExtension(const TExtensionStore &Catalog, QWidget *Parent = nullptr);

    // The normalised input, once Save has accepted it.
    TNewExtensionInput Input() const;

    QLineEdit *const edtExt;
    QLineEdit *const edtDescription;
    QComboBox *const cboxExtType;
    QPushButton *const btnSave;

private:
    void btnSaveClick();

    const TExtensionStore &fCatalog;
};
