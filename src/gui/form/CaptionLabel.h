// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QString>

// A one-line label of plain text that always takes the size of its caption, keeping its
// top-left corner where it is.
class CaptionLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CaptionLabel(const QString& caption, QWidget* parent = nullptr);

    // Shows the text, taken literally, and resizes the label to it.
    void setCaption(const QString& caption);

protected:
    void changeEvent(QEvent* event) override;
};
