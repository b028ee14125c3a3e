// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/preview/LayoutWarnings.h"

#include "gui/form/PreviewControls.h"
#include "layout/RectFindings.h"

// Keeps one text of findings for each catalogue element: the lines of the rectangle rules, then
// that of the further source. A layout change, a new source or a new diagonal runs evaluate(),
// which stores and announces only the texts that differ. Hiding merely flips a flag, so the texts
// stay current meanwhile.
LayoutWarnings::LayoutWarnings(PreviewControls& previews, QObject* parent)
    : QObject(parent), m_previews(previews)
{
    connect(&m_previews, &PreviewControls::layoutChanged, this, &LayoutWarnings::evaluate);
    evaluate();
}

void LayoutWarnings::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit changed();
}

void LayoutWarnings::setFurtherFindings(std::function<QString(std::size_t index)> findings)
{
    m_furtherFindings = std::move(findings);
    evaluate();
}

void LayoutWarnings::setDiagonal(std::optional<double> diagonal)
{
    m_diagonal = diagonal;
    evaluate();
}

void LayoutWarnings::evaluate()
{
    const auto texts = tarvilo::FindingsByElement(m_previews, m_diagonal);
    bool anyChanged = false;
    for (std::size_t i = 0; i < tarvilo::SkinElementCount; ++i) {
        QStringList lines;
        for (const std::string& text : texts[i])
            lines << QString::fromStdString(text);
        // Calling an empty std::function would throw, and none is set at first.
        if (m_furtherFindings)
            if (QString further = m_furtherFindings(i); !further.isEmpty())
                lines << std::move(further);
        QString finding = lines.join(u'\n');
        if (finding == m_findings[i])
            continue;
        // Stored before the signal, so a receiver asking finding() gets the new text; elements
        // further on may still hold their old one.
        m_findings[i] = std::move(finding);
        emit findingChanged(i, m_findings[i]);
        anyChanged = true;
    }
    // Sent once after the loop, when all the texts are up to date.
    if (anyChanged)
        emit changed();
}
