#pragma once

class QPushButton;
class QWidget;

// Gives a picker or profile-editor control the common look: the monospaced font
// the captions are measured with, heights in scaled units, tool tips, tag -1 for
// picker buttons. Push buttons are 22 units high, combo boxes 30, and edit boxes
// (the hotkey box) a 22-unit square with centred text.
void SetCommonButtonProperties(QWidget *Control, bool Visible);

// Draws the button's caption flush left, as names and paths read best.
void LeftAlignButton(QPushButton *Button);
