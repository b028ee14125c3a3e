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

ComparisonCommands::ComparisonCommands(PreviewControls& previews, const ElementSelection& selection,
                                       LayoutHistory& history, LayoutComparison& comparison,
                                       QWidget* window)
    : QObject(window), m_previews(previews), m_selection(selection), m_history(history),
      m_comparison(comparison), m_window(window),
      m_compare(new QAction(QStringLiteral("Vergleichen &mit …"), this)),
      m_end(new QAction(QStringLiteral("Vergleich be&enden"), this)),
      m_takeOver(new QAction(QStringLiteral("Aus dem Vergleich &übernehmen"), this)),
      m_status(new StatusField(QStringLiteral("Vergleich"), window))
{
    m_compare->setObjectName(QStringLiteral("compareWith"));
    m_end->setObjectName(QStringLiteral("endComparison"));
    m_takeOver->setObjectName(QStringLiteral("takeOver"));
    m_status->setObjectName(QStringLiteral("comparisonStatus"));
    connect(m_compare, &QAction::triggered, this, &ComparisonCommands::chooseFile);
    connect(m_end, &QAction::triggered, &m_comparison, &LayoutComparison::end);
    connect(m_takeOver, &QAction::triggered, this, &ComparisonCommands::takeOver);
    connect(&m_comparison, &LayoutComparison::changed, this, &ComparisonCommands::showState);
    connect(&m_selection, &ElementSelection::changed, this, &ComparisonCommands::showState);
    showState();
}

void ComparisonCommands::chooseFile()
{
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
    if (const std::optional<QString> cause = m_comparison.compareWith(fileName))
        ShowApplicationError(
            m_window, QStringLiteral("„%1“ kann zum Vergleich nicht gelesen werden").arg(fileName),
            *cause);
}

QString ComparisonCommands::toolTipLine(const tarvilo::TSkinElement& element) const
{
    if (!m_comparison.isActive() || !element.Stored)
        return {};
    return QStringLiteral("In „%1“: %2")
        .arg(m_comparison.shortName(),
             QString::fromStdString(tarvilo::RectText(m_comparison.otherRect(element))));
}

void ComparisonCommands::takeOver()
{
    std::vector<const tarvilo::TSkinElement*> taken;
    std::ranges::copy_if(m_selection.elements(), std::back_inserter(taken),
                         &tarvilo::TSkinElement::Stored);
    if (!m_comparison.isActive() || taken.empty())
        return;
    m_history.record(TakeOverStep(m_comparison.shortName()), [&] {
        for (const tarvilo::TSkinElement* element : taken)
            tarvilo::ApplyRect(m_previews, *element, m_comparison.otherRect(*element));
    });
    if (std::ranges::find(taken, m_selection.active()) != taken.end())
        emit activeTakenOver();
}

void ComparisonCommands::showState()
{
    m_end->setEnabled(m_comparison.isActive());
    m_takeOver->setEnabled(
        m_comparison.isActive() &&
        std::ranges::any_of(m_selection.elements(), &tarvilo::TSkinElement::Stored));
    m_status->setValue(m_comparison.summary());
    m_status->setVisible(m_comparison.isActive());
}
