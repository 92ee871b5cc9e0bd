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

QString GetOpenFileName(QWidget *parent, const QString &title, const QString &filter)
{
    if (g_openPreset)
        return g_openAnswers.isEmpty() ? QString() : g_openAnswers.takeFirst();
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

namespace Test {

void SetModalHandler(std::function<int(QDialog *)> handler)
{
    g_modalHandler = std::move(handler);
}

void PresetOpenFileNames(const QStringList &answers)
{
    g_openAnswers = answers;
    g_openPreset = true;
}

void Reset()
{
    g_modalHandler = nullptr;
    g_openAnswers.clear();
    g_openPreset = false;
}

} // namespace Test

} // namespace Dialogs
