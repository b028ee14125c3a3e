// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/MouseAndKeysDialog.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// Shows Markdown from a resource built into the program in a text view above a single closing
// button. The constructor reads the text once, so later showings reuse it.
QString helpText()
{
    QFile file(QStringLiteral(":/help/maus-und-tasten.md"));
    // If this fails, readAll() returns no bytes and the view stays empty.
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

} // namespace

MouseAndKeysDialog::MouseAndKeysDialog(QWidget* parent)
    : QDialog(parent), m_text(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("MouseAndKeysDialog"));
    setWindowTitle(QStringLiteral("Maus und Tasten"));
    setAccessibleName(windowTitle());
    m_text->setObjectName(QStringLiteral("helpText"));
    m_text->setAccessibleName(QStringLiteral("Hilfetext"));
    m_text->setMarkdown(helpText());

    auto* buttons = new QDialogButtonBox(this);
    // RejectRole makes a click emit rejected(), which leads to reject(), the same path Escape
    // takes.
    QPushButton* close =
        buttons->addButton(QStringLiteral("&Schließen"), QDialogButtonBox::RejectRole);
    close->setAccessibleName(QStringLiteral("Schließen"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
    resize(640, 560);
}
