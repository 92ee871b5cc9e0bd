/*
 * Builds the help dialog from a fixed layout table and fills it with one topic at a time. The
 * constructor looks up the title label and the text box that the table built, by name.
 * OpenHelpTopic writes the chosen topic into them before the dialog runs, FormShow moves the caret
 * to the top on each show, and LinkTarget gives the path of the PDF guide for the link.
 */
#include "ui/Guida.h"

#include "ui/Dialogs.h"
#include "ui/Theme.h"
#include "base/ProgramFolder.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

LinkDialogLayout Layout()
{
    using K = LinkControl;
    // Controls are given by name, kind, parent panel (empty for the dialog itself), rectangle,
    // then text or image resource, with an optional font and colour. imgLogo is placed inside
    // panLogo, so its rectangle is relative to that panel.
    return {QStringLiteral("frmGuida"), QStringLiteral(" Guida all'utilizzo del software"), QSize(670, 572), false,
            Theme::kSfondoGuida, Theme::kWhite,
            {
                {QStringLiteral("panLogo"), K::Panel, {}, {22, 12, 626, 81}, {}},
                {QStringLiteral("imgLogo"), K::Picture, QStringLiteral("panLogo"), {19, 6, 587, 69},
                 QStringLiteral(":/ui/images/help_banner_guida.svg")},
                {QStringLiteral("lblTitolo"), K::Label, {}, {22, 104, 626, 30}, QStringLiteral("Argomento della guida."),
                 DialogFont("Arial", 16, true), Theme::kCremisi},
                {QStringLiteral("txtGuida"), K::TextBox, {}, {22, 142, 625, 350}, {}, DialogFont("Verdana", 12, true)},
                {QStringLiteral("imgPDF"), K::LinkPicture, {}, {22, 513, 27, 27}, QStringLiteral(":/ui/images/help_pdf.svg")},
                {QStringLiteral("lnkWeb"), K::Link, {}, {57, 511, 300, 31}, QStringLiteral("Visualizza guida in formato PDF"),
                 DialogFont("Tahoma", 14, false, true)},
                {QStringLiteral("btnChiudi"), K::Button, {}, {527, 508, 120, 36}, QStringLiteral("Chiudi"),
                 DialogFont("Verdana", 10)},
            }};
}

} // namespace

TfrmGuida::TfrmGuida(QWidget *owner)
    : TLinkDialog(owner, Layout())
{
    // qobject_cast returns null if the control with this name is of another class, so each name
    // here has to match a Label and a TextBox entry of the table.
    lblTitolo = qobject_cast<QLabel *>(Built(QStringLiteral("lblTitolo")));
    txtGuida = qobject_cast<QPlainTextEdit *>(Built(QStringLiteral("txtGuida")));
}

void TfrmGuida::FormShow()
{
    // The topic is read from its beginning; Tab leads on to the buttons.
    txtGuida->moveCursor(QTextCursor::Start);
    activateWindow();
    txtGuida->setFocus(Qt::OtherFocusReason);
}

QString TfrmGuida::LinkTarget() const
{
    // Quoted, so that a program folder with blanks in its path still opens.
    return QLatin1Char('"') + ProgramFolder::Path() + QStringLiteral("Guida.pdf") + QLatin1Char('"');
}

// Copies the title and paragraphs of the topic. The lambda captures this local by reference, so it
// relies on the local outliving the call that runs it.
void OpenHelpTopic(QWidget *owner, HelpTopic topic)
{
    const HelpTopicText help = HelpTopicOf(topic);
    Dialogs::RunPerUse<TfrmGuida>(owner, [&help](TfrmGuida &w) {
        w.lblTitolo->setText(help.title);
        w.txtGuida->setPlainText(help.Text());
    });
}
