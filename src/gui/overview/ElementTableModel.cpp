// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/overview/ElementTableModel.h"

#include "gui/form/PreviewControls.h"
#include "gui/overview/LayoutComparison.h"
#include "gui/preview/LayoutWarnings.h"
#include "layout/DeviceSize.h"
#include "layout/RectRows.h"
#include "layout/SaturatedInt32.h"
#include "layout/Screens.h"

#include <QBrush>
#include <QColor>
#include <array>

namespace {

// Presents the element catalogue to Qt's views as a flat table without storing any cell: each read
// takes the rectangle from the controls, the compared file or the findings at that moment. The
// column layout varies with m_diagonal and m_comparing, so kindOf() turns a column number into its
// meaning, and data(), headerData() and marked() build on that. Edits leave through valueEdited
// and return as rectChanged, which repaints the row. Both state members may change only inside a
// model reset when the number of columns changes with them.
constexpr int ValueFields = 4;
constexpr int SizeFields = 2;   // width and height, which a device measures in millimetres
constexpr int FixedColumns = 7; // Element, Bildschirme, the four values, Hinweise

// The cells of an element that differs from the file compared with, in the colour of its ghosts.
const QColor DifferingColour(170, 240, 255);

// Relies on the value columns and this array having the same order: YColumn is 5, minus
// WidthColumn 2 gives index 3, Top. The index is not checked, so field must lie between
// WidthColumn and YColumn.
std::int32_t& fieldOf(tarvilo::TElementRect& rect, int field)
{
    const std::array<std::int32_t*, ValueFields> fields{&rect.Width, &rect.Height, &rect.Left,
                                                        &rect.Top};
    return *fields[static_cast<std::size_t>(field - ElementTableModel::WidthColumn)];
}

// Takes the rectangle by value because fieldOf() needs one it may change; callers can so pass a
// temporary.
std::int32_t valueOf(tarvilo::TElementRect rect, int column)
{
    return fieldOf(rect, column);
}

// RectFieldNames is indexed like the value columns and has to keep their order.
QString fieldName(int column)
{
    return QString::fromUtf8(
        tarvilo::RectFieldNames[static_cast<std::size_t>(column - ElementTableModel::WidthColumn)]);
}

// The screens in one short word, so that the column stays narrow; the tooltip says them whole.
QString screensWord(const tarvilo::TSkinElement& element)
{
    // Pairs have to be caught first, since after this MapControl alone decides between the two
    // words.
    if (element.isPaired())
        return QStringLiteral("beide");
    return element.MapControl ? QStringLiteral("Karte") : QStringLiteral("Schema");
}

} // namespace

ElementTableModel::ElementTableModel(const PreviewControls& previews,
                                     const LayoutWarnings& warnings,
                                     const LayoutComparison& comparison, QObject* parent)
    : QAbstractTableModel(parent), m_previews(previews), m_warnings(warnings),
      m_comparison(comparison), m_comparing(comparison.isActive())
{
    connect(
        &m_previews, &PreviewControls::rectChanged, this, [this](tarvilo::PreviewControl control) {
            // Not every control need belong to an element, hence the test. The whole row is
            // repainted because its millimetres and its difference colour follow from the changed
            // value too.
            if (const tarvilo::TSkinElement* changed = tarvilo::FindByControl(control))
                emit dataChanged(index(row(*changed), 0), index(row(*changed), columnCount() - 1));
        });
    const auto allChanged = [this] {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    };
    connect(&m_warnings, &LayoutWarnings::changed, this, allChanged);
    connect(&m_comparison, &LayoutComparison::changed, this, &ElementTableModel::comparisonChanged);
}

const tarvilo::TSkinElement& ElementTableModel::element(int row)
{
    return tarvilo::SkinElements[static_cast<std::size_t>(row)];
}

int ElementTableModel::row(const tarvilo::TSkinElement& element)
{
    return static_cast<int>(tarvilo::ElementIndex(element));
}

// With a diagonal the sizes follow Y directly: HeightColumn gives 3 - 2 + 5 + 1 = 7.
int ElementTableModel::millimetreColumn(int field) const
{
    return m_diagonal ? field - WidthColumn + YColumn + 1 : -1;
}

// The compared values come after the millimetres, if there are any: XColumn gives 4 - 2 + 5 + 1 =
// 8 without a diagonal and 10 with one.
int ElementTableModel::comparisonColumn(int field) const
{
    return m_comparing ? field - WidthColumn + YColumn + 1 + millimetreColumns() : -1;
}

// Always the last column, so it moves when the optional ones come or go; ask for it afresh after a
// reset.
int ElementTableModel::findingsColumn() const
{
    return columnCount() - 1;
}

int ElementTableModel::millimetreColumns() const
{
    return m_diagonal ? SizeFields : 0;
}

// The inverse of millimetreColumn() and comparisonColumn(). With a diagonal and a comparison there
// are 13 columns: 7 has extra 1, below 2, and is the height in millimetres; 9 has extra 3 and is
// compared field 3 - 2 + 2 = 3, the height in the other file; 12 is the findings column.
ElementTableModel::ColumnKind ElementTableModel::kindOf(int column) const
{
    if (column >= WidthColumn && column <= YColumn)
        return {Kind::Value, column};
    const int extra = column - YColumn - 1;
    if (column > YColumn && extra < millimetreColumns())
        return {Kind::Millimetres, extra + WidthColumn};
    if (column > YColumn && column < findingsColumn())
        return {Kind::Compared, extra - millimetreColumns() + WidthColumn};
    return {Kind::Own, -1};
}

void ElementTableModel::setDiagonal(std::optional<double> diagonal)
{
    // Gaining or losing the diagonal adds or removes two columns, which views learn of through the
    // reset. Going from one diagonal to another only changes the numbers in them.
    if (diagonal.has_value() != m_diagonal.has_value()) {
        beginResetModel();
        m_diagonal = diagonal;
        endResetModel();
        return;
    }
    m_diagonal = diagonal;
    // Without a diagonal before and after there are no such columns, and millimetreColumn() would
    // give -1.
    if (m_diagonal)
        emit dataChanged(index(0, millimetreColumn(WidthColumn)),
                         index(rowCount() - 1, millimetreColumn(HeightColumn)));
}

int ElementTableModel::rowCount(const QModelIndex& parent) const
{
    // A table has no children: a valid parent is a cell and gets 0, here and in columnCount().
    return parent.isValid() ? 0 : static_cast<int>(tarvilo::SkinElementCount);
}

int ElementTableModel::columnCount(const QModelIndex& parent) const
{
    // Counts by m_comparing, not by isActive(), so that the number stays as the views know it
    // until comparisonChanged() resets the model.
    return parent.isValid() ? 0
                            : FixedColumns + millimetreColumns() + (m_comparing ? ValueFields : 0);
}

QVariant ElementTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const tarvilo::TSkinElement& shown = element(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return display(shown, column);
    case Qt::EditRole:
        return sortKey(shown, column);
    case SortRole:
        return sortKey(shown, column);
    case Qt::ToolTipRole:
        // The findings are the one column cut short where the table is narrow.
        if (column == findingsColumn())
            return display(shown, column);
        if (column == ScreensColumn)
            return QString::fromStdString(tarvilo::ElementScreens(shown));
        // Colours and explains the same cells as the background below, both by marked().
        if (marked(shown, column))
            return QStringLiteral("anders als in „%1“").arg(m_comparison.shortName());
        return {};
    case Qt::BackgroundRole:
        return marked(shown, column) ? QBrush(DifferingColour) : QVariant();
    case Qt::TextAlignmentRole:
        // The columns between Bildschirme and Hinweise all hold numbers, whichever of the optional
        // ones are present.
        return column >= WidthColumn && column < findingsColumn()
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant();
    default:
        return {};
    }
}

// Text for the cell. Number columns format their sort key, while sortKey() falls back to this
// method for the columns of Kind::Own. Each of those must therefore be answered before kindOf() is
// asked; one left out would make the two call each other without end.
QVariant ElementTableModel::display(const tarvilo::TSkinElement& shown, int column) const
{
    if (column == ElementColumn)
        return QString::fromLatin1(shown.Section);
    if (column == ScreensColumn)
        return screensWord(shown);
    // As in the tooltips: only while the warnings are shown.
    if (column == findingsColumn())
        return m_warnings.isShown() ? m_warnings.finding(static_cast<std::size_t>(row(shown)))
                                    : QString();
    const ColumnKind kind = kindOf(column);
    if (kind.kind == Kind::Millimetres)
        return QString::fromStdString(tarvilo::OneDecimalText(sortKey(shown, column).toDouble()));
    return QString::number(sortKey(shown, column).toInt());
}

QVariant ElementTableModel::sortKey(const tarvilo::TSkinElement& shown, int column) const
{
    const ColumnKind kind = kindOf(column);
    switch (kind.kind) {
    case Kind::Value:
        return valueOf(tarvilo::CurrentRect(m_previews, shown), kind.field);
    case Kind::Millimetres:
        // Dereferencing the diagonal is allowed here because kindOf() gives Millimetres only while
        // it is set.
        return valueOf(tarvilo::CurrentRect(m_previews, shown), kind.field) *
               tarvilo::MillimetresPerPixel(*m_diagonal);
    case Kind::Compared:
        return valueOf(m_comparison.otherRect(shown), kind.field);
    case Kind::Own:
        break;
    }
    return display(shown, column);
}

// A cell is marked only if its element counts as differing and this very field differs. If just X
// was moved, the X cell and its counterpart from the other file are coloured, and the rest of the
// row is not.
bool ElementTableModel::marked(const tarvilo::TSkinElement& shown, int column) const
{
    const ColumnKind kind = kindOf(column);
    if (!m_comparing || (kind.kind != Kind::Value && kind.kind != Kind::Compared) ||
        !m_comparison.differs(shown))
        return false;
    return valueOf(tarvilo::CurrentRect(m_previews, shown), kind.field) !=
           valueOf(m_comparison.otherRect(shown), kind.field);
}

QVariant ElementTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and other roles keep Qt's defaults. The tooltip is handled together with the
    // title, since only it names the compared file.
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == ElementColumn)
        return QStringLiteral("Element");
    if (section == ScreensColumn)
        return QStringLiteral("Bildschirme");
    if (section == findingsColumn())
        return QStringLiteral("Hinweise");
    const ColumnKind kind = kindOf(section);
    const QString name = fieldName(kind.field);
    switch (kind.kind) {
    case Kind::Millimetres:
        return QStringLiteral("%1 (mm)").arg(name);
    case Kind::Compared:
        // Both texts are passed in one arg() call, so a place marker such as "%1" within the file
        // name is not replaced in turn.
        return role == Qt::ToolTipRole
                   ? QStringLiteral("%1 in „%2“").arg(name, m_comparison.shortName())
                   : QStringLiteral("%1 (Vergleich)").arg(name);
    default:
        return name;
    }
}

Qt::ItemFlags ElementTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() >= WidthColumn && index.column() <= YColumn)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool ElementTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    bool isNumber = false;
    // Read as 64 bits so that IsLayoutValue() sees the number as given, before the cast below
    // narrows it to 32.
    const qlonglong number = value.toLongLong(&isNumber);
    // An invalid index has column -1, is therefore not editable and ends here, before its row is
    // used.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || !isNumber ||
        !tarvilo::IsLayoutValue(number))
        return false;
    const tarvilo::TSkinElement& edited = element(index.row());
    tarvilo::TElementRect rect = tarvilo::CurrentRect(m_previews, edited);
    // Changes a copy of the current rectangle; the other three values go out with the signal as
    // they are.
    fieldOf(rect, index.column()) = static_cast<std::int32_t>(number);
    emit valueEdited(edited, rect);
    return true;
}

void ElementTableModel::comparisonChanged()
{
    // Still comparing, but with another file or other differing elements: the columns stay, while
    // values, colours and the file name in the header tooltips may be new.
    if (m_comparison.isActive() == m_comparing) {
        emit dataChanged(index(0, WidthColumn), index(rowCount() - 1, findingsColumn() - 1));
        emit headerDataChanged(Qt::Horizontal, YColumn + 1, findingsColumn() - 1);
        return;
    }
    beginResetModel();
    // Changed between begin and end, so that columnCount() gives the old number before the reset
    // and the new one after it.
    m_comparing = m_comparison.isActive();
    endResetModel();
}
