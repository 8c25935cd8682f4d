#pragma once

#include <QDialog>

class QTextBrowser;

// The Quick Start Guide, shipped with the program as HTML. It stays open beside
// the main window while the user tries what it describes.
class TfmQuickStartGuide : public QDialog
{
    Q_OBJECT

public:
    static inline const QString GuidePath = QStringLiteral(":/docs/Tidymoor_QuickStartGuide.html");

    explicit TfmQuickStartGuide(QWidget *Parent = nullptr);

    // Shows the one guide window, opening it when needed.
    static void ShowGuide(QWidget *Parent);

    QTextBrowser *browser() const { return fBrowser; }

private:
    QTextBrowser *fBrowser = nullptr;
};
