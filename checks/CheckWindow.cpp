/*
 * Builds the frame every check window shares from a CheckWindowLayout and wires its one box and
 * two buttons. A subclass passes its layout to this constructor, takes the box through Field() and
 * implements btnControllaClick. That method reports through RefuseLength, which keeps the window
 * open, or through Conclude, which closes it. Load and the edit handler both set the box's
 * maxLength against m_limit, the typing limit taken from the layout.
 */
#include "checks/CheckWindow.h"

#include "ui/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TCheckWindow::TCheckWindow(QWidget *owner, const CheckWindowLayout &layout)
    : TDialogWindow(owner, layout.name, layout.caption, layout.clientSize),
      m_limit(layout.field.maxLength)
{
    const int w = layout.clientSize.width();
    const int h = layout.clientSize.height();

    auto *background = new TGradientBackground(this, Theme::kSfondoDialoghi, Theme::kWhite);
    background->setObjectName(QStringLiteral("shpSfondo"));
    background->setGeometry(rect());

    auto *imgLogo = new TPicture(QStringLiteral("imgLogo"), layout.banner, this);
    imgLogo->setGeometry(12, 12, w - 24, 56);

    lblTitolo = new QLabel(layout.title, this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setFont(Theme::Font(Theme::kArial, 12));
    lblTitolo->setAlignment(Qt::AlignCenter);
    lblTitolo->setWordWrap(true);
    lblTitolo->setGeometry(12, 76, w - 24, 44);

    // The extra height of a taller window goes between the instruction and the box.
    const int extra = h - 254;
    m_field = new QLineEdit(this);
    m_field->setObjectName(layout.fieldName);
    m_field->setFont(Theme::Font(Theme::kCourierNew, 20, true));
    // The box is centred horizontally; for the credit card window (519 wide, field 495) x is (519
    // - 495) / 2 = 12, and at the base height of 254 extra is 0, so y is 128.
    m_field->setGeometry((w - layout.fieldWidth) / 2, 128 + extra / 2, layout.fieldWidth, 42);

    const QFont buttonFont = Theme::DialogFont();
    btnControlla = new QPushButton(QStringLiteral("Controlla"), this);
    btnControlla->setObjectName(QStringLiteral("btnControlla"));
    btnControlla->setFont(buttonFont);
    btnControlla->setGeometry(w / 2 - 140, h - 56, 130, 34);
    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setFont(buttonFont);
    btnChiudi->setGeometry(w / 2 + 10, h - 56, 130, 34);

    // The behaviour object gets a copy of the layout's FieldEntry with the real box filled in,
    // since the layout cannot know the box before it exists.
    auto *behaviour = new TFormBehaviour(this);
    FieldEntry field = layout.field;
    field.box = m_field;
    behaviour->SetFields({field});
    behaviour->SetEnterAction(m_field, [this] { btnControlla->setFocus(Qt::OtherFocusReason); });
    TFormBehaviour::SetTabChain({m_field, btnControlla, btnChiudi});

    // A value loaded past the limit keeps its length until the user shortens it; then the
    // limit closes in again, so typing can never make the text longer than it was.
    connect(m_field, &QLineEdit::textEdited, this, [this] {
        // With a limit of 16 and a loaded value of 20 characters, deleting to 18 sets maxLength to
        // 18 and deleting to 15 sets it to 16, after which this test stays false.
        if (m_field->maxLength() > m_limit)
            m_field->setMaxLength(qMax(m_limit, int(m_field->text().size())));
    });
    connect(btnControlla, &QPushButton::clicked, this, [this] { btnControllaClick(); });
    connect(btnChiudi, &QPushButton::clicked, this, &TCheckWindow::btnChiudiClick);
}

void TCheckWindow::Load(const QString &value)
{
    // Widening the limit before setText matters: set after it, a QLineEdit whose maxLength is
    // below the value's length would truncate the text.
    m_field->setMaxLength(qMax(m_limit, int(value.size())));
    m_field->setText(value);
}

void TCheckWindow::FormShow()
{
    activateWindow();
    m_field->setFocus(Qt::OtherFocusReason);
}

void TCheckWindow::btnChiudiClick()
{
    close();
}

void TCheckWindow::RefuseLength(const QString &message)
{
    Msg::Warning(this, message);
    // The focus goes back to the box so the user can correct the value at once.
    m_field->setFocus(Qt::OtherFocusReason);
}

void TCheckWindow::Conclude(Msg::Kind kind, const QString &message)
{
    Msg::Show(this, kind, message);
    close();
}
