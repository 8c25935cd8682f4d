#pragma once

#include <QObject>

class QFormLayout;
class QLineEdit;
class QWidget;
struct TFileTimes;

// The four read-only boxes of the file information panel (Created, Modified,
// Accessed, File Size), built into the panel that hosts them.
class TFileInfoPanel : public QObject
{
    Q_OBJECT

public:
    explicit TFileInfoPanel(QWidget *Host);

    void Clear();
    void ShowTimes(const TFileTimes &Times);
    void SetSizeText(const QString &Text);

private:
    QLineEdit *AddBox(const QString &Name, const QString &Label);

    QWidget *fHost;
    QFormLayout *fBoxes;
    QLineEdit *ledCreated;
    QLineEdit *ledModified;
    QLineEdit *ledAccessed;
    QLineEdit *ledFileSize;
};
