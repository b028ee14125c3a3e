// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/preview/EditorStatusBar.h"

#include "gui/form/PreviewControls.h"
#include "gui/preview/LayoutWarnings.h"
#include "gui/preview/ScreenMapping.h"
#include "gui/selection/ElementSelection.h"
#include "layout/ElementToolTip.h"
#include "widgets/BiControl.h"
#include "widgets/StatusField.h"

#include <QMouseEvent>

// Shows in four fields the findings on an element, a passing notice, the active element with its
// rectangle, and the pointer's screen position. Notice and finding share one place, and a notice
// gives way as soon as the selection or a rectangle changes. Mouse events of the screens given to
// watch() supply the position and the hovered element, whose finding goes before that of the
// active one.
EditorStatusBar::EditorStatusBar(const PreviewControls& previews, const ElementSelection& selection,
                                 const LayoutWarnings& warnings, const ScreenMapping& mapping,
                                 QWidget* parent)
    : QStatusBar(parent), m_previews(previews), m_selection(selection), m_warnings(warnings),
      m_mapping(mapping), m_finding(new StatusField(QStringLiteral("Hinweise"), this)),
      m_notice(new StatusField(QStringLiteral("Meldung"), this)),
      m_active(new StatusField(QStringLiteral("Aktives Element"), this)),
      m_pointer(new StatusField(QStringLiteral("Zeiger"), this))
{
    setObjectName(QStringLiteral("statusBar"));
    setAccessibleName(QStringLiteral("Statusleiste"));
    addWidget(m_finding, 1);
    addWidget(m_notice, 1);
    // Starts hidden, as showNotice() shows either this field or the finding.
    m_notice->hide();
    addPermanentWidget(m_active);
    addPermanentWidget(m_pointer);
    connect(&m_selection, &ElementSelection::changed, this, [this] {
        showNotice({});
        showActive();
    });
    connect(&m_previews, &PreviewControls::rectChanged, this, [this] {
        showNotice({});
        showActive();
    });
    // Leaves a notice standing: the finding is renewed behind it and is up to date when the notice
    // goes.
    connect(&m_warnings, &LayoutWarnings::changed, this, &EditorStatusBar::showFinding);
    showActive();
}

// Covers the screen and the direct children it has now, so it must be called once they exist.
// Without mouse tracking, moves would arrive only while a button is held.
void EditorStatusBar::watch(QWidget* screen)
{
    for (QWidget* widget : screen->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        widget->setMouseTracking(true);
        widget->installEventFilter(this);
    }
    screen->setMouseTracking(true);
    screen->installEventFilter(this);
}

// With every section read and no remark the text is empty, which takes an earlier notice away;
// with both, they are joined as two sentences.
void EditorStatusBar::showLoaded(std::size_t sections, const QString& remark)
{
    QStringList sentences;
    if (sections < tarvilo::StoredElementCount)
        sentences << QStringLiteral(
                         "%1 von %2 Abschnitten gelesen; die übrigen Elemente stehen auf 0")
                         .arg(sections)
                         .arg(tarvilo::StoredElementCount);
    if (!remark.isEmpty())
        sentences << remark;
    showNotice(sentences.join(QStringLiteral(". ")));
}

void EditorStatusBar::showNotice(const QString& text)
{
    m_notice->setValue(text);
    m_notice->setVisible(!text.isEmpty());
    m_finding->setVisible(text.isEmpty());
}

QString EditorStatusBar::pointerText() const
{
    return m_pointer->value();
}

QString EditorStatusBar::activeText() const
{
    return m_active->value();
}

QString EditorStatusBar::findingText() const
{
    return m_finding->value();
}

QString EditorStatusBar::noticeText() const
{
    return m_notice->value();
}

bool EditorStatusBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        auto* widget = static_cast<QWidget*>(watched);
        // A control is a direct child of its screen, so the screen is its parent; any other
        // watched widget is taken as the screen itself. The global position is then mapped into
        // that screen, whichever widget got the event.
        const bool onControl = m_previews.controlOf(widget).has_value();
        QWidget* screen = onControl ? widget->parentWidget() : widget;
        const QPoint at = m_mapping.toScreen(
            screen->mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()));
        m_pointer->setValue(QStringLiteral("x %1, y %2").arg(at.x()).arg(at.y()));
        const std::optional<tarvilo::PreviewControl> control = m_previews.controlOf(widget);
        // Over the bare screen nothing is hovered, and the finding falls back to the active
        // element.
        m_hovered = control ? tarvilo::FindByControl(*control) : nullptr;
        showFinding();
    } else if (event->type() == QEvent::Leave && !m_previews.controlOf(watched)) {
        // Leaving a control clears nothing, because the pointer usually goes on to the screen or
        // another control, whose next move sets both fields anew.
        m_pointer->setValue({});
        m_hovered = nullptr;
        showFinding();
    }
    return QStatusBar::eventFilter(watched, event);
}

// Several selected elements add their number, as in " (3 Elemente ausgewählt)"; without an active
// element the field is emptied.
void EditorStatusBar::showActive()
{
    const tarvilo::TSkinElement* active = m_selection.active();
    QString text;
    if (active) {
        const std::string rect = tarvilo::RectText(tarvilo::CurrentRect(m_previews, *active));
        text = QStringLiteral("%1: %2").arg(QString::fromLatin1(active->Section),
                                            QString::fromStdString(rect));
        if (m_selection.size() > 1)
            text += QStringLiteral(" (%1 Elemente ausgewählt)").arg(m_selection.size());
    }
    m_active->setValue(text);
    // The finding depends on the active element whenever nothing is hovered.
    showFinding();
}

void EditorStatusBar::showFinding()
{
    const tarvilo::TSkinElement* element = m_hovered ? m_hovered : m_selection.active();
    QString text;
    if (element) {
        // Each finding is a sentence of its own.
        text = m_warnings.finding(tarvilo::ElementIndex(*element));
        // The field shows one line, so the line breaks between findings become spaces. The section
        // name is put in front only if there is a finding, which keeps the field empty otherwise.
        text.replace(u'\n', u' ');
        if (!text.isEmpty())
            text = QString::fromLatin1(element->Section) + QStringLiteral(": ") + text;
    }
    m_finding->setValue(text);
}
