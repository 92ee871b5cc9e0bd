#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QLabel;
class QWidget;
class QKeyEvent;
class QAbstractButton;
class QKeySequence;

// What happens to a box's text at one moment (capitals change a-z only, trim removes codes <= 32).
enum class TextRule { None, Upper, Trim, TrimUpper };

// Which keys a box takes.
//  Any:        every key.
//  DigitsOnly: Enter, Backspace, Delete, Left, Right and the characters 0-9; nothing else, not even Tab.
//  SelectOnly: Enter, Left, Right and Tab; Backspace and Delete empty the whole field; nothing else.
enum class KeyFilter { Any, DigitsOnly, SelectOnly };

// One input box of a window, by the pointer the window holds.
struct FieldEntry {
    QWidget *box = nullptr;
    int maxLength = 0;                      // 0 leaves the box unlimited
    TextRule onEdit = TextRule::None;       // after each change the user types
    TextRule onKeyUp = TextRule::None;      // after each key is released
    TextRule onExit = TextRule::None;       // on losing the focus, after the frame is hidden
    KeyFilter keys = KeyFilter::Any;
    bool resetListOnFocus = false;          // drop-down: its selection goes back to none before it takes the focus
    bool emptyIfNotListedOnExit = false;    // drop-down: a trimmed text equal to no item (case-sensitive) is emptied on leaving
};

// A control whose hint the bar shows while the mouse is over it.
struct HintEntry {
    QWidget *control = nullptr;
    QString text;
};

// A button's keyboard shortcut, in portable text ("Ctrl+S", "Alt+PgUp", "F1").
struct ShortcutEntry {
    QAbstractButton *button = nullptr;
    const char *keys = nullptr;
};

// The shared behaviour of the entry windows, driven by each window's tables:
// focus frames, the Enter-key chain, typing rules, key filters and the hint bar.
// The tables hold the widgets themselves. A wrong entry (no widget, a widget outside the
// window, one named twice in a table) stops the program at once with a message that
// names it, in every build: a table is fixed in the code, never by the user.
class TFormBehaviour : public QObject
{
    Q_OBJECT
public:
    explicit TFormBehaviour(QWidget *form);

    // Every box gets its focus frame (TFocusFrame, held here), its limit and its rules.
    void SetFields(const QList<FieldEntry> &fields);
    // Enter in a box of the chain moves the focus to the next one; the last leads to the first.
    void SetEnterChain(const QList<QWidget *> &boxes);
    // Enter in this box runs the action instead (it takes precedence over the chain).
    void SetEnterAction(QWidget *box, std::function<void()> action);
    // The hint bar, the hints of the buttons, and the elements that empty the bar
    // (the window itself may be one of them).
    void SetHintBar(QLabel *bar);
    void SetHints(const QList<HintEntry> &hints);
    void SetHintClearers(const QList<QWidget *> &elements);
    // Keyboard shortcuts of buttons, working from whichever control of the window has the
    // focus, key filters included (a shortcut is taken before any box sees the key). A
    // shortcut shows the button's hint in the bar, as the mouse over it would, then clicks
    // it: the same handler, boxes and focus as the click. The button's tooltip is its hint
    // followed by the keys. Call after SetHints.
    void SetShortcuts(const QList<ShortcutEntry> &shortcuts);
    // The keys of a shortcut as the tooltips and the guide write them ("Ctrl+Maiusc+P").
    static QString KeysText(const char *keys);

    // Hides every focus frame: for a window shown again, whose boxes did not hear of the
    // focus moving while it was hidden.
    void HideFrames();

    // The Tab order, as a chain of widgets.
    static void SetTabChain(const QList<QWidget *> &widgets);
    // Applies a rule to a text.
    static QString Apply(TextRule rule, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The widget of a table entry, checked: not null and inside the window.
    QWidget *Checked(QWidget *w, const char *table) const;
    void ApplyToBox(QWidget *box, TextRule rule);
    bool FilterKey(QWidget *box, const FieldEntry &entry, QKeyEvent *key);
    void FocusNextInChain(QWidget *box);

    QWidget *m_form;
    QHash<QWidget *, FieldEntry> m_fields;
    // A frame stands under its box and so goes before it when the window is destroyed:
    // a box that loses the focus while it is destroyed finds no frame to hide.
    QHash<QWidget *, QPointer<QWidget>> m_frames;
    QHash<QWidget *, QWidget *> m_next;
    QHash<QWidget *, std::function<void()>> m_enterActions;
    QHash<QWidget *, QString> m_hints;
    QList<QWidget *> m_clearers;
    QPointer<QLabel> m_hintBar;
};
