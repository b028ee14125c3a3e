// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/overview/ComparisonCommands.h"

#include "gui/dialogs/LayoutFileDialog.h"
#include "gui/dialogs/MessageBoxes.h"
#include "gui/editing/LayoutHistory.h"
#include "gui/editing/StepNames.h"
#include "gui/form/PreviewControls.h"
#include "gui/overview/LayoutComparison.h"
#include "gui/selection/ElementSelection.h"
#include "layout/ElementToolTip.h"
#include "widgets/StatusField.h"

#include <QAction>
#include <algorithm>
#include <iterator>

// Ties the comparison's actions to the comparison, the selection and the history. A chosen file
// goes through compareWith() to LayoutComparison, whose changed signal, like that of the
// selection, leads to showState(); the commands therefore leave the actions and the status field
// alone. takeOver() reads the other rectangles from the comparison and writes them to the previews
// within one history record, while selectDifference() just moves the selection.
ComparisonCommands::ComparisonCommands(PreviewControls& previews, ElementSelection& selection,
                                       LayoutHistory& history, LayoutComparison& comparison,
                                       QWidget* window)
    : QObject(window), m_previews(previews), m_selection(selection), m_history(history),
      m_comparison(comparison), m_window(window),
      m_compare(new QAction(QStringLiteral("&Vergleichen mit …"), this)),
      m_end(new QAction(QStringLiteral("Vergleich be&enden"), this)),
      m_takeOver(new QAction(QStringLiteral("Aus dem Vergleich &übernehmen"), this)),
      m_nextDifference(new QAction(QStringLiteral("Nächster &Unterschied"), this)),
      m_previousDifference(new QAction(QStringLiteral("Vorheriger Unte&rschied"), this)),
      m_status(new StatusField(QStringLiteral("Vergleich"), window))
{
    m_compare->setObjectName(QStringLiteral("compareWith"));
    m_end->setObjectName(QStringLiteral("endComparison"));
    m_takeOver->setObjectName(QStringLiteral("takeOver"));
    m_nextDifference->setObjectName(QStringLiteral("nextDifference"));
    m_previousDifference->setObjectName(QStringLiteral("previousDifference"));
    m_nextDifference->setShortcut(QKeySequence(Qt::Key_F8));
    m_previousDifference->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F8));
    m_status->setObjectName(QStringLiteral("comparisonStatus"));
    connect(m_compare, &QAction::triggered, this, &ComparisonCommands::chooseFile);
    connect(m_end, &QAction::triggered, &m_comparison, &LayoutComparison::end);
    connect(m_takeOver, &QAction::triggered, this, &ComparisonCommands::takeOver);
    connect(m_nextDifference, &QAction::triggered, this, [this] { selectDifference(1); });
    connect(m_previousDifference, &QAction::triggered, this, [this] { selectDifference(-1); });
    connect(&m_comparison, &LayoutComparison::changed, this, &ComparisonCommands::showState);
    connect(&m_selection, &ElementSelection::changed, this, &ComparisonCommands::showState);
    // The signals report later changes, so the state at the start is shown here.
    showState();
}

void ComparisonCommands::chooseFile()
{
    // Made at the first use and kept, so a later call reuses the same dialog.
    if (!m_dialog) {
        m_dialog = new LayoutFileDialog(QFileDialog::AcceptOpen, m_window);
        m_dialog->setObjectName(QStringLiteral("CompareDialog"));
        m_dialog->setWindowTitle(QStringLiteral("Vergleichen mit"));
    }
    if (const std::optional<QString> fileName = m_dialog->execute())
        compareWith(*fileName);
}

void ComparisonCommands::compareWith(const QString& fileName)
{
    if (const std::optional<LayoutComparison::Refusal> refusal = m_comparison.compareWith(fileName))
        ShowApplicationError(m_window, refusal->message, refusal->cause);
}

QString ComparisonCommands::toolTipLine(const tarvilo::TSkinElement& element) const
{
    if (!m_comparison.isActive() || !element.Stored)
        return {};
    // One arg() call fills both places at once, so a "%2" inside the file's name stays text
    // instead of being taken for the second place.
    return QStringLiteral("In „%1“: %2")
        .arg(m_comparison.shortName(),
             QString::fromStdString(tarvilo::RectText(m_comparison.otherRect(element))));
}

void ComparisonCommands::takeOver()
{
    // Elements the file does not store are left out: of three selected, one of them not stored,
    // two get their rectangles from the file.
    std::vector<const tarvilo::TSkinElement*> taken;
    std::ranges::copy_if(m_selection.elements(), std::back_inserter(taken),
                         &tarvilo::TSkinElement::Stored);
    // Leaving before record() keeps a call with nothing to take over out of the history.
    if (!m_comparison.isActive() || taken.empty())
        return;
    m_history.record(TakeOverStep(m_comparison.shortName()), [&] {
        for (const tarvilo::TSkinElement* element : taken)
            tarvilo::ApplyRect(m_previews, *element, m_comparison.otherRect(*element));
    });
    // An active element that was left out above kept its rectangle, so no signal goes out for it.
    if (std::ranges::find(taken, m_selection.active()) != taken.end())
        emit activeTakenOver();
}

void ComparisonCommands::selectDifference(int step)
{
    const std::vector<const tarvilo::TSkinElement*>& differing = m_comparison.differing();
    if (differing.empty())
        return;
    // An element missing from FileOrder() gets the number of entries as its index, since find()
    // then returns the end.
    const auto fileIndex = [](const tarvilo::TSkinElement* element) {
        return std::ranges::find(tarvilo::FileOrder(), element) - tarvilo::FileOrder().begin();
    };
    // Without an active element the turn starts before the file's first element; from one the
    // file does not store, after its last.
    const auto active = m_selection.active() ? fileIndex(m_selection.active()) : std::ptrdiff_t{-1};
    // Finds the first differing element at or after the index, which relies on differing() listing
    // them in file order.
    const auto from = [&](std::ptrdiff_t index) {
        return std::ranges::find_if(differing, [&](const tarvilo::TSkinElement* element) {
            return fileIndex(element) >= index;
        });
    };
    const auto next = from(active + 1);
    const auto here = from(active);
    // With differences at 2, 5 and 9 and the active element at 5, step 1 gives 9 and step -1 gives
    // 2. From 9, step 1 finds no later one and wraps to 2. Without an active element, step 1 gives
    // 2 and step -1 gives 9.
    const tarvilo::TSkinElement* chosen =
        step > 0 ? (next != differing.end() ? *next : differing.front())
                 : (here != differing.begin() ? *std::prev(here) : differing.back());
    m_selection.selectOnly(*chosen);
}

void ComparisonCommands::showState()
{
    m_end->setEnabled(m_comparison.isActive());
    for (QAction* step : {m_nextDifference, m_previousDifference})
        step->setEnabled(!m_comparison.differing().empty());
    m_takeOver->setEnabled(
        m_comparison.isActive() &&
        std::ranges::any_of(m_selection.elements(), &tarvilo::TSkinElement::Stored));
    m_status->setValue(m_comparison.summary());
    m_status->setVisible(m_comparison.isActive());
}
