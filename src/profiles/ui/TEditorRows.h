#pragma once

#include <QString>

#include <functional>

class QWidget;
class TExtension;

// What the controls of one editor row do; each gets the row's slot or folder index.
struct TEditorRowHandlers
{
    std::function<void(int Index, int TypeOrdinal)> TypeChosen;
    std::function<void(int Index)> EditText;   // description, or the folder itself
    std::function<void(int Index)> Remove;
    std::function<void(int Index)> OpenFolder; // folder rows only
};

// The rows of the profile editor: one per extension slot, one per folder. Every
// row is a direct child of its flow panel, so removing the panel's children
// removes the rows; each is built hidden and shown once complete.
class TEditorRows
{
public:
    // "EXTTYPE_i", "EXT_i", "DESC_i", "DELETE_i".
    static QWidget *AddExtensionRow(QWidget *FlowPanel, int Slot, const TExtension &Entry,
                                    const TEditorRowHandlers &Handlers);
    // "EDITFOLDER2_i" (the key), "EDITFOLDER_i" (the path), "DELETE2_i", "OPENDIR_i".
    static QWidget *AddFolderRow(QWidget *FlowPanel, int Index, QChar Key, const QString &Path,
                                 const TEditorRowHandlers &Handlers);
};
