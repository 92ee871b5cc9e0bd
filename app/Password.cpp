/*
 * Builds the access window, which asks for the password before anything else opens. OK is enabled
 * only for a non-blank entry, and Enter in the box runs the same check. On OK, the stored password
 * is read through PasswordFile and compared with the normalised entry. A match shows the launcher
 * maximised and hides this window. A mismatch clears the box, and a read failure shows its own
 * message. Exit closes the window and ends the program. Changing the password hides this window
 * until the change window's close brings it back.
 */
#include "app/Password.h"

#include "app/Application.h"
#include "app/Avvio.h"
#include "app/CambiaPassword.h"
#include "app/PasswordFile.h"
#include "ui/FormBehaviour.h"
#include "ui/MessageBox.h"
#include "base/TextRules.h"
#include "ui/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmPassword::TfrmPassword()
    : TFixedWindow(QStringLiteral("frmPassword"), QStringLiteral(" Telvarno - Accesso"), QSize(388, 405))
{
    auto *background = new TGradientBackground(this, Theme::kSfondoFinestre, Theme::kWhite);
    background->setGeometry(rect());

    auto *imgLogo = new TPicture(QStringLiteral("imgLogo"), QStringLiteral(":/ui/images/logo.svg"), this);
    imgLogo->setGeometry(30, 16, 328, 160);

    auto *lblRigo05 = new QLabel(QStringLiteral("Immetti la password e premi OK."), this);
    lblRigo05->setObjectName(QStringLiteral("lblRigo05"));
    lblRigo05->setFont(Theme::DialogFont());
    lblRigo05->setGeometry(30, 196, 328, 22);
    lblRigo05->setAlignment(Qt::AlignCenter);

    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    // The 255 limit is set both here and in the form behaviour below.
    txtPassword->setMaxLength(255);
    QFont big = Theme::Verdana(14);
    big.setBold(true);
    txtPassword->setFont(big);
    txtPassword->setGeometry(44, 230, 300, 36);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(44, 290, 300, 34);
    cmdOK->setEnabled(false);
    auto *cmdEsci = new QPushButton(QStringLiteral("Esci"), this);
    cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    cmdEsci->setGeometry(44, 340, 140, 34);
    auto *btnCambiaPassword = new QPushButton(QStringLiteral("Cambia password"), this);
    btnCambiaPassword->setObjectName(QStringLiteral("btnCambiaPassword"));
    btnCambiaPassword->setGeometry(204, 340, 140, 34);

    lblMemory = new QLabel(this);
    lblMemory->setObjectName(QStringLiteral("lblMemory"));
    lblMemory->hide();

    setTabOrder(txtPassword, cmdOK);
    setTabOrder(cmdOK, cmdEsci);
    setTabOrder(cmdEsci, btnCambiaPassword);

    auto *behaviour = new TFormBehaviour(this);
    behaviour->SetFields({{txtPassword, 255}});
    // The blank check is repeated here because an Enter action does not consult the OK button's
    // enabled state.
    behaviour->SetEnterAction(txtPassword, [this] {
        if (!TextRules::Trim(txtPassword->text()).isEmpty())
            cmdOKClick();
    });

    connect(txtPassword, &QLineEdit::textChanged, this, &TfrmPassword::txtPasswordChange);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmPassword::cmdEsciClick);
    connect(btnCambiaPassword, &QPushButton::clicked, this, &TfrmPassword::btnCambiaPasswordClick);
}

void TfrmPassword::FormShow()
{
    activateWindow();
    txtPassword->setFocus(Qt::OtherFocusReason);
}

void TfrmPassword::txtPasswordChange()
{
    cmdOK->setEnabled(!TextRules::Trim(txtPassword->text()).isEmpty());
}

void TfrmPassword::cmdOKClick()
{
    // Declared outside the try, so the comparison after it runs only once reading has fully
    // succeeded.
    QString stored;
    try {
        lblMemory->setText(PasswordFile::ReadValue());
        stored = PasswordFile::StoredPassword();
        lblMemory->setText(stored);
    } catch (const std::exception &) {
        Msg::Plain(this, kMsgErroreLettura);
        return;
    }
    // The entry is normalised exactly as in the change window, so a password set there matches
    // here.
    if (stored == PasswordFile::Normalised(txtPassword->text())) {
        frmAvvio()->ShowMaximised();
        // Hidden, not closed, so the same instance is reused when the password change returns to
        // it.
        hide();
        return;
    }
    Msg::Plain(this, kMsgPasswordErrata);
    txtPassword->clear();
    txtPassword->setFocus(Qt::OtherFocusReason);
}

void TfrmPassword::cmdEsciClick()
{
    // Terminate follows the close, so exiting from here ends the program even though the launcher
    // was never shown.
    close();
    App::Terminate();
}

void TfrmPassword::btnCambiaPasswordClick()
{
    // The change window's FormClose brings this window back, with its box cleared.
    frmCambiaPassword()->show();
    hide();
}
