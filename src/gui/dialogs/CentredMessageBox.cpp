#include "gui/dialogs/CentredMessageBox.h"

#include <QScreen>
#include <QShowEvent>

CentredMessageBox::CentredMessageBox(Icon icon, const QString& caption, const QString& text,
                                     QWidget* parent)
    : QMessageBox(icon, caption, text, NoButton, parent)
{}

void CentredMessageBox::showEvent(QShowEvent* event)
{
    // The box takes its final size here, and QDialog then centres it over its parent.
    QMessageBox::showEvent(event);
    if (event->spontaneous())
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen()->availableGeometry().center());
    move(frame.topLeft());
}
