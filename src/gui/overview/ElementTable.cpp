// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/overview/ElementTable.h"

#include "gui/editing/LayoutHistory.h"
#include "gui/editing/StepNames.h"
#include "gui/form/PreviewControls.h"
#include "gui/overview/ElementTableModel.h"
#include "gui/overview/ValueCellEditing.h"
#include "gui/selection/ElementSelection.h"
#include "layout/RectRows.h"
#include "widgets/StatusField.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QScopedValueRollback>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// At first narrow enough that the window with the table fits on a screen 1024 pixels wide; the
// user widens it by its edge to see the columns that scroll.
constexpr int TableWidth = 360;

// The longest clipboard text a paste reads: a table of twenty rows is a few hundred characters,
// and a text of megabytes would only hold the window up to be refused.
constexpr qsizetype MaxPastedCharacters = 1'000'000;

} // namespace

ElementTable::ElementTable(PreviewControls& previews, ElementSelection& selection,
                           LayoutHistory& history, const LayoutWarnings& warnings,
                           const LayoutComparison& comparison, QWidget* parent)
    : QDockWidget(QStringLiteral("Elementtabelle"), parent), m_previews(previews),
      m_selection(selection), m_history(history),
      m_model(new ElementTableModel(previews, warnings, comparison, this)),
      m_sorted(new QSortFilterProxyModel(this))
{
    setObjectName(QStringLiteral("elementTableDock"));
    setAccessibleName(QStringLiteral("Elementtabelle"));
    // Shown and hidden by the menu alone, always beside the screens: its title is a plain label,
    // without the buttons to float or close it, which would otherwise stand hidden in the window.
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    auto* title = new QLabel(windowTitle(), this);
    title->setContentsMargins(4, 2, 4, 2);
    setTitleBarWidget(title);
    setAllowedAreas(Qt::RightDockWidgetArea);
    setMinimumWidth(TableWidth);
    m_sorted->setSourceModel(m_model);
    m_sorted->setSortRole(ElementTableModel::SortRole);
    createView();
    createActions();

    connect(m_model, &ElementTableModel::valueEdited, this,
            [this](const tarvilo::TSkinElement& element, const tarvilo::TElementRect& rect) {
                showMessage({});
                m_history.record(ApplyValuesStep(element.Section),
                                 [&] { tarvilo::ApplyRect(m_previews, element, rect); });
                if (&element == m_selection.active())
                    emit activeEdited();
            });
    connect(&m_selection, &ElementSelection::changed, this, &ElementTable::showSelection);
    connect(m_model, &QAbstractItemModel::modelReset, this, &ElementTable::showSelection);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ElementTable::takeSelection);
    // A click makes its row current before it selects it: the row becomes active once selected.
    // A row made current while selected becomes active after the click, which may take it out of
    // the selection with Ctrl.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!m_showingSelection && m_view->selectionModel()->isRowSelected(current.row()))
                    QMetaObject::invokeMethod(this, &ElementTable::takeSelection,
                                              Qt::QueuedConnection);
            });
    // Made at any time: what was selected before is selected in it from the start.
    showSelection();
    hide();
}

void ElementTable::createView()
{
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new QTableView(content);
    m_view->setObjectName(QStringLiteral("elementTable"));
    m_view->setAccessibleName(QStringLiteral("Elementtabelle"));
    m_view->setModel(m_sorted);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    // Every column as wide as its widest text, but the findings, which take what is left and
    // whose whole text is their tooltip.
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_view->horizontalHeader()->setStretchLastSection(true);
    // Catalogue order until a header is clicked.
    m_view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_view->setSortingEnabled(true);
    auto* cells = new ValueCellEditing(m_view);
    m_view->setItemDelegate(cells);
    connect(cells, &ValueCellEditing::refused, this, [this](const QString& message) {
        showMessage(message + QStringLiteral(". Nichts wurde geändert."));
    });
    // One line, cut where it is too long and whole in its tooltip, so that a long message never
    // squeezes the table.
    m_message = new StatusField(QStringLiteral("Hinweis"), content);
    m_message->setObjectName(QStringLiteral("elementTableMessage"));
    m_message->setStyleSheet(QStringLiteral("color: #b00000"));
    m_message->hide();
    layout->addWidget(m_view, 1);
    layout->addWidget(m_message);
    setWidget(content);
}

void ElementTable::createActions()
{
    m_copy = new QAction(QStringLiteral("Kopieren"), m_view);
    m_copy->setObjectName(QStringLiteral("copyRows"));
    m_paste = new QAction(QStringLiteral("Einfügen"), m_view);
    m_paste->setObjectName(QStringLiteral("pasteRows"));
    for (auto [action, keys] :
         {std::pair{m_copy, QKeySequence::Copy}, {m_paste, QKeySequence::Paste}}) {
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        m_view->addAction(action);
    }
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_copy, &QAction::triggered, this, &ElementTable::copy);
    connect(m_paste, &QAction::triggered, this,
            [this] { pasteText(QGuiApplication::clipboard()->text()); });
}

QString ElementTable::message() const
{
    return m_message->value();
}

void ElementTable::setDiagonal(std::optional<double> diagonal)
{
    m_model->setDiagonal(diagonal);
}

QString ElementTable::selectedRowsText() const
{
    QModelIndexList rows = m_view->selectionModel()->selectedRows();
    std::ranges::sort(rows, {}, &QModelIndex::row);
    std::vector<tarvilo::RectRow> shown;
    for (const QModelIndex& row : rows) {
        const tarvilo::TSkinElement& element =
            ElementTableModel::element(m_sorted->mapToSource(row).row());
        shown.push_back({&element, tarvilo::CurrentRect(m_previews, element)});
    }
    return QString::fromStdString(tarvilo::RectRowsText(shown));
}

void ElementTable::copy()
{
    showMessage({});
    if (m_view->selectionModel()->hasSelection())
        QGuiApplication::clipboard()->setText(selectedRowsText());
}

void ElementTable::pasteText(const QString& text)
{
    if (text.size() > MaxPastedCharacters) {
        showMessage(QStringLiteral("Die Zwischenablage hält %1 Zeichen, mehr als eine Million. "
                                   "Nichts wurde eingefügt.")
                        .arg(QLocale(QLocale::German).toString(text.size())));
        return;
    }
    const auto parsed = tarvilo::ParseRectRows(text.toStdString());
    if (const auto* error = std::get_if<tarvilo::RectRowsError>(&parsed)) {
        showMessage(QStringLiteral("Zeile %1: %2. Nichts wurde eingefügt.")
                        .arg(error->line)
                        .arg(QString::fromStdString(error->text)));
        return;
    }
    showMessage({});
    const auto& rows = std::get<std::vector<tarvilo::RectRow>>(parsed);
    m_history.record(PasteRowsStep(rows.size()), [&] {
        for (const tarvilo::RectRow& row : rows)
            tarvilo::ApplyRect(m_previews, *row.element, row.rect);
    });
    if (std::ranges::find(rows, m_selection.active(), &tarvilo::RectRow::element) != rows.end())
        emit activeEdited();
}

void ElementTable::showMessage(const QString& text)
{
    m_message->setValue(text);
    m_message->setVisible(!text.isEmpty());
}

void ElementTable::showSelection()
{
    const QScopedValueRollback showing(m_showingSelection, true);
    QItemSelectionModel* rows = m_view->selectionModel();
    const auto shown = [this](const tarvilo::TSkinElement& element) {
        return m_sorted->mapFromSource(m_model->index(ElementTableModel::row(element), 0));
    };
    QItemSelection selected;
    for (const tarvilo::TSkinElement* element : m_selection.elements())
        selected.select(shown(*element), shown(*element));
    rows->select(selected, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const tarvilo::TSkinElement* active = m_selection.active();
    const int column = std::max(rows->currentIndex().column(), 0);
    rows->setCurrentIndex(active ? shown(*active).siblingAtColumn(column) : QModelIndex(),
                          QItemSelectionModel::NoUpdate);
    if (active)
        m_view->scrollTo(rows->currentIndex());
}

void ElementTable::takeSelection()
{
    if (m_showingSelection)
        return;
    QItemSelectionModel* rows = m_view->selectionModel();
    QModelIndexList picked = rows->selectedRows();
    std::ranges::sort(picked, {}, &QModelIndex::row);
    std::vector<const tarvilo::TSkinElement*> elements;
    // Elements selected before keep their place in the selection's order.
    for (const tarvilo::TSkinElement* element : m_selection.elements()) {
        if (rows->isRowSelected(
                m_sorted->mapFromSource(m_model->index(ElementTableModel::row(*element), 0)).row()))
            elements.push_back(element);
    }
    for (const QModelIndex& row : picked) {
        const tarvilo::TSkinElement* element =
            &ElementTableModel::element(m_sorted->mapToSource(row).row());
        if (std::ranges::find(elements, element) == elements.end())
            elements.push_back(element);
    }
    const QModelIndex current = rows->currentIndex();
    const tarvilo::TSkinElement* active =
        current.isValid() && rows->isRowSelected(current.row())
            ? &ElementTableModel::element(m_sorted->mapToSource(current).row())
            : nullptr;
    m_selection.select(elements, active, false);
}
