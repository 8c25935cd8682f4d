/*
 * Applies the shared look to picker and profile-editor controls: visibility, a 9-point fixed-pitch
 * font, and a size chosen by the control's type.
 */
#include "common/ui/SetCommonButtonProperties.h"

#include "common/ScaleDimension.h"
#include "common/TTrace.h"
#include "common/ui/TPickerButton.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>

namespace {

QFont CaptionFont()
{
    QFont Font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    Font.setPointSize(9);
    return Font;
}

void SetEditBoxProperties(QLineEdit *Edit)
{
    // An edit box is also reset: it becomes editable and empty, with no placeholder.
    Edit->setReadOnly(false);
    Edit->clear();
    Edit->setPlaceholderText(QString());
    Edit->setAlignment(Qt::AlignCenter);
    Edit->setFixedSize(ScaleDimension(22), ScaleDimension(22));
}

} // namespace

void SetCommonButtonProperties(QWidget *Control, bool Visible)
{
    TRACK_ROUTINE("SetCommonButtonProperties");
    Control->setVisible(Visible);
    Control->setFont(CaptionFont());
    if (auto *Button = qobject_cast<TPickerButton *>(Control))
        Button->SetTag(-1);
    // TPickerButton is a QPushButton, so picker buttons get both tag -1 and the 22-unit height.
    // Only the first matching type sets the size; any other widget gets just visibility and font.
    if (qobject_cast<QPushButton *>(Control))
        Control->setFixedHeight(ScaleDimension(22));
    else if (qobject_cast<QComboBox *>(Control))
        Control->setFixedHeight(ScaleDimension(30));
    else if (auto *Edit = qobject_cast<QLineEdit *>(Control))
        SetEditBoxProperties(Edit);
}

void LeftAlignButton(QPushButton *Button)
{
    Button->setStyleSheet(QStringLiteral("text-align: left; padding-left: 4px; padding-right: 4px;"));
}
