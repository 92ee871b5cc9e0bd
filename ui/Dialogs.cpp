#include "ui/Dialogs.h"

#include <QDialog>
#include <QFileDialog>

namespace {
std::function<int(QDialog *)> g_modalHandler;
QStringList g_openAnswers;
bool g_openPreset = false;
QStringList g_saveAnswers;
bool g_savePreset = false;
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

QString GetSaveFileName(QWidget *parent, const QString &title, const QString &suggested, const QString &filter)
{
    if (g_savePreset)
        return g_saveAnswers.isEmpty() ? QString() : g_saveAnswers.takeFirst();
    return QFileDialog::getSaveFileName(parent, title, suggested, filter);
}

void PresetSaveFileNamesForTests(const QStringList &answers)
{
    g_saveAnswers = answers;
    g_savePreset = true;
}

void ResetForTests()
{
    g_modalHandler = nullptr;
    g_openAnswers.clear();
    g_openPreset = false;
    g_saveAnswers.clear();
    g_savePreset = false;
}

} // namespace Dialogs
