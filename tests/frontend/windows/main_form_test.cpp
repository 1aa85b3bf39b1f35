/*
 * Tests the main window with every outside service faked: example projects are copied into a
 * scratch directory, recording fakes keep the messages shown, the questions asked and the stored
 * settings, and scripted file dialogs give the user's answers. Each test builds a fresh window
 * through start, which runs FormShow with the command-line parameters as the program would. The
 * cases cover startup from stored settings and the command line, staged projects split into stage
 * files, the save question before any command that drops the project, old file layouts, the
 * recent-file list, dropped files and entries committed when a menu opens.
 */
#include "windows/main_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPixmap>
#include <QStatusBar>
#include <QToolButton>
#include <filesystem>
#include <functional>

#include "platform/dynamic_library.h"
#include "platform/message_service.h"
#include "platform/settings_service.h"
#include "project/run_lock.h"
#include "support/test_support.h"
#include "tables/widgets/table_form.h"
#include "windows/project_file_dialogs.h"

namespace velmor::windows {
namespace {

namespace fs = std::filesystem;
using platform::MessageService;
using test::readFile;
using test::ScratchDir;
using test::writeFile;
using Answer = MessageService::Answer;

// Compared exactly with the recorded questions, so a changed wording breaks the tests that ask it.
const QString kSaveQuestion = "Do you want to save any changes?";

// A main window with every service faked: messages, settings, file dialogs and the library loader.
class MainFormTest : public ::testing::Test {
  protected:
    // The program directory is static, so it is pointed at the scratch directory before any window
    // exists and reset to an empty string afterwards; otherwise one test's value would carry into
    // the next.
    MainFormTest() { TMainForm::SetProgramDirectory(QString::fromStdString(dir.path().string())); }
    ~MainFormTest() override { TMainForm::SetProgramDirectory(QString()); }

    // A project file in the scratch directory, with the content of an example.
    std::string project(const std::string& name, const std::string& example = "cantilever-sand-si.vm4d") {
        // The example's text is copied unchanged, and the full path is returned so tests can pass
        // it to dialogs or the command line.
        writeFile(dir.file(name), readFile(std::string(VELMOR_SOURCE_DIR) + "/examples/" + example));
        return dir.file(name);
    }
    TMainForm& start(const QStringList& parameters = {}) {
        // Assigning a new window destroys the one from an earlier start, so a test can restart
        // within one case loop.
        form = std::make_unique<TMainForm>();
        form->FormShow(parameters);
        return *form;
    }

    // The fakes are fixture members, so they outlive every window started in the test.
    ScratchDir dir;
    platform::RecordingMessages messages;
    platform::MemorySettings settings;
    ScriptedProjectDialogs dialogs;
    std::unique_ptr<TMainForm> form;
};

TEST_F(MainFormTest, StartsWithANewProjectAndTheStoredSettings) {
    // Two recent entries are stored, so RecentCount must read them both back; the editor path
    // comes from the same store.
    settings.values = {{"Word Processor", "kate"}, {"File1", "/a/one.vm4d"}, {"File2", "/a/two.vm4d"}};
    TMainForm& f = start();
    EXPECT_EQ(f.windowTitle(), "VELMOR 2013.4.14 - NewWall.vm4d");
    EXPECT_EQ(f.EditorPath(), "kate");
    EXPECT_EQ(f.RecentCount(), 2);
    EXPECT_FALSE(f.SpeedButton(TMainForm::kDeflectionButton)->isEnabled());
    EXPECT_TRUE(messages.shown.empty());

    // With reading made to fail, the editor path falls back to "xdg-open" and the recent list
    // stays empty, with no message shown.
    settings.failing = true;  // unreadable settings are silent and leave the defaults
    TMainForm& g = start();
    EXPECT_EQ(g.EditorPath(), "xdg-open");
    EXPECT_EQ(g.RecentCount(), 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainFormTest, CommandLineProjectOpensAbsoluteWithItsResultsAndNoMessage) {
    project("wall.vm4d");
    // A small results file placed beside the project, so a successful open loads it and enables
    // the deflection button.
    const std::string plot = " 0\r\n 2 0\r\n 1 2 2\r\n 0 0 0 0 0\r\n 12 1 2 3 4\r\n";
    const struct {
        QString parameter;
        std::string caption;
        bool leftAside = false;  // the results wait aside, a cut file in their place, as a run that died left them
        bool held = false;       // by another run of the project, still in progress: they are its own
    } cases[] = {{"wall", "Wall.vm4d"},
                 {"missing", "NewWall.vm4d"},
                 {"wall.vm4d", "Wall.vm4d"},
                 {"wall", "Wall.vm4d", true},
                 {"wall", "Wall.vm4d", true, true}};
    // "missing" names no file, so the new project stays; "wall" and "wall.vm4d" both open
    // wall.vm4d, shown capitalised as "Wall.vm4d".
    for (const auto& c : cases) {
        // A left-aside case puts the good results under the .previous name and a one-line cut file
        // in their place.
        writeFile(dir.file(c.leftAside ? "wall.vm4p.previous" : "wall.vm4p"), plot);
        if (c.leftAside) writeFile(dir.file("wall.vm4p"), " 0\n");
        // When held, another run owns the project's lock, so the results aside must stay where
        // they are and no plot is loaded.
        project::TRunLock otherRun;
        if (c.held) otherRun.Take(dir.file("wall.vm4d"), dir.path().string());
        TMainForm& f = start({c.parameter});
        EXPECT_EQ(f.windowTitle().toStdString(), "VELMOR 2013.4.14 - " + c.caption);
        EXPECT_EQ(fs::exists(dir.file("wall.vm4p.previous")), c.held);
        if (c.caption == "Wall.vm4d") {
            EXPECT_EQ(f.Project().FileName(), dir.file("wall.vm4d"));
            EXPECT_EQ(f.PlotLoaded(), !c.held);
            EXPECT_EQ(f.SpeedButton(TMainForm::kDeflectionButton)->isEnabled(), !c.held);
        }
        // Opening from the command line adds nothing to the recent list.
        EXPECT_EQ(f.RecentCount(), 0);
        EXPECT_TRUE(messages.shown.empty());
        // Removes any file left aside, so the next case starts from the same files.
        fs::remove(dir.file("wall.vm4p.previous"));
    }
}

TEST_F(MainFormTest, StagedCommandLineProjectIsSplitIntoItsStageFiles) {
    project("staged.vm4d", "three-stages.vm4d");
    TMainForm& f = start({"staged"});
    // Three stages give st1 to st3 beside the project, and the stage 4 button stays disabled.
    EXPECT_EQ(f.Project().StageCount(), 3);
    for (const char* stage : {"staged.st1", "staged.st2", "staged.st3"}) EXPECT_TRUE(fs::exists(dir.file(stage)));
    EXPECT_TRUE(f.SpeedButton(TMainForm::kStage3Button)->isEnabled());
    EXPECT_FALSE(f.SpeedButton(TMainForm::kStage4Button)->isEnabled());

    // A stage switch must keep the modified flag and update the status bar label.
    f.SetModified(true);
    f.SpeedButton(TMainForm::kStage3Button)->click();
    EXPECT_EQ(f.Project().CurrentStage(), 3);
    EXPECT_TRUE(f.GetModified());
    EXPECT_EQ(f.statusBar()->findChild<QLabel*>()->text(), "Construction Stage Number: 3");
}

TEST_F(MainFormTest, SaveAsOfAStagedProjectKeepsTheChangesOfTheCurrentStage) {
    project("staged.vm4d", "three-stages.vm4d");
    TMainForm& f = start({"staged"});
    // The title is changed only in memory; Save As must write it as the first line and copy the
    // stage files under the new name.
    f.Project().Data().Title = "Changed before Save As";
    dialogs.saveAnswers = {QString::fromStdString(dir.file("copy.vm4d"))};
    ASSERT_TRUE(f.FileSaveAsClick());
    EXPECT_EQ(test::splitLines(readFile(dir.file("copy.vm4d"))).front(), "Changed before Save As");
    EXPECT_TRUE(fs::exists(dir.file("copy.st3")));
}

TEST_F(MainFormTest, EveryAnswerOfTheSaveQuestionForEveryCommandThatDropsTheProject) {
    const std::string wall = project("wall.vm4d");
    const std::string other = project("other.vm4d");
    const struct {
        const char* name;
        bool named;  // the project has a file name (else it is still "NewWall.vm4d")
        Answer answer;
        bool saveAsChosen;  // Save As is answered (only asked for an unnamed project)
        bool goesOn;
    } cases[] = {
        {"no", true, Answer::No, false, true},
        {"cancel", true, Answer::Cancel, false, false},
        {"yes", true, Answer::Yes, false, true},
        {"yes, unnamed, save as cancelled", false, Answer::Yes, false, false},
        {"yes, unnamed, saved as", false, Answer::Yes, true, true},
    };
    // Each command, and whether it went on (the previous project was dropped).
    const struct {
        const char* name;
        std::function<bool(TMainForm&)> run;
    } commands[] = {
        {"new",
         [](TMainForm& f) {
             f.FileNewClick();
             return f.Project().FileName() == TMainForm::kNewFileName && !f.GetModified();
         }},
        {"open",
         [&](TMainForm& f) {
             dialogs.openAnswers = {{QString::fromStdString(other), 1}};
             f.FileOpenClick();
             dialogs.openAnswers.clear();
             return f.Project().FileName() == other;
         }},
        {"drop",
         [&](TMainForm& f) {
             f.DropFiles({QString::fromStdString(other)});
             return f.Project().FileName() == other;
         }},
        {"exit", [](TMainForm& f) { return f.close(); }},
    };
    // Four commands times five answers; "goesOn" means the previous project was dropped or the
    // window closed.
    for (const auto& command : commands) {
        for (const auto& c : cases) {
            // Cleared each round so the existence check reflects only this case's Save As.
            fs::remove(dir.file("saved.vm4d"));
            TMainForm& f = start(c.named ? QStringList{QString::fromStdString(wall)} : QStringList{});
            f.SetModified(true);
            messages.answers = {c.answer};
            // With no scripted Save As answer the dialog is cancelled, so an unnamed project
            // answered Yes is not saved and the command stops.
            if (c.saveAsChosen) dialogs.saveAnswers = {QString::fromStdString(dir.file("saved.vm4d"))};
            EXPECT_EQ(command.run(f), c.goesOn) << command.name << ": " << c.name;
            // The question is expected in every case because the project is marked modified first.
            EXPECT_EQ(messages.asked.back(), kSaveQuestion) << command.name << ": " << c.name;
            EXPECT_EQ(fs::exists(dir.file("saved.vm4d")), c.saveAsChosen) << command.name << ": " << c.name;
        }
    }
}

TEST_F(MainFormTest, FailedSaveCancelsTheCloseAndKeepsTheName) {
    TMainForm& f = start();
    f.SetModified(true);
    messages.answers = {Answer::Yes};
    // The directory does not exist, so the write fails after the Yes answer.
    dialogs.saveAnswers = {QString::fromStdString(dir.file("no-such-dir/wall.vm4d"))};
    // A failed save refuses the close and leaves the name and the modified flag as they were.
    EXPECT_FALSE(f.close());
    EXPECT_EQ(f.Project().FileName(), TMainForm::kNewFileName);
    EXPECT_TRUE(f.GetModified());
    ASSERT_EQ(messages.shown.size(), 1u);  // the writer's message
}

TEST_F(MainFormTest, OldFilesShowWithoutExtensionAndSaveAsTheNewLayout) {
    const std::string old = project("old.vmd");
    TMainForm& f = start();
    // The file has the current layout under the old extension, and the title shows it without one.
    dialogs.openAnswers = {{QString::fromStdString(old), 1}};  // the current layout under the old extension
    f.FileOpenClick();
    EXPECT_EQ(f.windowTitle(), "VELMOR 2013.4.14 - Old");
    EXPECT_EQ(messages.shown.back(), "Data file: Old, has been read by VELMOR 2013");
    EXPECT_EQ(QDir::currentPath().toStdString(), dir.path().string());
    EXPECT_EQ(f.RecentFiles().Entry(0), old);

    // Saving a project opened from an old extension goes through Save As, proposing the same name
    // with .vm4d in its directory.
    dialogs.saveAnswers = {QString::fromStdString(dir.file("old.vm4d"))};
    EXPECT_TRUE(f.FileSaveClick());
    EXPECT_EQ(dialogs.saveTitles.back(), "Save Old.vm4d As");
    EXPECT_EQ(dialogs.proposedNames.back().toStdString(), dir.file("old.vm4d"));
    EXPECT_EQ(f.windowTitle(), "VELMOR 2013.4.14 - Old.vm4d");
    EXPECT_EQ(f.RecentFiles().Entry(0), dir.file("old.vm4d"));

    // A file that cannot be read keeps the project that was open.
    messages.shown.clear();
    // A missing file shows one "File not found" message and keeps the open project.
    dialogs.openAnswers = {{QString::fromStdString(dir.file("gone.vm4d")), 1}};
    f.findChild<QAction*>("FileOpen")->trigger();
    EXPECT_EQ(f.Project().FileName(), dir.file("old.vm4d"));
    EXPECT_EQ(messages.shown, std::vector<QString>{"File not found"});
}

TEST_F(MainFormTest, RecentListMovesNamesToTheHeadAndStoresOnlyChanges) {
    TMainForm& f = start();
    // Eleven names into a list of ten: "1" falls off, so the last entry is "2".
    for (int i = 1; i <= 11; ++i) f.UpdatePrevFile(dir.file(std::to_string(i)));
    EXPECT_EQ(f.RecentCount(), 10);
    EXPECT_EQ(f.RecentFiles().Entry(9), dir.file("2"));  // the eleventh file dropped the oldest
    const int writes = settings.writes;
    // A name already at the head writes no settings.
    f.UpdatePrevFile(dir.file("11"));
    EXPECT_EQ(settings.writes, writes);  // already at the head: nothing stored
    // Before this the list is 11, 10, 9, 8, 7, 6, ...; taking "7" to the head gives 7, 11, 10, 9,
    // 8, 6, and File1 is stored as 7.
    f.UpdatePrevFile(dir.file("7"));     // the fifth entry moves to the head
    const char* const expected[] = {"7", "11", "10", "9", "8", "6"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f.RecentFiles().Entry(i), dir.file(expected[i]));
    EXPECT_EQ(settings.values["File1"].toStdString(), dir.file("7"));

    f.FileMenuClick();
    const QList<QAction*> items = f.FileMenu()->actions();
    // The recent entries start at item 5, so the tenth one is item 14, visible because the list is
    // full.
    EXPECT_EQ(items[5]->text(), "1 7");  // in the current directory: by name only
    EXPECT_TRUE(items[14]->isVisible());
}

TEST_F(MainFormTest, DroppingFilesOpensOnlyTheFirst) {
    const std::string a = project("a.vm4d"), b = project("b.vm4d"), c = project("c.vm4d");
    TMainForm& f = start();
    // Only the first dropped file opens, and only it enters the recent list.
    f.DropFiles({QString::fromStdString(a), QString::fromStdString(b), QString::fromStdString(c)});
    EXPECT_EQ(f.Project().FileName(), a);
    EXPECT_EQ(f.RecentCount(), 1);
}

TEST_F(MainFormTest, HelpPicturesOfTheTablesAreInTheProgram) {
    TMainForm& f = start();
    for (const auto* table : {&f.Project().Data().Tables().DistLoad(), &f.Project().Data().Tables().SoilStrength()}) {
        // A null pixmap means the picture path named by the table could not be loaded.
        EXPECT_FALSE(QPixmap(QString::fromStdString(table->HelpPicture())).isNull()) << table->HelpPicture();
    }
}

TEST_F(MainFormTest, ChartTableEditsAskBeforeTheyAreLost) {
    TMainForm& f = start();
    // A chart table's own changed flag counts as a project change, so closing asks; Cancel keeps
    // the window open.
    f.Project().Data().Tables().PYCurves2().SetChanged(true);
    EXPECT_TRUE(f.GetModified());
    messages.answers = {Answer::Cancel};
    EXPECT_FALSE(f.close());
    EXPECT_EQ(messages.asked, std::vector<QString>{kSaveQuestion});
    // Clearing the project's modified flag must also clear the table's flag.
    f.SetModified(false);
    EXPECT_FALSE(f.Project().Data().Tables().PYCurves2().GetChanged());
}

TEST_F(MainFormTest, EntryBeingTypedInATableEditorIsCommittedWhenAMenuOpens) {
    TMainForm& f = start();
    components::TGridTable& table = f.Project().Data().Tables().PileSect();
    f.show();
    table.Show();
    ASSERT_EQ(f.MdiArea()->subWindowList().size(), 1);  // the editor is a child window of the main window
    QMdiSubWindow* child = f.MdiArea()->subWindowList().first();
    f.MdiArea()->setActiveSubWindow(child);
    auto* editor = dynamic_cast<components::TTableForm*>(child->widget());
    ASSERT_NE(editor, nullptr);
    // Cleared so the later check shows that the commit alone marked the project modified.
    f.SetModified(false);
    // moveCurrent takes row then column, while Cell below takes column then row, as (0, 1) and (1,
    // 0) here show.
    editor->grid()->moveCurrent(0, 1);
    // The text goes into the open cell editor if there is one, otherwise onto the item, so the
    // test works either way.
    if (editor->grid()->cellEditor() != nullptr)
        editor->grid()->cellEditor()->setText("6*20");
    else
        editor->grid()->currentItem()->setText("6*20");
    // Opening the File menu must evaluate the pending entry "6*20" and store 120.
    f.FileMenuClick();
    EXPECT_EQ(table.Cell(1, 0).GetText(), "120");
    EXPECT_TRUE(f.GetModified());
}

}  // namespace
}  // namespace velmor::windows
