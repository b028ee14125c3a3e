// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/LayoutCheck.h"

#include "TempDir.h"

#include <gtest/gtest.h>

using namespace tarvilo;

namespace tarvilo {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// LayoutFinding.
void PrintTo(const LayoutFinding& finding, std::ostream* out)
{
    *out << finding.line << ": " << finding.text;
}
} // namespace tarvilo

TEST(LayoutCheck, AFileReadInPiecesGivesTheFindingsOfItsWholeText)
{
    // Comment lines for several pieces, so that lines are counted across pieces.
    std::string text;
    for (int i = 0; i < 60000; ++i)
        text += "; a comment line of some length, to fill a few pieces\r\n";
    text += "[route]\r\nx=48px\r\ny=35\r\ncx=0\r\n[route]\r\n";
    TempDir temp;
    const auto file = temp.write("big.ini", text);

    const auto findings = CheckLayoutFile(file);
    EXPECT_EQ(findings, CheckLayoutText(text));
    ASSERT_GE(findings.size(), 4u);
    const std::vector<LayoutFinding> first(findings.begin(), findings.begin() + 4);
    const std::vector<LayoutFinding> expected{
        {60001, "Schlüssel cy fehlt in [route] und gilt als 0."},
        {60001, "[route] hat 0 × 35 Pixel und ist nicht zu sehen."},
        {60002, "Wert \"48px\" von [route] x ist keine ganze Zahl und gilt als 0."},
        {60005,
         "Abschnitt [route] steht ein weiteres Mal da und wird nicht gelesen; es gilt der in "
         "Zeile 60001."}};
    EXPECT_EQ(first, expected);
}

TEST(LayoutCheck, AFileThatCannotBeReadIsOneFinding)
{
    TempDir temp;
    const std::vector<LayoutFinding> unreadable{
        {0, "Datei fehlt oder kann nicht gelesen werden; alle Elemente bekämen 0 × 0 an 0, 0."}};
    EXPECT_EQ(CheckLayoutFile(temp.file("missing.ini")), unreadable);
    EXPECT_EQ(CheckLayoutFile(temp.path().string()), unreadable);
    EXPECT_NE(CheckLayoutText(""), unreadable);
}
