#pragma once
#include <QDialog>
#include <QWidget>

// The process-wide formats that every window's creation sets again:
// dates as dd/mm/yyyy and the decimal comma, whatever the machine's locale says.
void ApplyProcessFormats();

// A long-lived, maximised window (the launcher and the two cards): steel-blue-to-white
// gradient and one centred panel `panContainer` of 995 x 692 that holds everything.
class TMainWindow : public QWidget
{
    Q_OBJECT
public:
    TMainWindow(const QString &name, const QString &caption);
    QWidget *Container() const { return m_container; }
    // Shows the window maximised.
    void ShowMaximised();

protected:
    virtual void FormShow() {}
    virtual void FormClose() {}
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The content gets its scroll area when the screen's free area is too small for it.
    void FitScreen();

    QWidget *m_container;
    QWidget *m_background;
};

// A fixed-size window without title-bar buttons, centred on the screen or on its owner.
// Per-use dialogs are created by their opener, shown with Dialogs::RunModal and destroyed.
class TDialogWindow : public QDialog
{
    Q_OBJECT
public:
    TDialogWindow(QWidget *owner, const QString &name, const QString &caption, const QSize &clientSize,
                  bool centreOnOwner = false);

protected:
    virtual void FormShow() {}
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;   // Escape does not close: only the window's buttons do

private:
    bool m_centreOnOwner;
    QSize m_clientSize;
};

// A long-lived fixed-size top-level window without title-bar buttons (login, change password).
class TFixedWindow : public QWidget
{
    Q_OBJECT
public:
    TFixedWindow(const QString &name, const QString &caption, const QSize &clientSize);

protected:
    virtual void FormShow() {}
    virtual void FormClose() {}
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};
