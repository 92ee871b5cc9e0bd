#include "ui/Dialogs.h"

#include <QDialog>
#include <QFileDialog>

namespace {
std::function<int(QDialog *)> g_modalHandler;
QStringList g_openAnswers;
bool g_openPreset = false;
} // namespace

namespace Dialogs {

int RunModal(QDialog *dialog)
{
    if (g_modalHandler) {
        dialog->show();
        const int result = g_modalHandler(dialog);
        dialog->hide();
        return result;
    }
    return dialog->exec();
}

void SetModalHandlerForTests(std::function<int(QDialog *)> handler)
{
    g_modalHandler = std::move(handler);
}

QString GetOpenFileName(QWidget *parent, const QString &title, const QString &filter)
{
    if (g_openPreset)
        return g_openAnswers.isEmpty() ? QString() : g_openAnswers.takeFirst();
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

void PresetOpenFileNamesForTests(const QStringList &answers)
{
    g_openAnswers = answers;
    g_openPreset = true;
}

void ResetForTests()
{
    g_modalHandler = nullptr;
    g_openAnswers.clear();
    g_openPreset = false;
}

} // namespace Dialogs
