// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/CentredMessageBox.h"

#include "widgets/WindowPlacement.h"

#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>

CentredMessageBox::CentredMessageBox(Icon icon, const QString& caption, const QString& text,
                                     QWidget* parent)
    : QMessageBox(icon, caption, text, NoButton, parent)
{}

void CentredMessageBox::showEvent(QShowEvent* event)
{
    keepLinesWhole();
    // The box takes its final size here, and QDialog then centres it over its parent.
    QMessageBox::showEvent(event);
    if (event->spontaneous() || !PlacesOwnWindows())
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen()->availableGeometry().center());
    move(frame.topLeft());
}

void CentredMessageBox::keepLinesWhole()
{
    // Qt wraps the text at about 500 pixels; it keeps the label no narrower than its minimum
    // width, though, and lays the box out around that whenever it sizes it anew.
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return;
    const int widestLine =
        label->fontMetrics().boundingRect(QRect(), Qt::TextExpandTabs, label->text()).width();
    const bool wrapping = label->wordWrap();
    label->setWordWrap(false);
    const int margins = label->sizeHint().width() - widestLine; // indent and contents margins
    label->setWordWrap(wrapping);
    // Until QDialog places the box over its parent, it may still stand on another screen.
    const QScreen* target = parentWidget() ? parentWidget()->window()->screen() : screen();
    const int halfScreen = target->availableGeometry().width() / 2;
    label->setMinimumWidth(margins + std::min(widestLine, halfScreen));
}
