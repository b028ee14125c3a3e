// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/StatusField.h"

#include <QResizeEvent>

namespace {

// The label's size around its text: frame and margin.
QSize padding(const QLabel& label)
{
    const QMargins margins = label.contentsMargins();
    return {margins.left() + margins.right() + 2 * label.margin(),
            margins.top() + margins.bottom() + 2 * label.margin()};
}

} // namespace

StatusField::StatusField(const QString& caption, QWidget* parent)
    : QLabel(parent), m_caption(caption)
{
    setAccessibleName(caption);
    setTextFormat(Qt::PlainText);
}

void StatusField::setValue(const QString& value)
{
    if (value == m_value)
        return;
    m_value = value;
    setAccessibleName(value.isEmpty() ? m_caption : m_caption + QStringLiteral(": ") + value);
    showFitting();
    updateGeometry();
}

QSize StatusField::sizeHint() const
{
    // One line high also while empty, so that the bar keeps its height as texts come and go.
    return QSize(fontMetrics().horizontalAdvance(m_value), fontMetrics().height()) + padding(*this);
}

QSize StatusField::minimumSizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("…")), fontMetrics().height()) +
           padding(*this);
}

void StatusField::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    showFitting();
}

void StatusField::showFitting()
{
    const QString shown =
        fontMetrics().elidedText(m_value, Qt::ElideRight, contentsRect().width() - 2 * margin());
    setText(shown);
    setToolTip(shown == m_value ? QString() : m_value);
}
