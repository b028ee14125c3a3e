// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editing/StepNames.h"

// Builds the German texts that name undo steps by putting a section name, a count or a file name
// into a fixed pattern. The functions share no state and do not call one another, so one wording
// can change without touching the rest.
QString ApplyValuesStep(std::string_view section)
{
    return QStringLiteral("Werte für „%1“ setzen").arg(QString::fromLatin1(section));
}

QString ResetElementStep(std::string_view section)
{
    return QStringLiteral("„%1“ zurücksetzen").arg(QString::fromLatin1(section));
}

QString ResetAllStep()
{
    return QStringLiteral("Alles zurücksetzen");
}

QString ArrangeStep(tarvilo::ArrangeGroup group, std::size_t count)
{
    using enum tarvilo::ArrangeGroup;
    // Whatever is neither Align nor Distribute gets "angleichen", so a further group needs its own
    // branch here.
    const QString verb = group == Align        ? QStringLiteral("ausrichten")
                         : group == Distribute ? QStringLiteral("verteilen")
                                               : QStringLiteral("angleichen");
    // The first arg() fills %1, the second the remaining %2: 4 and Distribute give "4 Elemente
    // verteilen".
    return QStringLiteral("%1 Elemente %2").arg(count).arg(verb);
}

QString LoadLayoutStep()
{
    return QStringLiteral("Layout laden");
}

QString MoveStep(std::string_view section)
{
    return QStringLiteral("„%1“ verschieben").arg(QString::fromLatin1(section));
}

QString ResizeStep(std::string_view section)
{
    return QStringLiteral("Größe von „%1“ ändern").arg(QString::fromLatin1(section));
}

QString GroupMoveStep(std::size_t count)
{
    return QStringLiteral("%1 Elemente verschieben").arg(count);
}

QString AdoptPictureSizeStep(std::size_t count)
{
    if (count == 1)
        return QStringLiteral("Größe vom Bild übernehmen");
    return QStringLiteral("Größe vom Bild übernehmen (%1 Elemente)").arg(count);
}

QString PasteRowsStep(std::size_t count)
{
    // Only 1 takes the singular; 0 would read "0 Elemente einfügen".
    return count == 1 ? QStringLiteral("1 Element einfügen")
                      : QStringLiteral("%1 Elemente einfügen").arg(count);
}

QString TakeOverStep(const QString& fileName)
{
    return QStringLiteral("Aus „%1“ übernehmen").arg(fileName);
}
