#pragma once

#include <QWidget>

class QSpinBox;

// The number of checked rows, right of the address bar, followed by "items checked".
class TCheckCounter : public QWidget
{
    Q_OBJECT

public:
    explicit TCheckCounter(QWidget *Parent = nullptr);

    void SetCount(int Count);
    int Count() const;

private:
    QSpinBox *nboxCheckCount;
};
