/*
 * Lets the user pick a file or a folder in Qt's file dialog without blocking. Both methods return
 * as soon as the dialog is open; the answer comes later through `chosen`, as a path with native
 * separators, or as an empty string when the dialog was not accepted.
 */
#include "gui/desktop/SystemOpenFileDialog.h"

#include <QDir>
#include <QFileDialog>

namespace zendrel {

void SystemOpenFileDialog::choose(QWidget* caller, const QString& title, const QStringList& types,
                                  std::function<void(const QString&)> chosen)
{
    QStringList filters;
    // Each type is a copy, because its pattern may be rewritten: a type ending in "(*.*)" then
    // ends in "(*)".
    for (QString type : types) {
#ifndef Q_OS_WIN
        // On Windows "*.*" also matches names without an extension; elsewhere "*" does.
        type.replace(QStringLiteral("(*.*)"), QStringLiteral("(*)"));
#endif
        filters << type;
    }
    auto* dialog = new QFileDialog(caller, title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(filters);
    // The handler lives as long as the dialog, its context object. value(0) gives an empty string
    // when nothing is selected, where at(0) would fail.
    QObject::connect(
        dialog, &QFileDialog::finished, dialog, [dialog, chosen = std::move(chosen)](int result) {
            chosen(result == QDialog::Accepted ? QDir::toNativeSeparators(dialog->selectedFiles().value(0))
                                               : QString());
        });
    dialog->open();
}

void SystemOpenFileDialog::chooseFolder(QWidget* caller, const QString& title, const QString& start,
                                        std::function<void(const QString&)> chosen)
{
    auto* dialog = new QFileDialog(caller, title, start);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    QObject::connect(
        dialog, &QFileDialog::finished, dialog, [dialog, chosen = std::move(chosen)](int result) {
            chosen(result == QDialog::Accepted ? QDir::toNativeSeparators(dialog->selectedFiles().value(0))
                                               : QString());
        });
    dialog->open();
}

} // namespace zendrel
