/*
 * Builds a list window and a search window. The list window's result panel holds the line list, a
 * find box, and print and close buttons. The search window lays a filter panel over the same
 * rectangle and keeps the result panel hidden until a search succeeds. Lines arrive through
 * ShowLines. A double-click or Enter on a line goes through the abstract Pick and then closes the
 * window, unless the user stopped the reading. In the search window, Cerca gathers one filter per
 * box, in box order, for the abstract Search.
 */
#include "lists/ListDialogs.h"
#include "ui/Theme.h"

#include "ui/ArchiveAction.h"
#include "reports/ListPrinting.h"
#include "ui/FormBehaviour.h"
#include "ui/MessageBox.h"
#include "base/TextRules.h"
#include "ui/Widgets.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The panel fits the dialog with margins on each side: 14 + 833 = 847 of 862 wide, 15 + 529 = 544
// of 560 high.
constexpr QSize kDialogSize(862, 560);
// Both panels use this rectangle, so the filter panel covers the result panel exactly.
constexpr QRect kPanel(14, 15, 833, 529);

// Creates a named button at a fixed geometry in the dialog font; the parent owns it through Qt
// parenting.
QPushButton *Button(const QString &name, const QString &text, QWidget *parent, const QRect &geometry)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    b->setFont(Theme::DialogFont());
    return b;
}

QLabel *Label(const QString &name, const QString &text, QWidget *parent, const QRect &geometry)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    l->setFont(Theme::LabelFont());
    return l;
}
} // namespace

TListDialog::TListDialog(QWidget *owner, const QString &name, const QString &caption, const ListSetup &setup)
    : TDialogWindow(owner, name, caption, kDialogSize), m_setup(setup)
{
    // Created first so every later sibling is stacked above the background.
    auto *background = new TGradientBackground(this);
    background->setGeometry(rect());

    panContainer = new TShape(QStringLiteral("panContainer"), Theme::kAzzurrino, this, Theme::kBordoContenitore, 6);
    panContainer->setGeometry(kPanel);

    auto *imgLogo = new TPicture(QStringLiteral("imgLogo"), QStringLiteral(":/ui/images/lista.svg"), panContainer);
    imgLogo->setGeometry(16, 10, 44, 44);
    auto *title = Label(QStringLiteral("lblTitolo"), caption.trimmed(), panContainer, QRect(70, 10, 747, 44));
    QFont titleFont = Theme::Verdana(15);
    titleFont.setBold(true);
    title->setFont(titleFont);
    SetTextColour(title, Theme::kBlu);

    auto *imgLente = new TPicture(QStringLiteral("imgLente"), QStringLiteral(":/ui/images/lente.svg"), panContainer);
    imgLente->setGeometry(16, 68, 34, 34);
    txtTrova = new QLineEdit(panContainer);
    txtTrova->setObjectName(QStringLiteral("txtTrova"));
    txtTrova->setFont(BoxFont());
    txtTrova->setGeometry(60, 70, 580, 30);
    btnTrova = Button(QStringLiteral("btnTrova"), QStringLiteral("Trova"), panContainer, QRect(656, 68, 161, 34));

    lstRecords = new TLineList(panContainer);
    lstRecords->setGeometry(16, 114, 801, 330);

    auto *icoIstruzioni01 = new TPicture(QStringLiteral("icoIstruzioni01"), QStringLiteral(":/ui/images/doppio_clic.svg"), panContainer);
    icoIstruzioni01->setGeometry(16, 450, 22, 22);
    // The instruction text under the list comes from the setup, so each list window says its own.
    lblRigo03 = Label(QStringLiteral("lblRigo03"), setup.instruction, panContainer, QRect(44, 450, 773, 22));
    SetTextColour(lblRigo03, Theme::kCremisi);

    btnChiudi = Button(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), panContainer, QRect(16, 482, 140, 34));
    btnStampa = Button(QStringLiteral("btnStampa"), QStringLiteral("Stampa"), panContainer, QRect(677, 482, 140, 34));
    // Without showCount, lblTrovate stays nullptr; ShowLines checks for that before writing the
    // count.
    if (setup.showCount) {
        lblTrovate = Label(QStringLiteral("lblTrovate"), QStringLiteral("Il presente riepilogo contiene 0 schede"),
                           panContainer, QRect(166, 482, 501, 34));
        lblTrovate->setAlignment(Qt::AlignCenter);
        QFont f = lblTrovate->font();
        f.setBold(true);
        lblTrovate->setFont(f);
        SetTextColour(lblTrovate, Theme::kVerdeAcqua);
    }

    m_behaviour = new TFormBehaviour(this);
    // The find box is the only field of the list window.
    m_behaviour->SetFields({{txtTrova}});
    // Enter in the find box moves focus to Trova rather than searching at once.
    m_behaviour->SetEnterAction(txtTrova, [this] { btnTrova->setFocus(Qt::OtherFocusReason); });

    connect(btnTrova, &QPushButton::clicked, this, &TListDialog::btnTrovaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TListDialog::btnStampaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TListDialog::btnChiudiClick);
    // A double-click anywhere in the list picks the selected line (or, with none, just closes).
    lstRecords->viewport()->installEventFilter(this);
    // Enter on a selected line picks it as the double-click does.
    lstRecords->installEventFilter(this);
}

bool TListDialog::eventFilter(QObject *watched, QEvent *event)
{
    // In a scroll area, mouse events reach the viewport, not the list widget. The double-click is
    // consumed here.
    if (watched == lstRecords->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        lstRecordsDblClick();
        return true;
    }
    if (watched == lstRecords && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter is consumed whether or not a line is selected, so it never reaches the dialog's
        // own Enter handling.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (lstRecords->Selected() >= 0)
                lstRecordsDblClick();
            return true;   // with no line selected, Enter does nothing
        }
    }
    // Every other event goes on to the base window's filter.
    return TDialogWindow::eventFilter(watched, event);
}

// Starts each find from the top with an empty text. Showing the window calls this, so an earlier
// find never carries over.
void TListDialog::ResetFind()
{
    m_find.Reset();
    lstRecords->Select(0);
    txtTrova->clear();
}

void TListDialog::FormShow()
{
    ResetFind();
}

void TListDialog::closeEvent(QCloseEvent *event)
{
    // FormClose runs first, so the list is emptied whichever way the window closes.
    FormClose();
    TDialogWindow::closeEvent(event);
}

void TListDialog::FormClose()
{
    lstRecords->Clear();
}

void TListDialog::ShowLines(TLines lines, bool cancelled)
{
    // The count is read after SetLines, so the label reports what the list holds.
    lstRecords->SetLines(std::move(lines), m_setup.sorted);
    if (lblTrovate)
        lblTrovate->setText(cancelled ? QStringLiteral("Ricerca annullata: elencate le %1 schede trovate fin qui.").arg(lstRecords->Count())
                                      : QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(lstRecords->Count()));
}

void TListDialog::btnTrovaClick()
{
    // An empty list refuses the find with a message instead of searching.
    if (lstRecords->Count() == 0) {
        Msg::Plain(this, kMsgListaVuota);
        return;
    }
    // With no line selected, the find starts from the first row.
    if (lstRecords->Selected() < 0)
        lstRecords->Select(0);
    // A negative result means no match; the current selection is then left as it is.
    const int row = m_find.Next(lstRecords->Lines(), lstRecords->Selected(), txtTrova->text());
    if (row >= 0)
        lstRecords->Select(row);
}

void TListDialog::btnStampaClick()
{
    // Prints the lines the list holds now, under the setup's print title. The print result is not
    // checked.
    Reports::PrintList(this, m_setup.printTitle, lstRecords->Lines().ToList());
}

void TListDialog::btnChiudiClick()
{
    close();
}

void TListDialog::lstRecordsDblClick()
{
    // A failure, or no line selected, just closes the window; a pick the user stopped leaves
    // it open with its list.
    if (lstRecords->Selected() >= 0) {
        try {
            // The selected text is trimmed before Pick, since Pick compares against trimmed lines.
            if (!Pick(TextRules::Trim(lstRecords->SelectedText())))
                return;
        } catch (const std::exception &) {
        }
    }
    close();
}

TSearchDialog::TSearchDialog(QWidget *owner, const QString &name, const QString &caption, const ListSetup &setup,
                             const QList<SearchBox> &boxes, const QString &explanation)
    : TListDialog(owner, name, caption, setup)
{
    // The result panel stays hidden until a search returns without throwing.
    panContainer->hide();
    panAvvio = new TShape(QStringLiteral("panAvvio"), Theme::kAzzurrino, this, Theme::kBordoContenitore, 6);
    panAvvio->setGeometry(kPanel);

    auto *imgSpiega = new QLabel(explanation, panAvvio);
    imgSpiega->setObjectName(QStringLiteral("imgSpiega"));
    imgSpiega->setGeometry(16, 10, 801, 50);
    imgSpiega->setWordWrap(true);
    imgSpiega->setFont(Theme::DialogFont());
    imgSpiega->setStyleSheet(QStringLiteral("QLabel { background: white; border: 1px solid #9fb7d6; border-radius: 6px; padding: 4px 10px; color: #1c4680; }"));
    auto *imgTrova01 = new TPicture(QStringLiteral("imgTrova01"), QStringLiteral(":/ui/images/lente.svg"), panAvvio);
    imgTrova01->setGeometry(16, 84, 110, 110);

    // Two columns of labelled boxes; a full-width filter takes a row of its own.
    const int left = 146, columnWidth = 325, gap = 21, rowHeight = 66;
    // Worked example with boxes half, half, full, half. The first half box goes at x = 146 on row
    // 0. The second goes at x = 146 + 346 = 492 on row 0. The full box goes on row 1 at y = 76 +
    // 66 = 142, width 2 × 325 + 21 = 671, ending at 817 like the other widgets. The last half box
    // goes on row 2.
    int row = 0, column = 0;
    QList<FieldEntry> fields;
    QList<QWidget *> chain;
    for (const SearchBox &f : boxes) {
        // A full-width box that would start in the right column first moves to a fresh row.
        if (f.fullWidth && column == 1) {
            ++row;
            column = 0;
        }
        const int x = left + column * (columnWidth + gap);
        const int width = f.fullWidth ? 2 * columnWidth + gap : columnWidth;
        const int y = 76 + row * rowHeight;
        // The label's name is the box name with its first three characters replaced by "lbl".
        Label(QStringLiteral("lbl") + f.box.mid(3), f.label, panAvvio, QRect(x, y, width, 20));
        auto *box = new QLineEdit(panAvvio);
        box->setObjectName(f.box);
        box->setFont(BoxFont());
        box->setGeometry(x, y + 22, width, 32);
        m_boxes << box;
        fields << FieldEntry{box};
        chain << box;
        if (f.fullWidth || column == 1) {
            ++row;
            column = 0;
        } else {
            column = 1;
        }
    }
    // The filter boxes, in creation order, become the fields, the Enter chain and the Tab order.
    m_behaviour->SetFields(fields);
    m_behaviour->SetEnterChain(chain);
    TFormBehaviour::SetTabChain(chain);

    btnAnnulla = Button(QStringLiteral("btnAnnulla"), QStringLiteral("Chiudi"), panAvvio, QRect(16, 478, 140, 34));
    btnCerca = Button(QStringLiteral("btnCerca"), QStringLiteral("Cerca"), panAvvio, QRect(677, 478, 140, 34));
    lblAttendere = Label(QStringLiteral("lblAttendere"), QStringLiteral("Ricerca schede in corso. Attendere..."),
                         panAvvio, QRect(166, 478, 501, 34));
    lblAttendere->setAlignment(Qt::AlignCenter);
    QFont waitFont = lblAttendere->font();
    waitFont.setBold(true);
    lblAttendere->setFont(waitFont);
    SetTextColour(lblAttendere, Theme::kCremisi);
    // The wait line stays hidden until the mouse goes down on Cerca.
    lblAttendere->hide();
    // lblConta is never shown; it holds the number of filled filters after each search.
    lblConta = Label(QStringLiteral("lblConta"), QStringLiteral("0"), panAvvio, QRect());
    lblConta->hide();
    // lblMemory is hidden with an empty rectangle; it only carries the mode text that Mode()
    // reads.
    lblMemory = Label(QStringLiteral("lblMemory"), QString(), this, QRect());
    lblMemory->hide();

    // The filter sees the press on Cerca before its click starts the search.
    btnCerca->installEventFilter(this);
    connect(btnCerca, &QPushButton::clicked, this, &TSearchDialog::btnCercaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TSearchDialog::btnAnnullaClick);
}

QString TSearchDialog::Mode() const
{
    return TextRules::Trim(lblMemory->text());
}

void TSearchDialog::FormShow()
{
    TListDialog::FormShow();
    // Focus goes to the first filter box when there is one.
    if (!m_boxes.isEmpty())
        m_boxes.first()->setFocus(Qt::OtherFocusReason);
}

void TSearchDialog::FormClose()
{
    TListDialog::FormClose();
    // Hides the wait line that a press on Cerca may have left showing.
    lblAttendere->hide();
}

bool TSearchDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The wait line shows as the mouse goes down, before the click starts the blocking scan.
    if (watched == btnCerca && event->type() == QEvent::MouseButtonPress) {
        lblAttendere->show();
        // show() alone only schedules a paint. repaint() draws now, before the blocking search
        // holds up the event loop.
        lblAttendere->repaint();
    }
    return TListDialog::eventFilter(watched, event);
}

void TSearchDialog::btnAnnullaClick()
{
    close();
}

void TSearchDialog::btnCercaClick()
{
    // One filter per box, in box order. For example, "  Rossi" stays "  Rossi", while "   "
    // becomes an empty string.
    QStringList filters;
    int active = 0;
    for (const QLineEdit *box : m_boxes) {
        const QString typed = box->text();
        const bool blank = TextRules::Trim(typed).isEmpty();
        filters << (blank ? QString() : typed);   // as typed, not trimmed
        active += blank ? 0 : 1;
    }
    // Counts only the non-blank filters, stored as text in the hidden lblConta.
    lblConta->setText(QString::number(active));
    try {
        Search(filters);
    } catch (const std::exception &e) {
        // On failure the filter panel stays in front, so the filters can be changed and tried
        // again.
        Msg::Plain(this, MessaggioArchivio(e));
        return;
    }
    // The panels are swapped only after Search returned normally. The find box is cleared and
    // takes the focus for finding in the new list.
    panContainer->show();
    panAvvio->hide();
    txtTrova->clear();
    txtTrova->setFocus(Qt::OtherFocusReason);
}
