// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/form/CaptionLabel.h"

#include <QEvent>

// Refits the label whenever its text or font changes; plain text format keeps markup in a caption
// literal.
CaptionLabel::CaptionLabel(const QString& caption, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setCaption(caption);
}

void CaptionLabel::setCaption(const QString& caption)
{
    setText(caption);
    adjustSize();
}

void CaptionLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // The base class handles the event first, so the size is taken afterwards.
    if (event->type() == QEvent::FontChange)
        adjustSize();
}
