#pragma once

#include <QComboBox>

// A drop-down list of key characters. Keys are case-sensitive, so typing a key
// chooses exactly that key ("a" is not "A"), as the user's own choice.
class TKeyComboBox : public QComboBox
{
    Q_OBJECT

public:
    using QComboBox::QComboBox;

protected:
    void keyPressEvent(QKeyEvent *Event) override;
};
