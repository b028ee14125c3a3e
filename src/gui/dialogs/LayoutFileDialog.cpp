// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/LayoutFileDialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTreeView>

namespace {

// The filters in the order shown, each a label and its pattern; "*" rather than "*.*", which on
// Linux would leave out every name without a dot.
const QStringList& layoutFilters()
{
    static const QStringList filters{QStringLiteral("INI-Dateien (*.INI)"),
                                     QStringLiteral("Textdateien (*.TXT)"),
                                     QStringLiteral("alle Dateien (*)")};
    return filters;
}

// The filter among filters with its pattern; selectNameFilter() needs that, but with the patterns
// hidden selectedNameFilter() may give the label alone.
QString fullFilter(const QStringList& filters, const QString& chosen)
{
    for (const QString& filter : filters) {
        if (filter == chosen || filter.startsWith(chosen + QStringLiteral(" (")))
            return filter;
    }
    return filters.front();
}

} // namespace

LayoutFileDialog::LayoutFileDialog(AcceptMode mode, QWidget* parent)
    : LayoutFileDialog(mode, layoutFilters(), parent)
{}

LayoutFileDialog::LayoutFileDialog(AcceptMode mode, const QStringList& filters, QWidget* parent)
    : QFileDialog(parent), m_filters(filters)
{
    // The desktop's own dialogs differ in how they match patterns and whether they ask before
    // replacing a file; Qt's dialog does the same everywhere.
    setOption(DontUseNativeDialog);
    setOption(HideNameFilterDetails);
    setAcceptMode(mode);
    setFileMode(AnyFile);
    setNameFilters(m_filters);
    // Without QDir::CaseSensitive the patterns match names in any letter case, so "*.INI" also
    // lists "layout.ini", as on the systems the skins come from.
    setFilter(filter() & ~QDir::CaseSensitive);
    // Qt would start in the folder last visited in any of its file dialogs, even in an earlier
    // run; nothing is to be remembered from one run to the next.
    m_folder = QDir::currentPath();
    m_filter = m_filters.front();
    // Qt opens its dialog too narrow for the details of the files: as each folder comes in, the
    // columns take the width their entries need, and the dialog grows to show them all.
    if (const auto* files = findChild<QFileSystemModel*>())
        connect(files, &QFileSystemModel::directoryLoaded, this, &LayoutFileDialog::fitColumns);
}

void LayoutFileDialog::fitColumns()
{
    auto* tree = findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!tree)
        return;
    // The tree view hides the width its entries need, which every item view tells.
    QAbstractItemView* view = tree;
    QHeaderView* header = tree->header();
    // The name keeps at least the width Qt gives it; the last column stretches over the rest.
    for (int column = 1; column < header->count(); ++column)
        tree->resizeColumnToContents(column);
    header->resizeSection(0, std::max(header->sectionSize(0), view->sizeHintForColumn(0)));
    int wanted = tree->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < header->count(); ++column)
        wanted += std::max(header->sectionSize(column), view->sizeHintForColumn(column));
    if (const int missing = wanted - view->viewport()->width(); missing > 0)
        resize(width() + missing, height());
}

std::optional<QString> LayoutFileDialog::execute()
{
    restoreRemembered();
    if (exec() != Accepted || selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = selectedFiles().front();
    remember(chosen);
    m_filter = fullFilter(m_filters, selectedNameFilter());
    return chosen;
}

void LayoutFileDialog::remember(const QString& fileName)
{
    const QFileInfo file(fileName);
    m_fileName = file.absoluteFilePath();
    m_folder = file.absolutePath();
}

void LayoutFileDialog::restoreRemembered()
{
    // A cancelled use may have left another folder, filter or typed name behind.
    setDirectory(m_folder);
    selectNameFilter(m_filter);
    if (!m_fileName.isEmpty()) {
        selectFile(m_fileName);
        return;
    }
    // selectFile() ignores an empty name, so the name field is emptied directly.
    if (QLineEdit* name = nameField())
        name->clear();
}

void LayoutFileDialog::done(int result)
{
    // The completion list is a window of its own, not a child of the dialog: left open when
    // Enter accepts the dialog, it would stay on screen and take the next click and key.
    if (QLineEdit* name = nameField(); name && name->completer())
        name->completer()->popup()->hide();
    QFileDialog::done(result);
}

QLineEdit* LayoutFileDialog::nameField() const
{
    // Qt has named it so since its first file dialog of this kind.
    return findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}
