/*
 * Builds the dialog for long texts from a TDialogView. The constructor creates the controls first,
 * then sets the buttons, the link, the check box and the text, and sizes the window last.
 * SetButtons sets fMustChoose, and that one flag decides two things: what the Decline button does,
 * and how reject() treats Escape. SetText fills the browser with plain text or with RTF from the
 * reader, and records in fDocumentRead whether the RTF could be read.
 */
#include "tools/ui/TfmEULA.h"

#include "common/TPreferences.h"
#include "common/ui/TWaitCursor.h"
#include "preview/TRtfReader.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// The starting size in pixels. It is applied at the end of the constructor, after the layout
// exists.
constexpr int ClientWidth = 954;
constexpr int ClientHeight = 402;
// Only RTF documents get this base colour in dark mode; plain text keeps the default palette.
const QColor DarkModeBackground(184, 134, 11);

QString HomePage()
{
    // When the macro is empty, no link is shown.
    return QStringLiteral(TIDYMOOR_HOME_PAGE);
}

} // namespace

TfmEULA::TfmEULA(const TDialogView &View, QWidget *Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint)
{
    setObjectName(QStringLiteral("fmEULA"));
    BuildControls();
    setWindowTitle(View.Caption);
    SetButtons(View.Buttons);
    // The link appears only when the view asks for it and a home page address exists.
    lnkLabel->setVisible(View.ShowLink && !HomePage().isEmpty());
    cbDontShow->setVisible(View.ShowDontShow);
    cbDontShow->setChecked(false);
    SetText(View);
    resize(ClientWidth, ClientHeight);
}

bool TfmEULA::DontShowAgain() const
{
    // isHidden is used rather than isVisible, because isVisible stays false until the dialog
    // itself is shown, while isHidden reflects only the setVisible call made in the constructor.
    return !cbDontShow->isHidden() && cbDontShow->isChecked();
}

void TfmEULA::reject()
{
    // When a choice is required, Escape counts as a decline. With a single Ok button, Escape
    // returns Accepted, as clicking Ok does.
    if (fMustChoose)
        QDialog::reject();
    else
        accept();
}

void TfmEULA::BuildControls()
{
    jvRTF = new QTextBrowser(this);
    jvRTF->setObjectName(QStringLiteral("jvRTF"));
    // Clicked links in the document are not followed inside the viewer.
    jvRTF->setOpenLinks(false);
    btnAccept = new QPushButton(QStringLiteral("&Accept"), this);
    btnAccept->setObjectName(QStringLiteral("btnAccept"));
    btnDecline = new QPushButton(QStringLiteral("&Decline"), this);
    btnDecline->setObjectName(QStringLiteral("btnDecline"));
    cbDontShow = new QCheckBox(QStringLiteral("Don't Show This Again"), this);
    cbDontShow->setObjectName(QStringLiteral("cbDontShow"));
    lnkLabel = new QLabel(QStringLiteral("<a href=\"%1\">Tidymoor Home Page</a>").arg(HomePage().toHtmlEscaped()),
                          this);
    lnkLabel->setObjectName(QStringLiteral("lnkLabel"));
    lnkLabel->setOpenExternalLinks(true);
    // Decline is connected in SetButtons, because its slot depends on the button set.
    connect(btnAccept, &QPushButton::clicked, this, &QDialog::accept);

    auto *Bar = new QHBoxLayout;
    Bar->addWidget(lnkLabel);
    Bar->addWidget(cbDontShow);
    Bar->addStretch();
    Bar->addWidget(btnAccept);
    Bar->addWidget(btnDecline);
    auto *Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(3, 3, 3, 3);
    Layout->addWidget(jvRTF, 1);
    Layout->addLayout(Bar);
}

void TfmEULA::SetButtons(TDialogView::TButtons Buttons)
{
    // Every set except plain Ok requires a choice. OkCancel relabels the two buttons. Plain Ok
    // hides Accept and turns Decline into an Ok button that accepts.
    fMustChoose = Buttons != TDialogView::TButtons::Ok;
    btnAccept->setVisible(fMustChoose);
    if (Buttons == TDialogView::TButtons::OkCancel) {
        btnAccept->setText(QStringLiteral("&Ok"));
        btnDecline->setText(QStringLiteral("&Cancel"));
    }
    if (fMustChoose) {
        connect(btnDecline, &QPushButton::clicked, this, &QDialog::reject);
    } else {
        btnDecline->setText(QStringLiteral("&Ok"));
        connect(btnDecline, &QPushButton::clicked, this, &QDialog::accept);
    }
    // Whatever its label, Decline takes Enter and the first focus.
    btnDecline->setDefault(true);
    btnDecline->setFocus();
}

void TfmEULA::SetText(const TDialogView &View)
{
    // An empty DocumentRtf means Text is shown as plain text.
    if (View.DocumentRtf.isEmpty()) {
        jvRTF->setPlainText(View.Text);
    } else {
        TWaitCursor Hourglass;
        // The result is kept for DocumentRead; a false value means the RTF could not be read.
        fDocumentRead = TRtfReader::Read(View.DocumentRtf, *jvRTF->document());
        if (TPreferences::Current().DarkMode) {
            QPalette Colours = jvRTF->palette();
            Colours.setColor(QPalette::Base, DarkModeBackground);
            jvRTF->setPalette(Colours);
        }
    }
    // A new cursor starts at position 0, so the header goes in front of the body.
    if (!View.Header.isEmpty())
        QTextCursor(jvRTF->document()).insertText(View.Header);
    // The reader writes at the view's own cursor, which ends at the last line; the
    // view scrolls to its cursor when it is first shown.
    jvRTF->moveCursor(QTextCursor::Start);
}
