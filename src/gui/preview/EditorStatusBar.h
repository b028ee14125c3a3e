// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/SkinElements.h"

#include <QStatusBar>
#include <cstddef>

class ElementSelection;
class LayoutWarnings;
class PreviewControls;
class ScreenMapping;
class StatusField;

// The window's status bar, hidden until shown: where the pointer stands on a screen, in screen
// pixels at any zoom; the active element with its rectangle and how many are selected; the
// findings of the element under the pointer, else of the active one; and in their place a notice,
// such as how many sections a load found, until the next change. Each part tells assistive
// technology its caption with its text; a text too long for the window is cut, never widening it.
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

    // Shows the text in place of the findings until the selection or the layout changes.
    void showNotice(const QString& text);

    // The whole texts, also where they are shown cut: the pointer's place, the active element,
    // the findings, the notice.
    QString pointerText() const;
    QString activeText() const;
    QString findingText() const;
    QString noticeText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showActive();
    void showFinding();

    const PreviewControls& m_previews;
    const ElementSelection& m_selection;
    const LayoutWarnings& m_warnings;
    const ScreenMapping& m_mapping;
    StatusField* m_finding;
    StatusField* m_notice;
    StatusField* m_active;
    StatusField* m_pointer;
    const tarvilo::TSkinElement* m_hovered = nullptr;
};
