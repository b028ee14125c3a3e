// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileDialog>
#include <QString>
#include <optional>

class QLineEdit;

// The open or save dialog for layout files: Qt's own file dialog, the same on every desktop, with
// the filters "INI-Dateien", "Textdateien" and "alle Dateien" (or those of other files) shown by
// their labels, any typed
// name taken as typed (no extension added, need not exist), and, when saving, a question before
// an existing file is replaced. Between two uses in one run it keeps the file and the filter last
// chosen in it.
class LayoutFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    // A dialog that opens (AcceptOpen) or saves (AcceptSave), whose first use starts in the
    // working folder with an empty name and the first filter.
    LayoutFileDialog(AcceptMode mode, QWidget* parent);

    // The same for other files, with the filters given ("Label (*.pattern)").
    LayoutFileDialog(AcceptMode mode, const QStringList& filters, QWidget* parent);

    // Shows the dialog modally with the remembered file (in its folder, or an empty name in the
    // remembered folder) and filter; returns the full name of the chosen file, remembering it and
    // the filter, or nothing when the user cancels or closes the dialog, which changes nothing.
    std::optional<QString> execute();

    // Makes the file the one the next use starts with, as if it had been chosen in the dialog;
    // a relative name counts from the working folder.
    void remember(const QString& fileName);

    void done(int result) override;

private:
    // Gives the columns of the details the width their entries need, widening the dialog so
    // that all show.
    void fitColumns();
    void restoreRemembered();
    QLineEdit* nameField() const;

    QStringList m_filters;
    QString m_folder;
    QString m_fileName;
    QString m_filter;
};
