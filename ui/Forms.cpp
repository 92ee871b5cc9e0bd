/*
 * Builds the three kinds of window the program uses, and resets the process-wide number and date
 * formats each time one is created. Each constructor sets name, caption and size, then calls
 * ApplyProcessFormats. On a show that the program itself triggers (not a spontaneous one from the
 * window system), the window is first fitted to, or centred on, the screen's free area, or on a
 * visible owner for dialogs that ask for it. Only after that does the subclass's FormShow hook
 * run. Closing either top-level kind calls FormClose and always accepts the close.
 */
#include "ui/Forms.h"

#include "ui/ScreenFit.h"
#include "ui/Widgets.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QScreen>

void ApplyProcessFormats()
{
    // Italian conventions give the decimal comma; dates are always written through
    // TextRules::DateText, day/month/four-digit year.
    QLocale italian(QLocale::Italian, QLocale::Italy);
    // Without this option the Italian group separator would be written into numbers, giving
    // 1.234,5 instead of 1234,5.
    italian.setNumberOptions(QLocale::OmitGroupSeparator);
    // Every QLocale built afterwards with no arguments, and the widgets that format through it,
    // take these Italian settings.
    QLocale::setDefault(italian);
}

namespace {
void CentreOn(QWidget *w, const QRect &area)
{
    QRect r = w->frameGeometry();
    r.moveCenter(area.center());
    w->move(r.topLeft());
}

QRect ScreenArea(QWidget *w)
{
    return ScreenFit::AvailableArea(w);
}
} // namespace

TMainWindow::TMainWindow(const QString &name, const QString &caption)
    : QWidget(nullptr, Qt::Window)
{
    setObjectName(name);
    setWindowTitle(caption);
    // Runs before any child is built, so every widget of the window formats with the Italian
    // defaults.
    ApplyProcessFormats();
    auto *background = new TGradientBackground(this);
    m_background = background;
    background->setObjectName(QStringLiteral("imgSfondo"));
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(background, 0, 0);
    auto *inner = new QGridLayout(background);
    inner->setContentsMargins(0, 0, 0, 0);
    m_container = new TShape(QStringLiteral("panContainer"), Theme::kContenitore, background, Theme::kBordoContenitore, 6);
    // A fixed size: the panel never stretches, and the grid keeps it centred on a window of any
    // size.
    m_container->setFixedSize(995, 692);
    inner->addWidget(m_container, 0, 0, Qt::AlignCenter);
    // The 1016 x 713 minimum leaves room around the 995 x 692 panel. FitScreen passes it on as the
    // size below which scrolling is needed.
    setMinimumSize(1016, 713);
    resize(1016, 713);
}

void TMainWindow::ShowMaximised()
{
    // Without a window manager (a bare X server) maximising is not honoured: take the
    // screen's free area ourselves, which a window manager would do anyway.
    FitScreen();
    // The geometry is set before maximising, so the window already covers the free area even if
    // the maximise request is ignored.
    setGeometry(ScreenArea(this));
    showMaximized();
}

void TMainWindow::FitScreen()
{
    ScreenFit::FitLaidOut(this, m_background, minimumSize());
}

void TMainWindow::showEvent(QShowEvent *event)
{
    // Spontaneous shows, such as a restore from minimised, skip both the fitting and FormShow, so
    // the hook runs once for each show the program asks for.
    if (!event->spontaneous())
        FitScreen();
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TMainWindow::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
}

TDialogWindow::TDialogWindow(QWidget *owner, const QString &name, const QString &caption, const QSize &clientSize,
                             bool centreOnOwner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_centreOnOwner(centreOnOwner), m_clientSize(clientSize)
{
    setObjectName(name);
    setWindowTitle(caption);
    setFixedSize(clientSize);
    ApplyProcessFormats();
}

void TDialogWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    ScreenFit::FitFixed(this, m_clientSize);
    // The owner is used only while it is visible; otherwise the dialog centres on the screen's
    // free area.
    if (m_centreOnOwner && parentWidget() && parentWidget()->isVisible())
        CentreOn(this, parentWidget()->frameGeometry());
    else
        CentreOn(this, ScreenArea(this));
    FormShow();
}

void TDialogWindow::keyPressEvent(QKeyEvent *event)
{
    // Accepting Escape here keeps it from reaching QDialog, which would otherwise reject and close
    // the dialog.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

TFixedWindow::TFixedWindow(const QString &name, const QString &caption, const QSize &clientSize)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(name);
    setWindowTitle(caption);
    setFixedSize(clientSize);
    ApplyProcessFormats();
}

void TFixedWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    CentreOn(this, ScreenArea(this));
    FormShow();
}

void TFixedWindow::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
}
