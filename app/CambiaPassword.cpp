/*
 * Builds and runs the window that replaces the access password. OK becomes available only when all
 * three boxes hold something other than blanks. On OK, the stored password is read through
 * PasswordFile and compared with the normalised old entry. The new entry must then match its
 * confirmation after trimming, and every character must fit in one byte. Only then is the new
 * value scrambled with Crypt::Encode and written. Any close of this window, successful or not,
 * brings back the cleared login window.
 */
#include "app/CambiaPassword.h"

#include "app/Application.h"
#include "app/Crypt.h"
#include "app/Password.h"
#include "app/PasswordFile.h"
#include "ui/FormBehaviour.h"
#include "ui/MessageBox.h"
#include "base/TextRules.h"
#include "ui/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmCambiaPassword::TfrmCambiaPassword()
    : TFixedWindow(QStringLiteral("frmCambiaPassword"), QStringLiteral(" Cambia password"), QSize(411, 418))
{
    auto *background = new TGradientBackground(this, Theme::kSfondoFinestre, Theme::kWhite);
    background->setGeometry(rect());
    auto *imgLogo = new TPicture(QStringLiteral("imgLogo"), QStringLiteral(":/ui/images/logo.svg"), this);
    imgLogo->setGeometry(29, 12, 353, 148);

    QFont labelFont = Theme::DialogFont();
    QFont big = Theme::Verdana(14);
    big.setBold(true);
    const QStringList captions = {QStringLiteral("Vecchia password:"), QStringLiteral("Nuova password:"),
                                  QStringLiteral("Conferma nuova password:")};
    const QStringList names = {QStringLiteral("txtPasswordOld"), QStringLiteral("txtPasswordNew"),
                               QStringLiteral("txtConferma")};
    QLineEdit *boxes[3];
    // The rows are laid out 62 pixels apart. For example, for i=2 the label sits at y 296 and the
    // box at y 318, and the label is named lblRigo07.
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(captions.at(i), this);
        label->setObjectName(QStringLiteral("lblRigo0%1").arg(5 + i));
        label->setFont(labelFont);
        label->setGeometry(40, 172 + i * 62, 330, 20);
        boxes[i] = new QLineEdit(this);
        boxes[i]->setObjectName(names.at(i));
        boxes[i]->setEchoMode(QLineEdit::Password);
        boxes[i]->setFont(big);
        boxes[i]->setGeometry(40, 194 + i * 62, 331, 34);
        connect(boxes[i], &QLineEdit::textChanged, this, &TfrmCambiaPassword::FieldsChange);
    }
    txtPasswordOld = boxes[0];
    txtPasswordNew = boxes[1];
    txtConferma = boxes[2];

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(40, 370, 155, 34);
    // OK starts disabled; FieldsChange turns it on once all three boxes are filled.
    cmdOK->setEnabled(false);
    auto *cmdEsci = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    cmdEsci->setGeometry(216, 370, 155, 34);

    lblMemory = new QLabel(this);
    lblMemory->setObjectName(QStringLiteral("lblMemory"));
    lblMemory->hide();

    setTabOrder(txtPasswordOld, txtPasswordNew);
    setTabOrder(txtPasswordNew, txtConferma);
    setTabOrder(txtConferma, cmdEsci);

    auto *behaviour = new TFormBehaviour(this);
    // Each of the three boxes accepts at most 255 characters.
    behaviour->SetFields({{txtPasswordOld, 255}, {txtPasswordNew, 255}, {txtConferma, 255}});
    behaviour->SetEnterChain({txtPasswordOld, txtPasswordNew, txtConferma});   // Enter never presses OK here

    connect(cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdEsciClick);
}

// Every showing starts from empty boxes, so nothing typed in an earlier attempt remains.
void TfrmCambiaPassword::FormShow()
{
    txtPasswordOld->clear();
    txtPasswordNew->clear();
    txtConferma->clear();
    lblMemory->clear();
    activateWindow();
    txtPasswordOld->setFocus(Qt::OtherFocusReason);
}

void TfrmCambiaPassword::FieldsChange()
{
    // Trimming means a box holding only spaces still counts as empty and keeps OK disabled.
    cmdOK->setEnabled(!TextRules::Trim(txtPasswordOld->text()).isEmpty()
                      && !TextRules::Trim(txtPasswordNew->text()).isEmpty()
                      && !TextRules::Trim(txtConferma->text()).isEmpty());
}

void TfrmCambiaPassword::cmdOKClick()
{
    // Reading the file, decoding the stored value and writing the new one all sit inside this try,
    // so a failure in any of them ends with the same error message.
    try {
        lblMemory->setText(PasswordFile::ReadValue());
        const QString stored = PasswordFile::StoredPassword();
        lblMemory->setText(stored);
        // The old entry goes through the same normalisation as the stored value, so both sides are
        // compared in one form.
        if (PasswordFile::Normalised(txtPasswordOld->text()) != stored) {
            Msg::Plain(this, kMsgVecchiaErrata);
            txtPasswordOld->clear();
            txtPasswordOld->setFocus(Qt::OtherFocusReason);
            return;
        }
        // New password and confirmation are compared after trimming. For example, "abc " and "abc"
        // are taken as confirmed.
        if (TextRules::Trim(txtPasswordNew->text()) != TextRules::Trim(txtConferma->text())) {
            Msg::Plain(this, kMsgNonConfermata);
            txtPasswordNew->clear();
            txtConferma->clear();
            txtPasswordNew->setFocus(Qt::OtherFocusReason);
            return;
        }
        const QString password = PasswordFile::Normalised(txtPasswordNew->text());
        // The scrambler keeps one byte per character: a character above code 255 could
        // never be typed back to match, so it is refused before anything is written.
        for (QChar c : password) {
            if (c.unicode() > 255) {
                Msg::Plain(this, kMsgCaratteriNonAmmessi);
                txtPasswordNew->clear();
                txtConferma->clear();
                txtPasswordNew->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
        PasswordFile::WriteValue(TextRules::Trim(Crypt::Encode(password)));
    } catch (const std::exception &) {
        Msg::Plain(this, kMsgErroreModifica);
        return;
    }
    // Shown only after the write has succeeded; the close that follows leads to FormClose and back
    // to the login.
    Msg::Plain(this, kMsgPasswordCambiata);
    close();
}

void TfrmCambiaPassword::cmdEsciClick()
{
    close();
}

// Runs on every way out, whether after a successful OK, the Chiudi button or the close box. Each
// time, the login reappears with its box and hidden label emptied.
void TfrmCambiaPassword::FormClose()
{
    TfrmPassword *login = frmPassword();
    login->txtPassword->clear();
    login->lblMemory->clear();
    login->show();
    login->txtPassword->setFocus(Qt::OtherFocusReason);
}
