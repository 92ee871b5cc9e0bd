/*
 * Shared helpers of the two cards: reading and writing a control's text by its Qt class, moving
 * text boxes' cursors to the start, drawing the hint bar in a font that shrinks to fit, and
 * stepping through an archive's records. TRecordNavigator keeps the record number as the text of
 * its position label. Each move runs inside RunArchiveAction, which closes the archive after the
 * work or after a failure, and passes the chosen 1-based number to the card's show callback.
 */
#include "ui/CardKit.h"

#include "archive/Archivio.h"
#include "ui/ArchiveAction.h"
#include "ui/MessageBox.h"
#include "ui/Theme.h"
#include "base/TextRules.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>

QString ControlText(const QWidget *control, bool *ok)
{
    // ok starts true and is turned false only when no cast below matches. A null control therefore
    // ends with false and an empty text, since qobject_cast of null gives null.
    if (ok)
        *ok = true;
    if (auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->currentText();
    if (auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(control))
        return plain->toPlainText();
    if (auto *rich = qobject_cast<const QTextEdit *>(control))
        return rich->toPlainText();
    // Tested last; check boxes and radio buttons derive from QAbstractButton, so their caption is
    // returned.
    if (auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (ok)
        *ok = false;
    return QString();
}

bool SetControlText(QWidget *control, const QString &text)
{
    // Any other kind, including buttons and multi-line boxes, is left untouched and reported with
    // false.
    if (auto *combo = qobject_cast<QComboBox *>(control))
        combo->setEditText(text);
    else if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(text);
    else
        return false;
    return true;
}

void ShowBeginnings(const QList<QWidget *> &controls)
{
    for (QWidget *control : controls) {
        if (!control)
            continue;
        // findChildren searches the whole subtree, so a drop-down's inner line edit is reached
        // through the drop-down. It never returns the object it is called on, so the control
        // itself is added when it is a line edit.
        QList<QLineEdit *> edits = control->findChildren<QLineEdit *>();
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            edits.prepend(edit);
        for (QLineEdit *edit : edits)
            edit->setCursorPosition(0);
    }
}

THintBar::THintBar(const QString &text, QWidget *bar)
    : QLabel(text, bar)
{
    setObjectName(QStringLiteral("panInfo"));
    setFont(Theme::HintFont());
}

void THintBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QFont f = font();
    const QRect area = contentsRect();
    // Shrinks by half a point per try while the text is wider than the contents: a 12-point hint
    // tries 11.5, 11 and so on, stopping at 7 even if still too wide.
    while (QFontMetrics(f).horizontalAdvance(text()) > area.width() && f.pointSizeF() > 7)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    p.setFont(f);
    p.setPen(Theme::kWhite);
    p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

TRecordNavigator::TRecordNavigator(QWidget *card, TArchivio &archive, const QString &file, int recordSize,
                                   QLabel *position, std::function<void(int)> show)
    : m_card(card), m_archive(&archive), m_file(file), m_recordSize(recordSize), m_position(position),
      m_show(std::move(show))
{
}

void TRecordNavigator::First() { Go(Step::First); }
void TRecordNavigator::Previous() { Go(Step::Previous); }
void TRecordNavigator::Next() { Go(Step::Next); }
void TRecordNavigator::Last() { Go(Step::Last); }

int TRecordNavigator::Position() const
{
    bool ok = false;
    // Empty, non-numeric, zero or negative text all read as 0, the value of a new card.
    const int p = TextRules::Trim(m_position->text()).toInt(&ok);
    return ok && p > 0 ? p : 0;
}

void TRecordNavigator::ReadAt(TArchivio &archive, int position, char *bytes)
{
    // position is 1-based and Seek gets one less, so record 1 is sought at 0.
    archive.Seek(position - 1);
    archive.Read(bytes);
}

void TRecordNavigator::Go(Step step)
{
    RunArchiveAction(m_card, *m_archive, [this, step] {
        m_archive->Open(m_file, m_recordSize);
        const int p = Position();   // a new card stands before the first record
        if (step == Step::Previous && p == 1)
            return;
        const int count = m_archive->Count();
        // Closed here so the message box never appears with the file open; RunArchiveAction calls
        // Close once more after the work returns.
        if (count == 0) {
            if (step == Step::Next)
                m_position->clear();
            m_archive->Close();
            Msg::Information(m_card, kMsgArchivioVuoto);
            return;
        }
        int target = 0;
        switch (step) {
        case Step::First: target = 1; break;
        case Step::Last: target = count; break;
        // With count 5: Next from 0 gives 1, from 3 gives 4, from 5 gives 0 (stay). Previous from
        // 0 gives 1, from 3 gives 2. First gives 1, Last gives 5.
        case Step::Next: target = p < count ? p + 1 : 0; break;
        case Step::Previous: target = p > 1 ? p - 1 : 1; break;
        }
        // The record number changes only once a record has really been read, so a failed
        // read never leaves a number that names no record.
        if (target > 0)
            m_show(target);
    });
}
