// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/RectRows.h"

#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

// Checks the tab-separated text of layout rows in both directions: RectRowsText writes it, and
// ParseRectRows turns pasted text back into rows or into an error with a line number and a German
// message. One test compares written text literally and then feeds it through the parser again.
// The parameterized suite sends each PasteCase through the parser alone and compares the whole
// result, so a case pins either all rows in their order or the exact line and wording of the
// error. The numbers of a row stand in the order width, height, X, Y.
RectRow row(std::string_view section, TElementRect rect)
{
    return {FindBySection(section), rect};
}

// One pasted text and what the parser must make of it. A bad line gives the error alone, without
// the good rows before it.
struct PasteCase
{
    // Becomes part of the test's name through the lambda at the end of the suite, so it must be
    // unique and consist of letters, digits and underscores.
    const char* name;
    std::string text;
    // Two variants are equal only when they hold the same alternative, so an error can never pass
    // for rows or the other way round.
    std::variant<std::vector<RectRow>, RectRowsError> expected;
};

} // namespace

TEST(RectRows, TextHasAHeaderAndOneTabSeparatedLinePerRow)
{
    // The second row holds both ends of the accepted range. It is symmetric: -2147483648 would fit
    // into 32 bits, but the parser refuses it.
    const std::vector<RectRow> rows{row("zoomin", {48, 35, 192, 34}),
                                    row("auto", {-1, 0, 2147483647, -2147483647})};
    EXPECT_EQ(RectRowsText(rows), "Element\tBreite\tHöhe\tX\tY\n"
                                  "zoomin\t48\t35\t192\t34\n"
                                  "auto\t-1\t0\t2147483647\t-2147483647\n");
    // std::get throws when the parser returned an error, so a failed round trip fails the test
    // here.
    EXPECT_EQ(std::get<std::vector<RectRow>>(ParseRectRows(RectRowsText(rows))), rows);
}

class RectRowsPaste : public testing::TestWithParam<PasteCase>
{};

TEST_P(RectRowsPaste, TakesAWholeTableOrNamesTheFirstBadLine)
{
    EXPECT_EQ(ParseRectRows(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectRowsPaste,
    testing::Values(
        PasteCase{"HeaderAndTabs", "Element\tBreite\tHöhe\tX\tY\nroute\t1\t2\t3\t4\n",
                  std::vector{row("route", {1, 2, 3, 4})}},
        PasteCase{"WithoutHeader", "pan\t5\t6\t7\t8", std::vector{row("pan", {5, 6, 7, 8})}},
        PasteCase{"SemicolonsBlanksAndWindowsLineEnds",
                  "Element;Breite;Höhe;X;Y\r\n zoomin ; 48;35 ;+192; -34\r\n\r\nmenu;1;2;3;4\r\n",
                  std::vector{row("zoomin", {48, 35, 192, -34}), row("menu", {1, 2, 3, 4})}},
        PasteCase{"AnyOrder", "infobar\t1\t1\t1\t1\nauto\t2\t2\t2\t2\nroute\t3\t3\t3\t3\n",
                  std::vector{row("infobar", {1, 1, 1, 1}), row("auto", {2, 2, 2, 2}),
                              row("route", {3, 3, 3, 3})}},
        PasteCase{"ExtremeValues", "to\t2147483647\t-2147483647\t0\t0\n",
                  std::vector{row("to", {2147483647, -2147483647, 0, 0})}},
        PasteCase{"UnknownElement", "route\t1\t2\t3\t4\nrouter\t1\t2\t3\t4\n",
                  RectRowsError{2, "„router“ ist kein Element"}},
        PasteCase{"NamesInEitherCaseAsInLayoutFiles", "ZoomIn\t1\t2\t3\t4\nROUTE;5;6;7;8",
                  std::vector{row("zoomin", {1, 2, 3, 4}), row("route", {5, 6, 7, 8})}},
        PasteCase{"SameElementInAnotherCase", "route\t1\t2\t3\t4\nRoute\t1\t2\t3\t4\n",
                  RectRowsError{2, "„route“ steht ein weiteres Mal da"}},
        PasteCase{"SeparatorAfterTheLastField", "route;1;2;3;4;\npan\t5\t6\t7\t8\t\n",
                  std::vector{row("route", {1, 2, 3, 4}), row("pan", {5, 6, 7, 8})}},
        PasteCase{"HeaderDecidesTheColumns", "element;X;Y;Breite;höhe\nroute;1;2;3;4\n",
                  std::vector{row("route", {3, 4, 1, 2})}},
        PasteCase{"UnknownColumn", "Element\tX\tY\tBreite\tTiefe\nroute\t1\t2\t3\t4\n",
                  RectRowsError{1, "unbekannte Spalte „Tiefe“ (bekannt sind Element, Breite, "
                                   "Höhe, X und Y)"}},
        PasteCase{"RepeatedColumn", "Element;X;X;Breite;Höhe",
                  RectRowsError{1, "die Spalte „X“ steht zweimal da"}},
        PasteCase{"MissingColumn", "Element;X;Breite;Höhe\nroute;1;2;3",
                  RectRowsError{1, "die Spalte „Y“ fehlt"}},
        PasteCase{"QuotedCellsOfACsvExport",
                  "\"Element\";\"Breite\";\"Höhe\";\"X\";\"Y\"\n\"route\";\"1\";2;\"3\";4\n",
                  std::vector{row("route", {1, 2, 3, 4})}},
        PasteCase{"SeparatorWithinQuotes", "\"route;\";1;2;3;4",
                  RectRowsError{1, "„route;“ ist kein Element"}},
        PasteCase{"WholeNumbersAsSpreadsheetsWriteThem", "route\t48,0\t35.0\t-2,00\t0.00",
                  std::vector{row("route", {48, 35, -2, 0})}},
        PasteCase{"DecimalFraction", "route\t48,5\t2\t3\t4",
                  RectRowsError{1, "Breite „48,5“ ist keine ganze Zahl von -2147483647 bis "
                                   "2147483647"}},
        PasteCase{"ThousandsSeparator", "route\t1\t1.000\t3\t4",
                  RectRowsError{1, "Höhe „1.000“ ist keine ganze Zahl von -2147483647 bis "
                                   "2147483647"}},
        PasteCase{"LongValueQuotedShort", "route\t1\t2\t3\t" + std::string(5000, '7'),
                  RectRowsError{1, "Y „" + std::string(40, '7') +
                                       "…“ ist keine ganze Zahl von -2147483647 bis 2147483647"}},
        PasteCase{"LongNameCutBetweenCharacters", std::string(39, 'a') + "ääää\t1\t2\t3\t4",
                  RectRowsError{1, "„" + std::string(39, 'a') + "…“ ist kein Element"}},
        PasteCase{"MissingValue", "Element\tBreite\tHöhe\tX\tY\nroute\t1\t2\t3\n",
                  RectRowsError{2, "erwartet Element, Breite, Höhe, X und Y, gefunden 4 Felder"}},
        PasteCase{"SurplusValue", "route;1;2;3;4;5",
                  RectRowsError{1, "erwartet Element, Breite, Höhe, X und Y, gefunden 6 Felder"}},
        PasteCase{"EmptyValue", "route;1;;3;4",
                  RectRowsError{1, "Höhe „“ ist keine ganze Zahl von -2147483647 bis 2147483647"}},
        PasteCase{"NotAnInteger", "route\t1.5\t2\t3\t4",
                  RectRowsError{1, "Breite „1.5“ ist keine ganze Zahl von -2147483647 bis "
                                   "2147483647"}},
        PasteCase{"AboveTheRange", "\nroute\t1\t2\t3\t2147483648",
                  RectRowsError{2, "Y „2147483648“ ist keine ganze Zahl von -2147483647 bis "
                                   "2147483647"}},
        PasteCase{"BelowTheRange", "route\t1\t2\t-2147483648\t4",
                  RectRowsError{1, "X „-2147483648“ ist keine ganze Zahl von -2147483647 bis "
                                   "2147483647"}},
        PasteCase{"TwiceTheSameElement", "route\t1\t2\t3\t4\npan\t1\t2\t3\t4\nroute\t5\t6\t7\t8\n",
                  RectRowsError{3, "„route“ steht ein weiteres Mal da"}},
        PasteCase{"HeaderOnly", "Element\tBreite\tHöhe\tX\tY\n",
                  RectRowsError{1, "keine Zeile mit einem Element"}},
        PasteCase{"Empty", "", RectRowsError{1, "keine Zeile mit einem Element"}}),
    [](const testing::TestParamInfo<PasteCase>& param) { return param.param.name; });
