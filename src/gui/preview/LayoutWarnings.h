// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/SkinElements.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class PreviewControls;

// The findings of the rectangle rules (no area, wholly off the screen, further beyond it than the
// default, overlapping where the defaults do not), evaluated after every change of a preview
// control, in the words of tarvilo-layout check.
class LayoutWarnings : public QObject
{
    Q_OBJECT

public:
    // Evaluates the current layout; shown from the start.
    explicit LayoutWarnings(PreviewControls& previews, QObject* parent = nullptr);

    // The findings about the element at that catalogue index, one a line; empty when none.
    const QString& finding(std::size_t index) const { return m_findings[index]; }

    bool isShown() const { return m_shown; }

    // Findings from elsewhere, about what the rules cannot see (as the elements' pictures): one
    // text for the element at a catalogue index, empty for none, after the rules' own.
    void setFurtherFindings(std::function<QString(std::size_t index)> findings);

public slots:
    // Shows or hides the warnings: whatever follows changed().
    void setShown(bool shown);

    // Evaluates the layout and the further findings again.
    void evaluate();

    // Adds the touch findings for a device of that screen diagonal in inches (nullopt: none).
    void setDiagonal(std::optional<double> diagonal);

signals:
    // The finding about the element at that catalogue index is now text (empty: none).
    void findingChanged(std::size_t index, const QString& text);

    // Some finding, or whether they are shown, has changed.
    void changed();

private:
    PreviewControls& m_previews;
    std::function<QString(std::size_t index)> m_furtherFindings;
    std::array<QString, tarvilo::SkinElementCount> m_findings;
    bool m_shown = true;
    std::optional<double> m_diagonal;
};
