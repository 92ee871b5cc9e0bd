/*
 * Gives a form its keyboard, focus and hint behaviour from tables handed to the Set methods. Each
 * Set method records widgets in lookup tables and installs this object as their event filter, and
 * one eventFilter then routes key, focus and mouse events by those tables. A table entry that is
 * null, outside the form or repeated stops the program with qFatal. SetHints must come before
 * SetShortcuts for hints to reach the tooltips.
 */
#include "ui/FormBehaviour.h"

#include "ui/FocusFrame.h"
#include "base/TextRules.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QKeySequence>
#include <QShortcut>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

QLineEdit *EditOf(QWidget *box)
{
    // A drop-down's lineEdit is null when it is not editable, so such a drop-down gets no text
    // rules and no length limit.
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        return edit;
    if (auto *combo = qobject_cast<QComboBox *>(box))
        return combo->lineEdit();
    return nullptr;
}

bool IsEnter(int key)
{
    // Both the main Return key and the keypad Enter count.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Focus that moves because a whole window or a popup comes and goes is not the user
// leaving or entering the box.
bool IsWindowFocusChange(QEvent *event)
{
    // Valid only for FocusIn and FocusOut events, the only cases that call it.
    const auto reason = static_cast<QFocusEvent *>(event)->reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

} // namespace

TFormBehaviour::TFormBehaviour(QWidget *form)
    : QObject(form), m_form(form)
{
}

QWidget *TFormBehaviour::Checked(QWidget *w, const char *table) const
{
    // Returns the widget so callers can use the check inline; the table name in the message tells
    // which table held the bad entry.
    if (!w)
        qFatal("%s: a %s entry has no widget", qPrintable(m_form->objectName()), table);
    if (w != m_form && !m_form->isAncestorOf(w))
        qFatal("%s: the %s entry %s is not a control of this window", qPrintable(m_form->objectName()), table,
               qPrintable(w->objectName()));
    return w;
}

QString TFormBehaviour::Apply(TextRule rule, const QString &text)
{
    switch (rule) {
    // TrimUpper trims first and upper-cases the result.
    case TextRule::None: return text;
    case TextRule::Upper: return TextRules::UpperAscii(text);
    case TextRule::Trim: return TextRules::Trim(text);
    case TextRule::TrimUpper: return TextRules::UpperAscii(TextRules::Trim(text));
    }
    return text;
}

void TFormBehaviour::ApplyToBox(QWidget *box, TextRule rule)
{
    QLineEdit *edit = EditOf(box);
    if (!edit || rule == TextRule::None)
        return;
    const QString before = edit->text();
    const QString after = Apply(rule, before);
    // Unchanged text is not written back, so the cursor and the undo history stay as they are.
    if (after == before)
        return;
    // Keep the cursor where it was relative to the characters that stay.
    int cursor = edit->cursorPosition();
    if (rule == TextRule::Trim || rule == TextRule::TrimUpper) {
        int lead = 0;
        // Characters up to the first one above code 32 are counted as the leading part the trim
        // removes.
        while (lead < before.size() && before.at(lead).unicode() <= 32)
            ++lead;
        // Example: "  ab" with the cursor at 3 gives lead 2 and cursor 1, still just after 'a' in
        // "ab"; a cursor inside the leading part goes to 0, never below.
        cursor -= qMin(cursor, lead);
    }
    edit->setText(after);
    // Clamped to the new length for text shortened at its end.
    edit->setCursorPosition(qMin(cursor, int(after.size())));
}

void TFormBehaviour::SetFields(const QList<FieldEntry> &fields)
{
    for (const FieldEntry &entry : fields) {
        QWidget *box = Checked(entry.box, "field");
        if (m_fields.contains(box))
            qFatal("%s: the box %s is in the field table twice", qPrintable(m_form->objectName()),
                   qPrintable(box->objectName()));
        m_fields.insert(box, entry);
        // Every field gets a focus frame, kept so FocusIn and FocusOut can show and hide it and
        // HideFrames can reach it.
        m_frames.insert(box, TFocusFrame::Attach(box));
        box->installEventFilter(this);
        box->setAttribute(Qt::WA_NoMousePropagation);   // moving over a box leaves the hint alone
        QLineEdit *edit = EditOf(box);
        // A maxLength of 0 leaves the box's own limit alone.
        if (edit && entry.maxLength > 0)
            edit->setMaxLength(entry.maxLength);
        if (edit && entry.onEdit != TextRule::None) {
            const TextRule rule = entry.onEdit;
            // textEdited fires for the user's typing only, not for setText, so text the program
            // writes is not reshaped here.
            connect(edit, &QLineEdit::textEdited, this, [this, box, rule] { ApplyToBox(box, rule); });
        }
        if (entry.keys != KeyFilter::Any) {
            // Without a context menu or drops, text cannot be pasted or dragged past the key
            // filter; Ctrl+V is refused by the filter itself.
            box->setContextMenuPolicy(Qt::NoContextMenu);   // no paste around the key filter
            box->setAcceptDrops(false);
            if (edit) {
                edit->setContextMenuPolicy(Qt::NoContextMenu);
                edit->setAcceptDrops(false);
            }
        }
        // A drop-down's keys arrive at its inner edit, so that edit is watched as well.
        if (edit && edit != box)
            edit->installEventFilter(this);
    }
}

void TFormBehaviour::SetEnterChain(const QList<QWidget *> &boxes)
{
    for (int i = 0; i < boxes.size(); ++i) {
        QWidget *box = Checked(boxes.at(i), "Enter chain");
        if (m_next.contains(box))
            qFatal("%s: the box %s is in the Enter chain twice", qPrintable(m_form->objectName()),
                   qPrintable(box->objectName()));
        // Each box points to the following one and the last wraps to the first: [a, b, c] gives a
        // to b, b to c, c to a. A single box points to itself.
        m_next.insert(box, Checked(boxes.at((i + 1) % boxes.size()), "Enter chain"));
        box->installEventFilter(this);
    }
}

void TFormBehaviour::SetEnterAction(QWidget *box, std::function<void()> action)
{
    Checked(box, "Enter action");
    // Enter actions are tried before the Enter chain in eventFilter, so a box with both runs its
    // action.
    if (!action)
        qFatal("%s: the Enter action of %s is empty", qPrintable(m_form->objectName()), qPrintable(box->objectName()));
    m_enterActions.insert(box, std::move(action));
    box->installEventFilter(this);
}

void TFormBehaviour::SetHintBar(QLabel *bar)
{
    // Without a bar, hints and clearers are still recorded but nothing is shown.
    m_hintBar = bar;
}

void TFormBehaviour::SetHints(const QList<HintEntry> &hints)
{
    for (const HintEntry &h : hints) {
        QWidget *w = Checked(h.control, "hint");
        if (m_hints.contains(w))
            qFatal("%s: %s has two hints", qPrintable(m_form->objectName()), qPrintable(w->objectName()));
        m_hints.insert(w, h.text);
        // Mouse tracking makes moves arrive with no button held. NoMousePropagation keeps a move
        // over the control from also reaching a clearer underneath, which would empty the bar.
        w->setMouseTracking(true);
        w->setAttribute(Qt::WA_NoMousePropagation);
        w->installEventFilter(this);
    }
}

void TFormBehaviour::SetHintClearers(const QList<QWidget *> &elements)
{
    for (QWidget *element : elements) {
        QWidget *w = Checked(element, "hint clearer");
        if (m_clearers.contains(w))
            qFatal("%s: %s empties the hint bar twice", qPrintable(m_form->objectName()), qPrintable(w->objectName()));
        m_clearers.append(w);
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

void TFormBehaviour::SetShortcuts(const QList<ShortcutEntry> &shortcuts)
{
    QList<QKeySequence> taken;
    for (const ShortcutEntry &s : shortcuts) {
        QAbstractButton *button = s.button;
        Checked(button, "shortcut");
        const QKeySequence keys = s.keys ? QKeySequence(QString::fromLatin1(s.keys), QKeySequence::PortableText)
                                         : QKeySequence();
        // Duplicates are caught only within this call's list.
        if (keys.isEmpty() || taken.contains(keys))
            qFatal("%s: the shortcut of %s is empty or taken twice", qPrintable(m_form->objectName()),
                   qPrintable(button->objectName()));
        taken << keys;
        auto *shortcut = new QShortcut(keys, m_form);
        shortcut->setObjectName(QStringLiteral("key") + button->objectName());
        // Window context: the key works anywhere in the form's window, not only when the button
        // has focus.
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(false);
        // A hint that names its keys already is the tooltip as it is.
        const QString hint = m_hints.value(button);
        const QString named = QLatin1Char('(') + KeysText(s.keys) + QLatin1Char(')');
        // Example: hint "Salva la scheda" with keys Ctrl+S gives the tooltip "Salva la scheda
        // (Ctrl+S)". No hint gives "(Ctrl+S)" alone.
        button->setToolTip(hint.contains(named) ? hint
                                                : (hint.isEmpty() ? QString() : hint + QLatin1Char(' ')) + named);
        connect(shortcut, &QShortcut::activated, button, [this, button] {
            // A disabled button, or one hidden within the form, ignores its key; otherwise the bar
            // shows the button's hint as on hover before the click.
            if (!button->isEnabled() || !button->isVisibleTo(m_form))
                return;
            if (m_hintBar && m_hints.contains(button))
                m_hintBar->setText(m_hints.value(button));
            button->click();
        });
    }
}

QString TFormBehaviour::KeysText(const char *keys)
{
    // The names on an Italian keyboard.
    QString text = QKeySequence(QString::fromLatin1(keys), QKeySequence::PortableText)
                       .toString(QKeySequence::PortableText);
    // Example: "Shift+End" becomes "Maiusc+Fine".
    text.replace(QStringLiteral("Shift+"), QStringLiteral("Maiusc+"));
    text.replace(QStringLiteral("PgUp"), QStringLiteral("PagSu"));
    text.replace(QStringLiteral("PgDown"), QStringLiteral("PagGi\u00F9"));
    text.replace(QStringLiteral("End"), QStringLiteral("Fine"));
    return text;
}

void TFormBehaviour::HideFrames()
{
    // QPointer skips frames already destroyed with their parent.
    for (const QPointer<QWidget> &frame : std::as_const(m_frames))
        if (frame)
            frame->hide();
}

void TFormBehaviour::SetTabChain(const QList<QWidget *> &widgets)
{
    for (int i = 0; i < widgets.size(); ++i) {
        if (!widgets.at(i))
            qFatal("a Tab chain entry has no widget");
        // Every entry is checked before any order is set, so a bad table changes nothing.
        if (widgets.indexOf(widgets.at(i)) != i)
            qFatal("the Tab chain holds %s twice", qPrintable(widgets.at(i)->objectName()));
    }
    // Each pair fixes one step of the Tab order; the widgets are not checked against the form
    // here.
    for (int i = 0; i + 1 < widgets.size(); ++i)
        QWidget::setTabOrder(widgets.at(i), widgets.at(i + 1));
}

void TFormBehaviour::FocusNextInChain(QWidget *box)
{
    if (QWidget *next = m_next.value(box))
        next->setFocus(Qt::TabFocusReason);
}

bool TFormBehaviour::FilterKey(QWidget *box, const FieldEntry &entry, QKeyEvent *key)
{
    const int k = key->key();
    // Returning true swallows the key. Enter always passes through so the Enter action or the
    // chain can take it.
    if (IsEnter(k))
        return false;   // handled by the chain
    switch (entry.keys) {
    case KeyFilter::Any:
        return false;
    case KeyFilter::DigitsOnly: {
        if (k == Qt::Key_Backspace || k == Qt::Key_Delete || k == Qt::Key_Left || k == Qt::Key_Right)
            return false;
        const QString t = key->text();
        // One character from 0 to 9 without Ctrl or Alt passes. So do Backspace, Delete, Left and
        // Right; every other key is swallowed.
        const bool digit = t.size() == 1 && t.at(0) >= u'0' && t.at(0) <= u'9'
                           && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        return !digit;
    }
    case KeyFilter::SelectOnly:
        if (k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Tab || k == Qt::Key_Backtab)
            return false;
        // Typing is swallowed; Backspace and Delete empty the whole box and are swallowed too.
        // Left, Right, Tab and Backtab pass.
        if (k == Qt::Key_Backspace || k == Qt::Key_Delete) {
            if (auto *combo = qobject_cast<QComboBox *>(box))
                combo->setEditText(QString());
            else if (QLineEdit *edit = EditOf(box))
                edit->clear();
        }
        return true;
    }
    return false;
}

bool TFormBehaviour::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w)
        return false;
    // Events of a drop-down's inner edit count as the drop-down's own.
    if (!m_fields.contains(w) && !m_next.contains(w) && !m_enterActions.contains(w) && w->parentWidget()
        && m_fields.contains(w->parentWidget()) && EditOf(w->parentWidget()) == w)
        w = w->parentWidget();

    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // The key filter runs before Enter handling, though it never swallows Enter.
        if (m_fields.contains(w) && FilterKey(w, m_fields.value(w), key))
            return true;
        if (IsEnter(key->key())) {
            if (auto action = m_enterActions.value(w)) {
                action();
                return true;
            }
            if (m_next.contains(w)) {
                FocusNextInChain(w);
                return true;
            }
        }
        return false;
    }
    case QEvent::KeyRelease:
        // Applied only when the event belongs to the box itself, not when it is redirected from a
        // drop-down's inner edit.
        if (m_fields.contains(w) && watched == w)
            ApplyToBox(w, m_fields.value(w).onKeyUp);
        return false;
    case QEvent::FocusIn:
        if (watched != w || !m_fields.contains(w))
            return false;
        // Clearing the index and restoring the text leaves the same words shown with no list entry
        // selected. A window or popup focus change skips this but still shows the frame.
        if (!IsWindowFocusChange(event) && m_fields.value(w).resetListOnFocus) {
            if (auto *combo = qobject_cast<QComboBox *>(w)) {
                const QString text = combo->currentText();
                combo->setCurrentIndex(-1);
                combo->setEditText(text);
            }
        }
        if (QWidget *frame = m_frames.value(w))
            frame->show();
        return false;
    case QEvent::FocusOut: {
        // Focus lost to a window or popup change, such as the drop-down's own list opening,
        // neither hides the frame nor applies the exit rule.
        if (watched != w || !m_fields.contains(w) || IsWindowFocusChange(event))
            return false;
        if (QWidget *frame = m_frames.value(w))
            frame->hide();
        const FieldEntry entry = m_fields.value(w);
        ApplyToBox(w, entry.onExit);
        if (entry.emptyIfNotListedOnExit) {
            if (auto *combo = qobject_cast<QComboBox *>(w)) {
                const QString text = TextRules::Trim(combo->currentText());
                // The trimmed text must match an entry exactly, case included: with "Roma" listed,
                // "roma" is emptied. Blank text is emptied as well.
                if (combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0 || text.isEmpty())
                    combo->setEditText(QString());
            }
        }
        return false;
    }
    case QEvent::Enter:
    case QEvent::MouseMove:
        if (m_hintBar) {
            // A hinted widget sets its text on both Enter and MouseMove.
            if (m_hints.contains(w))
                m_hintBar->setText(m_hints.value(w));
            // Only a real move empties the bar: a window that appears under a still
            // mouse gets an Enter alone, and its first text stays until the mouse moves.
            else if (m_clearers.contains(w) && event->type() == QEvent::MouseMove)
                m_hintBar->clear();
        }
        return false;
    default:
        return false;
    }
}
