#pragma once
#include <QWidget>

// The yellow frame drawn behind an input box while it has the focus:
// 4 units larger than the box on every side, yellow fill, yellow-to-white border.
class TFocusFrame : public QWidget
{
    Q_OBJECT
public:
    // Creates the frame of box (named "eff" + the box's name without its "txt" or "lbl"),
    // behind it in the same parent, hidden; it follows the box when it moves or resizes.
    static TFocusFrame *Attach(QWidget *box);
    static QString NameFor(const QString &boxName);

protected:
    void paintEvent(QPaintEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TFocusFrame(QWidget *box);
    void Follow();
    QWidget *m_box;
};
