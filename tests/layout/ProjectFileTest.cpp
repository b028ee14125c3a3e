// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/ProjectFile.h"

#include "TempDir.h"
#include "layout/LayoutFile.h"
#include "layout/ProjectNames.h"

#include <filesystem>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace tarvilo;

namespace {

// A project with every item set, its files in the folder and below it, and one elsewhere.
Project fullProject(const std::string& folder)
{
    // The round-trip tests compare whole projects, so a new item should get a value here that
    // differs from its default; otherwise its loss would go unnoticed. The schematic picture lies
    // outside the folder and is the one name that is stored in full.
    return {.layoutFile = folder + "/layout.ini",
            .picturesFolder = folder + "/bilder",
            .mapPicture = folder + "/bilder/karte.png",
            .schematicPicture = "/opt/skins/schema.png",
            .comparedFile = folder + "/alt/vorher.ini",
            .transparentColour = ProjectTransparency::BottomLeft,
            .opacity = 75,
            .outlines = true,
            .deviceDiagonal = 3.7,
            .table = true,
            .statusBar = true,
            .findings = false,
            .defaults = true,
            .zoom = 3,
            .rulers = true,
            .guidesShown = false,
            .guides = {{.upright = true, .position = 120}, {.upright = false, .position = -5}}};
}

std::string projectWith(const std::string& lines)
{
    return "[tarvilo-project]\nversion=1\n" + lines;
}

} // namespace

TEST(ProjectFile, EveryItemComesBackAndNamesBelowTheFolderAreRelative)
{
    TempDir dir;
    const std::string folder = dir.path().string();
    const std::string file = folder + "/skin.tarvilo";
    const Project project = fullProject(folder);
    WriteProjectFile(file, project);
    const std::string text = slurp(file);
    // The line ends on both sides make the search match a whole line, so a full path that merely
    // ends in "layout.ini" would not pass.
    EXPECT_NE(text.find("\nlayout=layout.ini\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nmap-picture=bilder/karte.png\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nschematic-picture=/opt/skins/schema.png\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nversion=1\n"), std::string::npos) << text;
    const ProjectRead read = ReadProjectFile(file);
    ASSERT_TRUE(read.project) << read.cause;
    EXPECT_EQ(*read.project, project);

    // The defaults come back as well, with no name at all.
    WriteProjectFile(file, Project{});
    // Saves over the project written above, so an item that the new text leaves out must not
    // survive from the old one.
    EXPECT_EQ(ReadProjectFile(file).project, Project{});
}

TEST(ProjectFile, RelativeNamesFollowTheMovedFolder)
{
    TempDir dir;
    const std::string before = dir.file("vorher");
    std::filesystem::create_directory(before);
    WriteProjectFile(before + "/skin.tarvilo", fullProject(before));
    const std::string after = dir.file("nachher");
    std::filesystem::rename(before, after);

    const ProjectRead read = ReadProjectFile(after + "/skin.tarvilo");
    ASSERT_TRUE(read.project) << read.cause;
    // The names below the folder now start with the new one, although the file was not written
    // again. The schematic picture keeps its full name, as it never depended on the folder.
    EXPECT_EQ(*read.project, fullProject(after));
}

TEST(ProjectFile, AProjectNamedRelativelyStoresNamesRelatively)
{
    TempDir dir;
    const auto working = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    WriteProjectFile("skin.tarvilo", {.layoutFile = "sub/layout.ini"});
    const ProjectRead read = ReadProjectFile("skin.tarvilo");
    // The working directory belongs to the whole process, so it is set back before the checks: a
    // failed ASSERT returns at once and would leave the later tests in the temporary folder. The
    // project has to be read before this line, because its own name is relative too.
    std::filesystem::current_path(working);
    EXPECT_NE(slurp(dir.file("skin.tarvilo")).find("\nlayout=sub/layout.ini\n"), std::string::npos);
    ASSERT_TRUE(read.project) << read.cause;
    // The name comes back in full, resolved against the folder that was current during the
    // reading, so it stays valid after the change of directory.
    EXPECT_EQ(read.project->layoutFile, dir.file("sub/layout.ini"));
}

TEST(ProjectNames, AnyNameComesBackByteForByte)
{
    // Bytes that are not valid UTF-8 are escaped one by one, which keeps the project file a UTF-8
    // text whatever a file is called. Blanks are escaped only at the ends, where reading an INI
    // value would strip them; those inside stay. "%" itself becomes "%25", or a name that really
    // contains "%25" would come back changed.
    const std::pair<std::string, std::string> cases[] = {
        {"Karte ä.png", "Karte ä.png"},
        {"\xFF\xFEkarte.png", "%FF%FEkarte.png"},
        {"50%.png", "50%25.png"},
        {" vorn und hinten\t", "%20vorn und hinten%09"},
        {"Zeile\nzwei\r", "Zeile%0Azwei%0D"},
        {"\xC3", "%C3"},                      // a sequence cut off
        {"\xC0\xAF", "%C0%AF"},               // overlong "/"
        {"\xED\xA0\x80", "%ED%A0%80"},        // a surrogate
        {"\xF4\x90\x80\x80", "%F4%90%80%80"}, // beyond U+10FFFF
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {std::string("a\0b", 3), "a%00b"},
    };
    for (const auto& [name, escaped] : cases) {
        EXPECT_EQ(EscapeProjectName(name), escaped);
        EXPECT_EQ(UnescapeProjectName(escaped), name) << escaped;
    }
    // A "%" without two hex digits gives no name at all instead of being taken literally. "%%" is
    // not a way to write a percent sign.
    for (const char* broken : {"%", "a%4", "%G0", "%%"})
        EXPECT_EQ(UnescapeProjectName(broken), std::nullopt) << broken;
}

TEST(ProjectNames, RelativeOnlyBelowTheFolderWithoutClimbing)
{
    const std::string project = "/skins/blau/skin.tarvilo";
    // "/skins/blaugrau" begins with the same characters as "/skins/blau" but is another folder, so
    // comparing the start of the string is not enough. A name with ".." stays as it is, even
    // though it begins with the folder. For the folder itself nothing would be left to store.
    const std::pair<const char*, const char*> cases[] = {
        {"/skins/blau/layout.ini", "layout.ini"},
        {"/skins/blau/bilder/a.png", "bilder/a.png"},
        {"/skins/blau/../rot/layout.ini", "/skins/blau/../rot/layout.ini"},
        {"/skins/blaugrau/layout.ini", "/skins/blaugrau/layout.ini"},
        {"/skins/layout.ini", "/skins/layout.ini"},
        {"/skins/blau/", "/skins/blau/"},
    };
    for (const auto& [name, stored] : cases) {
        EXPECT_EQ(StoredProjectName(name, project), stored) << name;
        // Resolving must undo storing: a relative name gets the project's folder in front, a full
        // one comes back unchanged.
        EXPECT_EQ(ResolvedProjectName(stored, project), name) << name;
    }
}

TEST(ProjectFile, HandWrittenTextsAreReadLeniently)
{
    // zoom=4 stands in another section and "# zoom=3" sets nothing. "ZOOM = 2" ends at a lone CR
    // and wins over the zoom=3 after it, as the first key counts. The unknown key is passed over.
    // opacity=150 and table=JA mean nothing and leave the defaults, and an empty layout is no
    // name.
    const std::string text = "\xEF\xBB\xBF; von Hand\r\n[andere]\r\nzoom=4\r\n"
                             "[ Tarvilo-Project ]\r\n Version = 1 \r\n# zoom=3\r\nZOOM = 2\r"
                             "zoom=3\rneu=was auch immer\nopacity=150\ndevice=3,5\n"
                             "table=JA\nstatus-bar=Yes\ntransparent-colour=Magenta\nlayout=\n";
    const ProjectRead read = ParseProjectText(text, "/p/skin.tarvilo");
    ASSERT_TRUE(read.project) << read.cause;
    Project expected;
    expected.zoom = 2;
    expected.deviceDiagonal = 3.5;
    expected.statusBar = true;
    expected.transparentColour = ProjectTransparency::Magenta;
    EXPECT_EQ(*read.project, expected);

    // Values that mean nothing keep the defaults.
    const ProjectRead odd = ParseProjectText(
        projectWith(
            "zoom=0\nopacity=-1\ndevice=3,6\nfindings=vielleicht\ntransparent-colour=rot\n"),
        "/p/skin.tarvilo");
    ASSERT_TRUE(odd.project) << odd.cause;
    // One value that means nothing does not spoil the project; its item keeps the default.
    // device=3,6 has the same form as the 3,5 read above, so it is the number that is not
    // accepted.
    EXPECT_EQ(*odd.project, Project{});
}

TEST(ProjectFile, GuidesAreWordsOfAxisAndPosition)
{
    const Project written{
        .guides = {{.upright = true, .position = 17}, {.upright = false, .position = 300}}};
    const std::string text = ProjectText(written, "/p/skin.tarvilo");
    EXPECT_NE(text.find("\nguides=x17 y300\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nrulers=no\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nshow-guides=yes\n"), std::string::npos) << text;
    // Without guides there is no line for them, as in projects of earlier versions.
    EXPECT_EQ(ProjectText(Project{}, "/p/skin.tarvilo").find("\nguides="), std::string::npos);

    // Words that are no guide are passed over, the rest kept in order.
    const ProjectRead read =
        ParseProjectText(projectWith("guides=X5 y  q7 x y9z x2147483648 Y-3 x\tx8\nrulers=YES\n"),
                         "/p/skin.tarvilo");
    ASSERT_TRUE(read.project) << read.cause;
    // Of the ten words three are guides. "y" and "x" lack a number, "q7" has no known axis, "y9z"
    // has something after the number, and 2147483648 is one more than a 32-bit signed integer
    // holds. Upper case and negative positions are fine, and a tab separates words as a blank
    // does.
    const std::vector<ProjectGuide> expected{{.upright = true, .position = 5},
                                             {.upright = false, .position = -3},
                                             {.upright = true, .position = 8}};
    EXPECT_EQ(read.project->guides, expected);
    EXPECT_TRUE(read.project->rulers);
    EXPECT_TRUE(read.project->guidesShown);

    // A hundred guides at most.
    std::string many = "guides=";
    // The words run from x0 to x149. The first hundred are kept and the rest dropped without an
    // error, so the last guide is at 99.
    for (int i = 0; i < 150; ++i)
        many += "x" + std::to_string(i) + " ";
    const ProjectRead crowded = ParseProjectText(projectWith(many + "\n"), "/p/skin.tarvilo");
    ASSERT_TRUE(crowded.project) << crowded.cause;
    // Must hold before back() is called, which needs a guide to be there.
    ASSERT_EQ(crowded.project->guides.size(), 100U);
    EXPECT_EQ(crowded.project->guides.back().position, 99);
}

struct BadText
{
    const char* name;
    // A std::string, because two of the texts contain NUL bytes and are built with their length.
    std::string text;
    std::string cause;
};

class BadProjectTexts : public testing::TestWithParam<BadText>
{};

TEST_P(BadProjectTexts, AreRefusedWithTheCause)
{
    // The second argument is the project's own name, against which relative names are resolved.
    // The text is passed in directly, so no such file has to exist.
    const ProjectRead read = ParseProjectText(GetParam().text, "/p/skin.tarvilo");
    EXPECT_FALSE(read.project);
    EXPECT_EQ(read.cause, GetParam().cause);
}

INSTANTIATE_TEST_SUITE_P(
    ProjectFile, BadProjectTexts,
    testing::Values(
        BadText{"Empty", "", "die Datei ist leer"},
        BadText{"Nul", projectWith(std::string("zoom=2\0\n", 8)), "keine UTF-8-Textdatei"},
        BadText{"Latin1", projectWith("layout=K\xE4rte.ini\n"), "keine UTF-8-Textdatei"},
        BadText{"Utf16", std::string("\xFF\xFE[\0t\0", 6), "keine UTF-8-Textdatei"},
        BadText{"Blank", " \n\n", "kein Tarvilo-Projekt"},
        BadText{"LayoutFile", "[route]\nx=10\n", "kein Tarvilo-Projekt"},
        BadText{"VersionElsewhere", "[andere]\nversion=1\n", "kein Tarvilo-Projekt"},
        BadText{"VersionNotANumber", "[tarvilo-project]\nversion=eins\n", "kein Tarvilo-Projekt"},
        BadText{"VersionZero", "[tarvilo-project]\nversion=0\n", "kein Tarvilo-Projekt"},
        BadText{"Newer", "[tarvilo-project]\nversion=2\nlayout=a.ini\n",
                "mit einer neueren Tarvilo-Version gespeichert (Format 2, dieses Tarvilo liest "
                "bis Format 1)"},
        BadText{"BrokenEscape", projectWith("\npictures=bilder%2\n"),
                "Zeile 4: „%“ ohne zwei Hex-Ziffern im Dateinamen"},
        BadText{"LongName", projectWith("compare=/" + std::string(4096, 'a') + "\n"),
                "Zeile 3: Dateiname länger als 4096 Bytes"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ProjectFile, FilesThatAreNoProjectAreRefusedWithTheCause)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("ordner.tarvilo"));
    std::filesystem::create_directory(dir.file("layout.ini"));
    const std::string large =
        dir.write("gross.tarvilo", projectWith("; " + std::string(MaxProjectFileSize, 'x') + "\n"));
    // Fills the comment so that the text has exactly the largest size: the length of the same text
    // with an empty comment is taken off. Together with the larger file above, this shows that the
    // limit itself is still accepted.
    const std::string largest = projectWith(
        "; " + std::string(MaxProjectFileSize - projectWith("; \n").size(), 'x') + "\n");
    ASSERT_EQ(largest.size(), MaxProjectFileSize);
    // A relative layout name has to be resolved before it can be recognised as the project itself,
    // and "./umweg.tarvilo" names the same file by another path. These are checks of the file
    // system, so they need real files and folders.
    const std::pair<std::string, std::string> cases[] = {
        {dir.file("fehlt.tarvilo"), "Datei nicht gefunden"},
        {dir.file("ordner.tarvilo"), "ist ein Ordner"},
        {large, "größer als 1 MiB"},
        {dir.write("selbst.tarvilo", projectWith("layout=selbst.tarvilo\n")),
         "nennt sich selbst als Layout-Datei"},
        {dir.write("umweg.tarvilo", projectWith("layout=./umweg.tarvilo\n")),
         "nennt sich selbst als Layout-Datei"},
        {dir.write("ordnerlayout.tarvilo", projectWith("layout=layout.ini\n")),
         "nennt einen Ordner als Layout-Datei"},
    };
    for (const auto& [file, cause] : cases) {
        const ProjectRead read = ReadProjectFile(file);
        EXPECT_FALSE(read.project) << file;
        EXPECT_EQ(read.cause, cause) << file;
    }
    EXPECT_TRUE(ReadProjectFile(dir.write("genau.tarvilo", largest)).project);
}

#ifndef _WIN32
TEST(ProjectFile, FifosAndDevicesAreRefusedWithoutBlocking)
{
    TempDir dir;
    const std::string fifo = dir.file("fifo.tarvilo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for reading normally waits for a writer, and /dev/zero never ends. The kind
    // of file must therefore be found out without a blocking open and before reading to the end; a
    // mistake there shows as a test that hangs.
    for (const std::string& file : {fifo, std::string("/dev/zero")}) {
        const ProjectRead read = ReadProjectFile(file);
        EXPECT_FALSE(read.project) << file;
        EXPECT_EQ(read.cause, "keine gewöhnliche Datei") << file;
    }
}
#endif

TEST(ProjectFile, SavingNeverDestroysAFileOfTheProject)
{
    TempDir dir;
    const std::string layout = dir.write("layout.ini", "[route]\nx=1\n");
    // The second spelling names the same file through "/./", so comparing the two names as strings
    // would miss it and the layout would be replaced by the project.
    for (const std::string& target : {layout, dir.path().string() + "/./layout.ini"}) {
        EXPECT_THROW(WriteProjectFile(target, {.layoutFile = layout}), LayoutWriteError);
        EXPECT_EQ(slurp(layout), "[route]\nx=1\n");
    }
    const std::string compared = dir.write("alt.ini", "alt");
    // Written out instead of EXPECT_THROW, because the message and the cause are compared too.
    // ADD_FAILURE throws nothing of its own by default, so reaching it is reported as a failure
    // and not caught below.
    try {
        WriteProjectFile(compared, {.comparedFile = compared});
        ADD_FAILURE() << "the compared file was overwritten";
    } catch (const LayoutWriteError& error) {
        EXPECT_EQ(std::string(error.what()), "nach " + compared + " kann nicht geschrieben werden");
        EXPECT_EQ(error.cause(), "die Datei gehört zum Projekt und würde überschrieben");
    }
    EXPECT_EQ(slurp(compared), "alt");
}

TEST(ProjectFile, AFailedSaveLeavesTheOldProject)
{
    TempDir dir;
    const std::string file = dir.file("skin.tarvilo");
    WriteProjectFile(file, {.zoom = 2});
    const std::string before = slurp(file);
    // This folder is a target that no file can replace, and it is the second of the two entries
    // counted at the end.
    std::filesystem::create_directory(dir.file("ordner"));
    EXPECT_THROW(WriteProjectFile(dir.file("ordner"), {}), LayoutWriteError);
    // Here the folder of the target is missing. It is not created for the save, or the count below
    // would be 3.
    EXPECT_THROW(WriteProjectFile(dir.file("fehlt/skin.tarvilo"), {}), LayoutWriteError);
    EXPECT_EQ(slurp(file), before);
    // Only the project is in the folder: the safe writer leaves nothing beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              2);
}
