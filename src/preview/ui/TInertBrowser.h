#pragma once

#include <QTextBrowser>

// Shows a web page from anywhere without reaching out: no picture, style sheet
// or other resource is loaded, from the network or from disk, and links are
// not followed. QTextBrowser runs no scripts.
class TInertBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit TInertBrowser(QWidget *Parent = nullptr);

    QVariant loadResource(int Type, const QUrl &Name) override;
};
