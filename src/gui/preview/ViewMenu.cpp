// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/preview/ViewMenu.h"

#include "gui/preview/PreviewZoom.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QWheelEvent>

namespace {

// The menu owns the action, so the returned pointer is valid as long as the menu keeps it.
QAction* command(QMenu* menu, const QString& text, const char* name, const QKeySequence& keys = {})
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1StringView(name));
    action->setShortcut(keys);
    return action;
}

QAction* toggle(QMenu* menu, const QString& text, const char* name, bool checked)
{
    QAction* action = command(menu, text, name);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

} // namespace

ViewMenu::ViewMenu(PreviewZoom& zoom, QWidget* parent)
    : QMenu(QStringLiteral("&Ansicht"), parent), m_zoom(zoom)
{
    setObjectName(QStringLiteral("viewMenu"));
    setAccessibleName(QStringLiteral("Ansicht"));
    createZoomActions();
    addSeparator();
    createOverlayActions();
    // Needs the actions made above, since it indexes zoomFactors. The connection reports only
    // later changes, so the present factor is shown by hand.
    showFactor(m_zoom.factor());
    connect(&m_zoom, &PreviewZoom::factorChanged, this, &ViewMenu::showFactor);
}

void ViewMenu::createZoomActions()
{
    // An action group is exclusive by default: checking one factor unchecks the one before.
    m_factors = new QActionGroup(this);
    for (int factor = PreviewZoom::MinFactor; factor <= PreviewZoom::MaxFactor; ++factor) {
        // Factor 2 gives the name zoom200 and the text "Zoom &200 %".
        const QByteArray name = "zoom" + QByteArray::number(factor * 100);
        QAction* action =
            toggle(this, QStringLiteral("Zoom &%1 %").arg(factor * 100), name.constData(), false);
        m_factors->addAction(action);
        zoomFactors << action;
        // Bound to triggered, which setChecked() does not emit, so showFactor() can move the check
        // mark without setting the factor again.
        connect(action, &QAction::triggered, this, [this, factor] { m_zoom.setFactor(factor); });
    }
    addSeparator();
    zoomIn = command(this, QStringLiteral("Ver&größern"), "zoomIn", QKeySequence::ZoomIn);
    // Where + needs Shift, as on English keyboards, the key itself reads =.
    zoomIn->setShortcuts(
        {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    zoomOut = command(this, QStringLiteral("Ver&kleinern"), "zoomOut", QKeySequence::ZoomOut);
    originalSize =
        command(this, QStringLiteral("&Originalgröße"), "originalSize", Qt::CTRL | Qt::Key_0);
    // showFactor() disables each step at its end of the range, so one more or one less stays a
    // valid factor.
    connect(zoomIn, &QAction::triggered, this, [this] { m_zoom.setFactor(m_zoom.factor() + 1); });
    connect(zoomOut, &QAction::triggered, this, [this] { m_zoom.setFactor(m_zoom.factor() - 1); });
    connect(originalSize, &QAction::triggered, this,
            [this] { m_zoom.setFactor(PreviewZoom::MinFactor); });
}

// The toggles get their first state here, before outside code can connect to them, so that code
// has to read the initial state itself.
void ViewMenu::createOverlayActions()
{
    showWarnings = toggle(this, QStringLiteral("&Hinweise anzeigen"), "showWarnings", true);
    showDefaults = toggle(this, QStringLiteral("&Vorgaben einblenden"), "showDefaults", false);
    addSeparator();
    showRulers = toggle(this, QStringLiteral("L&ineale"), "showRulers", false);
    showRulers->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    addGuide = command(this, QStringLiteral("Hilfslinie hin&zufügen …"), "addGuide");
    removeGuides = command(this, QStringLiteral("Hilfslinien &entfernen"), "removeGuides");
    showGuides = toggle(this, QStringLiteral("Hilfslinien a&nzeigen"), "showGuides", true);
    showGuides->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Semicolon));
    addSeparator();
    showStatusBar = toggle(this, QStringLiteral("Status&leiste"), "showStatusBar", false);
}

// The factor must be one of those in the menu: they start at 1, so factor 3 is at index 2, and
// both steps stay enabled for it.
void ViewMenu::showFactor(int factor)
{
    zoomFactors[factor - 1]->setChecked(true);
    zoomIn->setEnabled(factor < PreviewZoom::MaxFactor);
    zoomOut->setEnabled(factor > PreviewZoom::MinFactor);
}

// The menu filters the events itself, and all widgets given here share one m_wheelTurn.
void ViewMenu::zoomByWheelOver(QWidget* widget)
{
    widget->installEventFilter(this);
}

bool ViewMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel)
        return QMenu::eventFilter(watched, event);
    const auto& wheel = static_cast<const QWheelEvent&>(*event);
    // Without Ctrl the wheel goes on to the widget and scrolls as usual.
    if (!(wheel.modifiers() & Qt::ControlModifier))
        return false;
    constexpr int Notch = QWheelEvent::DefaultDeltasPerStep;
    m_wheelTurn += wheel.angleDelta().y();
    // With a notch of 120, three turns of 50 add up to 150: one step, and 30 stays for later.
    // Division rounds toward zero, so -150 gives one step back and keeps -30.
    const int steps = m_wheelTurn / Notch;
    m_wheelTurn -= steps * Notch;
    if (steps != 0)
        m_zoom.setFactorAround(m_zoom.factor() + steps, wheel.globalPosition().toPoint());
    // Taken even when no step is complete yet, so that the widget does not scroll during a zoom.
    return true;
}
