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

QString GetOpenFileName(QWidget *parent, const QString &title, const QString &filter)
{
    if (g_openPreset)
        return g_openAnswers.isEmpty() ? QString() : g_openAnswers.takeFirst();
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

QString GetSaveFileName(QWidget *parent, const QString &title, const QString &suggested, const QString &filter)
{
    if (g_savePreset)
        return g_saveAnswers.isEmpty() ? QString() : g_saveAnswers.takeFirst();
    return QFileDialog::getSaveFileName(parent, title, suggested, filter);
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

void PresetSaveFileNames(const QStringList &answers)
{
    g_saveAnswers = answers;
    g_savePreset = true;
}

void Reset()
{
    g_modalHandler = nullptr;
    g_openAnswers.clear();
    g_openPreset = false;
    g_saveAnswers.clear();
    g_savePreset = false;
}

} // namespace Test

} // namespace Dialogs
