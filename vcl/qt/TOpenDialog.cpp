#include "TOpenDialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "FormImpl.h"
#include "QtText.h"

namespace vcl {

namespace {

// "Text files (*.txt)|*.txt|All files (*.*)|*.*" as Qt's filters, which
// take their patterns from the parentheses: the pattern of each pair
// replaces what the description shows, and "*.*" is every file, as on Windows.
QStringList QtFilters(const std::string& filter) {
    const QStringList parts = FromCp1251(filter).split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        if (description.endsWith(u')') && description.contains(u'('))
            description = description.left(description.lastIndexOf(u'(')).trimmed();
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        if (patterns.split(u' ', Qt::SkipEmptyParts).contains(QStringLiteral("*.*"))) patterns = QStringLiteral("*");
        filters << description + QStringLiteral(" (") + patterns + u')';
    }
    return filters;
}

std::filesystem::path PathOf(const QString& file) { return QFile::encodeName(file).toStdString(); }

}  // namespace

bool TOpenDialog::Execute() {
    Files.clear();
    // Qt's own chooser wherever the program runs, so it looks and answers
    // the same on every desktop.
    QFileDialog dialog(&owner_.Backend().Window());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode((Options & ofAllowMultiSelect) ? QFileDialog::ExistingFiles
                       : (Options & ofFileMustExist)  ? QFileDialog::ExistingFile
                                                      : QFileDialog::AnyFile);
    dialog.setDirectory(QDir::current());
    const QStringList filters = QtFilters(Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        if (FilterIndex >= 1 && FilterIndex <= filters.size()) dialog.selectNameFilter(filters[FilterIndex - 1]);
    }
    // The files as the chooser hands them over as it accepts, in their
    // order. Asked for them again once it had closed, it now and then gave
    // them in another order on a busy machine (typed as "первый.txt"
    // "второй.txt", the second came first).
    QStringList chosen;
    QObject::connect(&dialog, &QFileDialog::filesSelected, [&chosen](const QStringList& files) { chosen = files; });
    if (dialog.exec() != QDialog::Accepted) return false;

    FilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    for (const QString& file : chosen) Files.push_back(PathOf(file));
    // The HTML pack lands beside the chosen files.
    if (!chosen.isEmpty()) QDir::setCurrent(QFileInfo(chosen.front()).absolutePath());
    return true;
}

}  // namespace vcl
