/*
 * Marks boxes whose text holds characters the archive cannot store, and asks before saving.
 * TCaratteriArchivio gives each box a hidden red TMarca frame and reruns Aggiorna on every text
 * change. Aggiorna shows the frames where ShortText::Unstorable finds characters and writes Avviso
 * into the hint bar. ConfermaPrimaDiSalvare lists those characters and may replace them by
 * WithoutMarks. SovrascriviAltraVersione asks, field by field, whether to overwrite a card another
 * station saved.
 */
#include "ui/SaveChecks.h"

#include "base/ShortText.h"
#include "ui/MessageBox.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace {

// Every box given to this file must be a QComboBox or a QLineEdit, the only two kinds these
// helpers read and write.
QString TextOf(QWidget *box)
{
    if (auto *combo = qobject_cast<QComboBox *>(box))
        return combo->currentText();
    return static_cast<QLineEdit *>(box)->text();
}

void SetText(QWidget *box, const QString &text)
{
    if (auto *combo = qobject_cast<QComboBox *>(box))
        combo->setEditText(text);
    else
        static_cast<QLineEdit *>(box)->setText(text);
}

// The characters, one after the other, separated by commas.
QString Listed(const QString &characters)
{
    QStringList out;
    // Works on code points, so a character outside the Basic Multilingual Plane stays one item;
    // "éß" gives "é, ß".
    for (char32_t c : characters.toUcs4())
        out << QString::fromUcs4(&c, 1);
    return out.join(QStringLiteral(", "));
}

// A red frame around a box, in front of it, that the mouse goes through.
class TMarca : public QWidget
{
public:
    // The frame is parented to the box's parent, so the box's geometry is in its coordinates. A
    // box named txtNome gives a frame named mrkNome.
    explicit TMarca(QWidget *box) : QWidget(box->parentWidget()), m_box(box)
    {
        QString name = box->objectName();
        if (name.startsWith(QLatin1String("txt")))
            name.remove(0, 3);
        setObjectName(QStringLiteral("mrk") + name);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        box->installEventFilter(this);
        Follow();
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(QPen(QColor(200, 0, 0), 2));
        // The 2-pixel pen is centred on its path, so inset by 1 the line fills exactly the 2-pixel
        // margin Follow adds around the box.
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_box && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
            Follow();
        // Returning false lets the box still handle its own moves and resizes.
        return false;
    }

private:
    void Follow()
    {
        setGeometry(m_box->geometry().adjusted(-2, -2, 2, 2));
        raise();
    }
    QWidget *m_box;
};

} // namespace

TCaratteriArchivio::TCaratteriArchivio(QWidget *window, QLabel *hintBar, const QList<Casella> &boxes)
    : QObject(window), m_window(window), m_hintBar(hintBar), m_boxes(boxes)
{
    for (const Casella &c : m_boxes) {
        m_marks << new TMarca(c.box);
        if (auto *combo = qobject_cast<QComboBox *>(c.box))
            connect(combo, &QComboBox::editTextChanged, this, &TCaratteriArchivio::Aggiorna);
        else
            connect(static_cast<QLineEdit *>(c.box), &QLineEdit::textChanged, this, &TCaratteriArchivio::Aggiorna);
    }
}

void TCaratteriArchivio::Aggiorna()
{
    bool any = false;
    for (int i = 0; i < m_boxes.size(); ++i) {
        const bool marked = !ShortText::Unstorable(TextOf(m_boxes.at(i).box)).isEmpty();
        m_marks.at(i)->setVisible(marked);
        any = any || marked;
    }
    // With no box marked, the hint bar keeps whatever text it had.
    if (m_hintBar && any)
        m_hintBar->setText(Avviso());
}

QStringList TCaratteriArchivio::Segnalate() const
{
    QStringList out;
    for (const Casella &c : m_boxes)
        if (!ShortText::Unstorable(TextOf(c.box)).isEmpty())
            out << c.box->objectName();
    return out;
}

QString TCaratteriArchivio::Avviso() const
{
    QStringList parts;
    for (const Casella &c : m_boxes) {
        const QString bad = ShortText::Unstorable(TextOf(c.box));
        if (!bad.isEmpty())
            parts << c.caption + QStringLiteral(": ") + Listed(bad);
    }
    if (parts.isEmpty())
        return QString();
    return QStringLiteral("Caratteri che verranno salvati come \"?\": ") + parts.join(QStringLiteral("; "));
}

bool TCaratteriArchivio::ConfermaPrimaDiSalvare()
{
    QStringList lines;
    QStringList offered;
    for (const Casella &c : m_boxes) {
        const QString bad = ShortText::Unstorable(TextOf(c.box));
        if (bad.isEmpty())
            continue;
        lines << QStringLiteral("- ") + c.caption + QStringLiteral(": ") + Listed(bad);
        // Only characters that WithoutMarks changes are offered. Each pair is offered once, even
        // when the same character sits in several boxes or twice in one.
        for (char32_t ch : bad.toUcs4()) {
            const QString one = QString::fromUcs4(&ch, 1);
            const QString plain = ShortText::WithoutMarks(one);
            const QString pair = one + QStringLiteral(" \u2192 ") + plain;
            if (plain != one && !offered.contains(pair))
                offered << pair;
        }
    }
    if (lines.isEmpty())
        return true;
    // The lines are joined with "\r\n", which Msg::Show turns into single line breaks through
    // ScreenText.
    QString text = kMsgCaratteriNonConservabili + lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n");
    if (offered.isEmpty()) {
        text += QStringLiteral("Si vuole salvare ugualmente la scheda?");
        // Any answer but No saves, including the Yes a recorded test box returns when no answer is
        // preset.
        return Msg::Show(m_window, Msg::Kind::Confirmation, text) != Msg::Button::No;
    }
    text += QStringLiteral("Si vogliono usare le stesse lettere senza segni (") + offered.join(QStringLiteral(", "))
            + QStringLiteral(")?\r\n\r\nS\u00EC: sostituisce le lettere e salva.\r\nNo: salva con \"?\".\r\n"
                             "Annulla: torna alla scheda senza salvare.");
    const Msg::Button answer =
        Msg::Show(m_window, Msg::Kind::Confirmation, text, {Msg::Button::Yes, Msg::Button::No, Msg::Button::Cancel});
    if (answer == Msg::Button::Cancel)
        return false;
    // Only boxes that still hold unstorable characters are rewritten. Setting their text fires the
    // connected change signal, so Aggiorna runs again for each.
    if (answer == Msg::Button::Yes) {
        for (const Casella &c : m_boxes) {
            const QString text = TextOf(c.box);
            if (!ShortText::Unstorable(text).isEmpty())
                SetText(c.box, ShortText::WithoutMarks(text));
        }
    }
    return true;
}

bool SovrascriviAltraVersione(QWidget *window, const QList<TDifferenza> &differenze)
{
    QStringList lines;
    for (const TDifferenza &d : differenze)
        lines << QStringLiteral("- %1: \"%2\" su questa scheda, \"%3\" salvato dall'altra postazione")
                     .arg(d.campo, d.questa, d.altra);
    const QString text = kMsgAltraVersione + lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n")
                         + kDomandaAltraVersione;
    // Only an explicit Yes returns true and lets the caller overwrite.
    return Msg::Show(window, Msg::Kind::Confirmation, text) == Msg::Button::Yes;
}
