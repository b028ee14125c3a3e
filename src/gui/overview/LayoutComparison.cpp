// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/overview/LayoutComparison.h"

#include "gui/files/FileNameBytes.h"
#include "gui/form/PreviewControls.h"
#include "layout/LayoutDifference.h"
#include "layout/LayoutFile.h"

#include <QFileInfo>
#include <algorithm>

// Holds the rectangles of a second layout file and the list of elements that differ from the
// controls. compareWith() fills both, and from then on each layoutChanged from the controls has
// evaluate() renew the list, until end(). Whether a comparison runs is told by the file name
// alone, which is empty without one. Views read the state when changed arrives, so it is complete
// before each emission.
LayoutComparison::LayoutComparison(const PreviewControls& previews, QObject* parent)
    : QObject(parent), m_previews(previews)
{
    connect(&m_previews, &PreviewControls::layoutChanged, this, [this] {
        if (isActive())
            evaluate();
    });
}

std::optional<LayoutComparison::Refusal> LayoutComparison::compareWith(const QString& fileName)
{
    // Read into a table of its own, so that a refused file leaves a comparison already running
    // untouched.
    tarvilo::RectTable other;
    const tarvilo::LayoutRead read =
        tarvilo::ReadLayoutSections(FileNameBytes(fileName).toStdString(), other);
    if (!read.readable)
        return Refusal{QStringLiteral("„%1“ kann zum Vergleich nicht gelesen werden").arg(fileName),
                       QString::fromStdString(read.cause)};
    // Every element would differ from the zeros it gives them, which says nothing.
    if (read.sections == 0)
        return Refusal{
            QStringLiteral("„%1“ enthält kein Layout").arg(QFileInfo(fileName).fileName()),
            QStringLiteral("Keiner der %1 Abschnitte der Elemente steht darin; nichts "
                           "wurde verglichen.")
                .arg(tarvilo::StoredElementCount)};
    m_other = other;
    m_fileName = fileName;
    m_differing = tarvilo::DifferingElements(m_previews, m_other);
    emit changed();
    return std::nullopt;
}

void LayoutComparison::end()
{
    // Without a comparison nothing changes, so no signal goes out.
    if (!isActive())
        return;
    // Clearing the name is what ends the comparison. The rectangles in m_other stay, so
    // otherRect() still answers for a view that has not yet reacted to the signal.
    m_fileName.clear();
    m_differing.clear();
    emit changed();
}

QString LayoutComparison::shortName() const
{
    return QFileInfo(m_fileName).fileName();
}

tarvilo::TElementRect LayoutComparison::otherRect(const tarvilo::TSkinElement& element) const
{
    return tarvilo::CurrentRect(m_other, element);
}

bool LayoutComparison::differs(const tarvilo::TSkinElement& element) const
{
    // Compares addresses, not contents: the element must be the catalogue's own object, as a copy
    // would never be found.
    return std::ranges::find(m_differing, &element) != m_differing.end();
}

QString LayoutComparison::summary() const
{
    if (!isActive())
        return {};
    const qsizetype count = static_cast<qsizetype>(m_differing.size());
    if (count == 0)
        return QStringLiteral("keine Unterschiede zu „%1“").arg(shortName());
    // The last arg() fills the lowest marker left. For one element that is "%2" at once; for 7,
    // the first arg() has used up "%1" before.
    return (count == 1 ? QStringLiteral("1 Element anders als in „%2“")
                       : QStringLiteral("%1 Elemente anders als in „%2“").arg(count))
        .arg(shortName());
}

void LayoutComparison::evaluate()
{
    // Every step of a drag changes a control; mostly the same elements differ after it.
    std::vector<const tarvilo::TSkinElement*> differing =
        tarvilo::DifferingElements(m_previews, m_other);
    // A new value in an element that differed already gives the same list and no signal; the table
    // repaints such a row through rectChanged.
    if (differing == m_differing)
        return;
    m_differing = std::move(differing);
    emit changed();
}
