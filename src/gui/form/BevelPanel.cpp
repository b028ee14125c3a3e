// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/form/BevelPanel.h"

#include <QPainter>
#include <QVBoxLayout>
#include <qdrawutil.h>

// Draws a two-ring frame and lets a box layout keep the content inside it, so the child follows
// each resize without code here.
BevelPanel::BevelPanel(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(BevelWidth, BevelWidth, BevelWidth, BevelWidth);
    layout->setSpacing(0);
}

void BevelPanel::setContent(QWidget* content)
{
    layout()->addWidget(content);
}

void BevelPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    // Drawn after the fill, which would cover it; the second ring sits one pixel further in.
    qDrawShadePanel(&painter, rect(), palette(), false, 1);
    qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), palette(), true, 1);
}
