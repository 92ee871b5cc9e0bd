#include "checks/ComuneCompleter.h"

#include "checks/Comuni.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>

namespace {
constexpr int kNomeRole = Qt::UserRole;
constexpr int kProvinciaRole = Qt::UserRole + 1;
constexpr int kCodiceRole = Qt::UserRole + 2;
constexpr int kMassimo = 200;
} // namespace

TComuneCompleter::TComuneCompleter(QLineEdit *box, QWidget *provinceBox, Elenco elenco)
    : QCompleter(box),
      m_box(box),
      m_province(provinceBox),
      m_model(new QStandardItemModel(this)),
      m_conCessati(elenco == Elenco::Nascita)
{
    setObjectName(box->objectName() + QStringLiteral("Suggerimenti"));
    setModel(m_model);
    setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    setMaxVisibleItems(10);
    setWidget(box);   // not the box's own completer: the box's text changes only on a choice
    QFont font = box->font();
    font.setBold(false);
    font.setPointSize(qMax(8, font.pointSize() - 2));
    QAbstractItemView *list = popup();
    list->setFont(font);
    list->setObjectName(box->objectName() + QStringLiteral("Elenco"));
    m_list = list;

    connect(box, &QLineEdit::textEdited, this, &TComuneCompleter::Aggiorna);
    connect(this, qOverload<const QModelIndex &>(&QCompleter::activated), this, &TComuneCompleter::Scegli);
}

void TComuneCompleter::Aggiorna(const QString &typed)
{
    const QList<const Checks::Comune *> found = Checks::Comuni::Suggerimenti(typed, m_conCessati, kMassimo);
    m_model->clear();
    if (found.isEmpty()) {
        popup()->hide();
        return;
    }
    for (const Checks::Comune *c : found) {
        QString line = c->nome + QStringLiteral(" (") + c->provincia + QLatin1Char(')');
        if (!c->inVigore)   // with its code: a ceased name may stand for more than one place
            line += QStringLiteral(" \u2013 cessato, ") + c->codice;
        auto *item = new QStandardItem(line);
        item->setEditable(false);
        item->setData(c->nome, kNomeRole);
        item->setData(c->provincia, kProvinciaRole);
        item->setData(c->codice, kCodiceRole);
        m_model->appendRow(item);
    }
    // Under the box, at least as wide as the longer lines need.
    complete(QRect(0, 0, qMax(m_box->width(), 380), m_box->height()));
    // The list opens with no line chosen: Enter goes on along the form until the user
    // picks a line with the arrows or the mouse.
    popup()->setCurrentIndex(QModelIndex());
    popup()->selectionModel()->clear();
}

void TComuneCompleter::Scegli(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    popup()->hide();
    m_box->setText(index.data(kNomeRole).toString());
    const QString provincia = index.data(kProvinciaRole).toString();
    if (auto *combo = qobject_cast<QComboBox *>(m_province.data()))
        combo->setEditText(provincia);
    else if (auto *edit = qobject_cast<QLineEdit *>(m_province.data()))
        edit->setText(provincia);
    emit ComuneScelto(index.data(kCodiceRole).toString());
}

bool TComuneCompleter::eventFilter(QObject *watched, QEvent *event)
{
    // The popup is made on the first call of popup(), which sends events here: until then
    // nothing is ours to handle.
    if (m_list && watched == m_list && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const QModelIndex chosen = popup()->currentIndex();
            if (chosen.isValid() && popup()->selectionModel()->isSelected(chosen)) {
                Scegli(chosen);
                return true;
            }
            // No line chosen: the list closes and the key reaches the box, through the
            // form's own handling of it.
            popup()->hide();
            QKeyEvent again(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                            ushort(key->count()));
            QCoreApplication::sendEvent(m_box, &again);
            return true;
        }
    }
    return QCompleter::eventFilter(watched, event);
}
