#pragma once
#include "ui/FormBehaviour.h"
#include "ui/Forms.h"
#include "ui/MessageBox.h"

class QLabel;
class QLineEdit;
class QPushButton;

// What sets one check window apart from the others: its names, size, banner and title,
// and the one input box with its limit, typing rule and key filter.
struct CheckWindowLayout {
    QString name;          // objectName of the window
    QString caption;
    QSize clientSize;
    QString banner;        // picture of imgLogo
    QString title;         // text of lblTitolo
    QString fieldName;     // objectName of the input box
    FieldEntry field;      // its limit and rules (the box itself is filled in by the window)
    int fieldWidth;        // the box is centred and shows the whole limit in Courier New 20 bold
};

// The common frame of the four identifier checks: banner, instruction, one box in
// Courier New 20 bold with its focus frame, and the buttons "Controlla" and "Chiudi".
// Enter in the box moves the focus to "Controlla" and never runs the check; a length
// message keeps the window open with the focus in the box, a result closes it.
class TCheckWindow : public TDialogWindow
{
    Q_OBJECT
public:
    TCheckWindow(QWidget *owner, const CheckWindowLayout &layout);

    // Writes the value handed over by the opener into the box. The value is shown whole,
    // even past the typing limit, so that the check judges what the card really holds
    // and a longer value gets the length message instead of being cut.
    void Load(const QString &value);
    QLineEdit *Field() const { return m_field; }

    virtual void btnControllaClick() = 0;
    void btnChiudiClick();

    QLabel *lblTitolo;
    QPushButton *btnControlla;
    QPushButton *btnChiudi;

protected:
    void FormShow() override;
    // The text does not have the length the check needs: the box gets the focus back
    // and the window stays open.
    void RefuseLength(const QString &message);
    // The outcome of the check: one box, then the window closes.
    void Conclude(Msg::Kind kind, const QString &message);

private:
    QLineEdit *m_field;
    int m_limit;
};
