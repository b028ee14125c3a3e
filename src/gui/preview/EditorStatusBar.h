// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/SkinElements.h"

#include <QStatusBar>
#include <cstddef>

class ElementSelection;
class LayoutWarnings;
class PreviewControls;
class QLabel;
class ScreenMapping;

// The window's status bar, hidden until shown: where the pointer stands on a screen, in screen
// pixels at any zoom; the active element with its rectangle and how many are selected; the
// findings of the element under the pointer, else of the active one; and after a load that found
// fewer than all stored sections how many it found, until the next change.
class EditorStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    EditorStatusBar(const PreviewControls& previews, const ElementSelection& selection,
                    const LayoutWarnings& warnings, const ScreenMapping& mapping,
                    QWidget* parent = nullptr);

    // Follows the pointer over the screen panel and the controls on it.
    void watch(QWidget* screen);

    // A load found that many of the stored elements' sections in its file.
    void showLoaded(std::size_t sections);

    // The texts shown: the pointer's place, the active element, the findings.
    QString pointerText() const;
    QString activeText() const;
    QString findingText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showActive();
    void showFinding();

    const PreviewControls& m_previews;
    const ElementSelection& m_selection;
    const LayoutWarnings& m_warnings;
    const ScreenMapping& m_mapping;
    QLabel* m_finding;
    QLabel* m_active;
    QLabel* m_pointer;
    const tarvilo::TSkinElement* m_hovered = nullptr;
};
