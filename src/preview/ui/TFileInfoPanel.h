#pragma once

#include <QWidget>

class QLineEdit;
struct TFileTimes;

// The four read-only boxes below the file list: Created, Modified, Accessed and
// File Size of the selected item.
class TFileInfoPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TFileInfoPanel(QWidget *Parent = nullptr);

    void Clear();
    void ShowTimes(const TFileTimes &Times);
    void SetSizeText(const QString &Text);

private:
    QLineEdit *AddBox(const QString &Name, const QString &Label);

    QLineEdit *ledCreated;
    QLineEdit *ledModified;
    QLineEdit *ledAccessed;
    QLineEdit *ledFileSize;
};
