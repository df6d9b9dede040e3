/*
 * Tests a macro recorder that turns program actions into text lines of a macro file. Steps go in
 * through free functions that drive one shared recorder, and the tests read the file back with
 * ReadMacroLine and ParseMacroLine, checking codes, argument texts and sometimes the exact bytes.
 * The fixture points the start directory at a fresh temporary folder and sends posted messages and
 * refused file steps into a capturing sink. Because the recorder is shared, TearDown must stop any
 * open recording and detach the sink so no state passes to the next test. Beyond the line format,
 * the tests cover the idle, recording and paused states, the messages each change posts, how file
 * steps are named or refused, and when the file on disk is replaced.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "files/macro_line.h"
#include "files/macro_line_reader.h"
#include "files/macro_recorder.h"
#include "files/script_words.h"
#include "platform/paths.h"
#include "tests/support/temp_dir.h"

using namespace quorbel;
using quorbel::testing::ReadBytes;
using quorbel::testing::TempDir;
using quorbel::testing::WriteBytes;

namespace {

// One captured Post call; the defaulted equality lets a whole list of posts be compared with an
// expected list in one check.
struct PostedMessage {
  int32_t number;
  std::vector<MessageArg> args;
  bool operator==(const PostedMessage &) const = default;
};

// Keeps every post and every refusal in call order, so tests can compare whole sequences.
class CapturingSink : public MessageSink {
public:
  void Post(int32_t messageNumber, std::span<const MessageArg> args) override {
    // The span is only a view, so its elements are copied into the stored message.
    posted.push_back({messageNumber, {args.begin(), args.end()}});
  }
  void PostFileStepNotRecorded(FileStepNotRecorded why, std::string_view path) override {
    // The path view is copied into a string so the record does not depend on the caller's storage.
    refused.emplace_back(why, std::string(path));
  }
  std::vector<PostedMessage> posted;
  std::vector<std::pair<FileStepNotRecorded, std::string>> refused;
};

// Reads the whole file, splits it with ReadMacroLine until that returns nothing, and parses each
// line that is not a ';' comment. Comment lines are how the recorder writes steps it left out, so
// they are skipped here.
std::vector<MacroStep> ParseFile(const std::string &path) {
  std::istringstream in(ReadBytes(path));
  std::vector<MacroStep> steps;
  while (auto line = ReadMacroLine(in)) {
    // No line the recorder writes should come back flagged as cut.
    EXPECT_FALSE(line->stepCut);
    if (!line->text.starts_with(';'))
      steps.push_back(ParseMacroLine(line->text));
  }
  return steps;
}

// Slot 0 holds the action word, so argument texts start at 1; the first empty slot ends the list.
std::vector<std::string> ArgTexts(const MacroStep &step) {
  std::vector<std::string> texts;
  for (int i = 1; i <= kMacroArgCount && !step.strings[i].empty(); ++i)
    texts.push_back(step.strings[i]);
  return texts;
}

} // namespace

// The free functions and the program's one recorder, pointed at a fresh start directory.
class MacroRecorderTest : public ::testing::Test {
protected:
  // The start directory is set first so that relative macro names resolve inside the temporary
  // folder.
  void SetUp() override {
    SetStartDirectory(dir_.Path().string());
    TheMacroRecorder().SetMessageSink(&sink_);
  }
  void TearDown() override {
    // Stopping without a report posts nothing, and it ends any recording a test left open before
    // the sink goes away. The start directory is reset to "." so that it no longer points at the
    // deleted temporary folder.
    StopMacroRecording(false);
    TheMacroRecorder().SetMessageSink(nullptr);
    SetStartDirectory(".");
  }
  std::string MacroFile() const { return dir_.File("MyMacro.macro"); }

  TempDir dir_;
  CapturingSink sink_;
};

// Each code is recorded twice, once with a full set of arguments and once with none, so step i
// reads back as code i/2.
TEST_F(MacroRecorderTest, EveryActionCodeReadsBackAsTheStepRecorded) {
  ASSERT_TRUE(StartMacroRecording("MyMacro.macro").ok);
  std::vector<std::vector<std::string>> expected;
  for (int code = 0; code < kScriptWordCount; ++code) {
    const std::string_view word = ScriptArgWords[code % kScriptArgWordCount];
    // The minimum int is written as -2147483647 - 1 because the literal 2147483648 does not fit in
    // an int. The empty string and the empty {} slot are left out of the line, which is why the
    // expected texts have four entries rather than six.
    RecordMacroStep(code, word, code - 1, "", {}, "Grilles/\xC3\xA9t\xC3\xA9.sud", -2147483647 - 1);
    expected.push_back(
        {std::string(word), std::to_string(code - 1), "Grilles/\xC3\xA9t\xC3\xA9.sud", "-2147483648"});
    RecordMacroStep(code);
    expected.push_back({});
  }
  ASSERT_TRUE(StopMacroRecording(false).ok);

  const std::vector<MacroStep> steps = ParseFile(MacroFile());
  ASSERT_EQ(steps.size(), expected.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // For example, i = 5 is the bare step of code 2.
    const int code = static_cast<int>(i / 2);
    EXPECT_EQ(steps[i].Code(), code) << i;
    EXPECT_EQ(steps[i].strings[0], ScriptWords[code]);
    EXPECT_EQ(ArgTexts(steps[i]), expected[i]) << ScriptWords[code];
    // ints[a] is the argument text looked up as a script word, and -1 for an empty slot.
    for (int a = 1; a <= kMacroArgCount; ++a)
      EXPECT_EQ(steps[i].ints[a], steps[i].strings[a].empty() ? -1 : FindScriptArgWord(steps[i].strings[a]));
  }
  // Code 0 takes ScriptArgWords[0], which must parse back as kArgEasy.
  EXPECT_EQ(steps[0].ints[1], kArgEasy);
}

TEST_F(MacroRecorderTest, SixArgumentsOfBothKindsKeepTheirOrder) {
  StartMacroRecording("MyMacro.macro");
  RecordMacroStep(kMacroVariant, "a", 1, "b", {}, "", 3, "d", 4, "", {}, "f", {});
  // "MUSIC" comes back in ints[1] as kArgMusic.
  RecordMacroStep(kMacroVolume, "MUSIC", {}, "", 80);
  StopMacroRecording(false);
  const std::vector<MacroStep> steps = ParseFile(MacroFile());
  ASSERT_EQ(steps.size(), 2u);
  // Only six arguments are read back: "f" would be the eighth text.
  EXPECT_EQ(ArgTexts(steps[0]), (std::vector<std::string>{"a", "1", "b", "3", "d", "4"}));
  EXPECT_EQ(ArgTexts(steps[1]), (std::vector<std::string>{"MUSIC", "80"}));
  EXPECT_EQ(steps[1].ints[1], kArgMusic);
}

// Fields are joined by ';', followed by two tabs, ';' and a description, and for some words a tab
// and a further help text. Each line ends in CRLF. The UTF-8 ë (C3 AB) is written as the single
// Latin-1 byte EB.
TEST_F(MacroRecorderTest, WritesTheLineByteForByteInLatin1WithCrLf) {
  StartMacroRecording("MyMacro.macro");
  RecordMacroStep(kMacroMethod, "", 2097149);
  RecordMacroStep(kMacroClick, "", -1);
  RecordMacroStep(kMacroProp1);
  RecordMacroStep(kMacroLoad, "Grilles/No\xC3\xABl.sud");
  StopMacroRecording(false);
  EXPECT_EQ(ReadBytes(MacroFile()),
            "METHOD;2097149\t\t;Define Method parameters Type\t"
            "METHOD=1(LCB)+2(random)+4(prob)+8(var)+16(single)+0x20(group...)+0x1000(burma...)+"
            "0x80000(color)+0x100000(forcing)\r\n"
            "CLICK;-1\t\t;Click on Cell or Area\t"
            "AREA=Barre image 1-16;Color 17-32;Shuffle:0;Undo:-1,Comment:-2;NoSelect:-3;Cell:100-356\r\n"
            "PROP1\t\t;Propose one value\r\n"
            "LOAD;Grilles/No\xEBl.sud\t\t;Load Sudoku File *.sud\r\n");
}

// Steps recorded while paused are dropped, and stopping from the paused state still saves what was
// recorded before.
TEST_F(MacroRecorderTest, AFileRecordedWithPauseAndResumeHoldsOnlyTheRecordedSteps) {
  StartMacroRecording("MyMacro.macro");
  RecordMacroStep(kMacroSetCell, "", 105, "", 3);
  PauseMacroRecording();
  RecordMacroStep(kMacroSetCell, "", 106, "", 4);
  RecordMacroStep(kMacroUndo, "", 1);
  ResumeMacroRecording();
  RecordMacroStep(kMacroSolve);
  PauseMacroRecording();
  RecordMacroStep(kMacroPrint);
  StopMacroRecording(true);

  const std::vector<MacroStep> steps = ParseFile(MacroFile());
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].Code(), kMacroSetCell);
  EXPECT_EQ(ArgTexts(steps[0]), (std::vector<std::string>{"105", "3"}));
  EXPECT_EQ(steps[1].Code(), kMacroSolve);
}

// A step recorded while idle creates no file. After a start and a stop with nothing recorded in
// between, the file exists but is empty.
TEST_F(MacroRecorderTest, NothingIsWrittenWhileIdle) {
  RecordMacroStep(kMacroSolve);
  EXPECT_EQ(CurrentMacroState(), MacroState::Idle);
  EXPECT_TRUE(std::filesystem::is_empty(dir_.Path()));

  StartMacroRecording("MyMacro.macro");
  StopMacroRecording(false);
  RecordMacroStep(kMacroSolve);
  EXPECT_EQ(ReadBytes(MacroFile()), "");
}

// Start, pause, resume and saved post 83 to 86 in that order, and only the saved message also
// carries the open-file link.
TEST_F(MacroRecorderTest, EachStateChangePostsItsMessageWithItsLinks) {
  StartMacroRecording("MyMacro.macro");
  PauseMacroRecording();
  ResumeMacroRecording();
  StopMacroRecording(true);
  const std::vector<PostedMessage> expected{{83, {kMacroHelpLink}},
                                            {84, {kMacroHelpLink}},
                                            {85, {kMacroHelpLink}},
                                            {86, {kMacroHelpLink, kOpenFileLink}}};
  EXPECT_EQ(sink_.posted, expected);
  // Pins the link values that go out with the messages.
  EXPECT_EQ(kMacroHelpLink, 98505);
  EXPECT_EQ(kOpenFileLink, -2);
}

TEST_F(MacroRecorderTest, StoppingWithoutReportPostsNothing) {
  StartMacroRecording("MyMacro.macro");
  sink_.posted.clear();
  EXPECT_TRUE(StopMacroRecording(false).ok);
  EXPECT_TRUE(sink_.posted.empty());
  EXPECT_TRUE(std::filesystem::exists(MacroFile()));
}

// Pausing while idle enters Paused and posts 84. Resuming with no file returns to Idle but still
// posts 85, and stopping with a report then posts nothing because there was nothing to save.
TEST_F(MacroRecorderTest, PauseAndResumeSayWhatTheyDoInEveryStateAndWriteNothingWithoutAFile) {
  PauseMacroRecording();
  EXPECT_EQ(CurrentMacroState(), MacroState::Paused);
  RecordMacroStep(kMacroSolve);
  ResumeMacroRecording();
  EXPECT_EQ(CurrentMacroState(), MacroState::Idle); // no file to record into
  PauseMacroRecording();
  EXPECT_TRUE(StopMacroRecording(true).ok); // nothing saved, so nothing reported
  EXPECT_EQ(CurrentMacroState(), MacroState::Idle);
  const std::vector<PostedMessage> expected{
      {84, {kMacroHelpLink}}, {85, {kMacroHelpLink}}, {84, {kMacroHelpLink}}};
  EXPECT_EQ(sink_.posted, expected);
  EXPECT_TRUE(std::filesystem::is_empty(dir_.Path()));

  // A resume while recording keeps recording, and says so.
  StartMacroRecording("MyMacro.macro");
  ResumeMacroRecording();
  // The start posted 83 as the fourth message, and the resume makes the fifth.
  EXPECT_EQ(sink_.posted.size(), 5u);
  EXPECT_EQ(sink_.posted.back().number, 85);
  EXPECT_EQ(CurrentMacroState(), MacroState::Recording);
}

// A name without an extension gets ".macro" added. Starting again while paused saves the first
// file and posts its saved message before the new started message.
TEST_F(MacroRecorderTest, StartingAgainStopsAndReportsTheFirstRecording) {
  StartMacroRecording("First");
  RecordMacroStep(kMacroSolve);
  PauseMacroRecording();
  sink_.posted.clear();
  ASSERT_TRUE(StartMacroRecording("Second.macro").ok);
  RecordMacroStep(kMacroPrint);
  StopMacroRecording(false);

  ASSERT_EQ(sink_.posted.size(), 2u);
  EXPECT_EQ(sink_.posted[0].number, kMsgMacroSaved);
  EXPECT_EQ(sink_.posted[1].number, kMsgMacroStarted);
  EXPECT_EQ(ParseFile(dir_.File("First.macro"))[0].Code(), kMacroSolve);
  EXPECT_EQ(ParseFile(dir_.File("Second.macro"))[0].Code(), kMacroPrint);
}

// SAVE and SAVET name their file from the grid folder: a file saved there goes by its title, or
// the play would write it one folder deeper; one elsewhere by its absolute path.
TEST_F(MacroRecorderTest, ASavedFileIsNamedAsAPlayWritesItAgain) {
  // ScriptSaveName takes the file path, the grid folder, given relative to the start directory or
  // as an absolute path with a trailing slash, and the extension.
  const std::string start = StartDirectory();
  EXPECT_EQ(ScriptSaveName(start + "/MyGrid/game.sud", "MyGrid", ".sud"), "game");
  EXPECT_EQ(ScriptSaveName("MyGrid/game.sud", start + "/MyGrid/", ".sud"), "game");
  EXPECT_EQ(ScriptSaveName(start + "/Other/game.sud", "MyGrid", ".sud"), start + "/Other/game.sud");
  // One folder deeper, the relative path keeps its extension.
  EXPECT_EQ(ScriptSaveName(start + "/MyGrid/Deeper/game.sud", "MyGrid", ".sud"), "Deeper/game.sud");
  // A file without the expected extension yields no name at all.
  EXPECT_EQ(ScriptSaveName(start + "/MyGrid/noextension", "MyGrid", ".sud"), std::nullopt);
}

// What a play would not write or open again stays out of the recording, in words; the rest is
// recorded.
TEST_F(MacroRecorderTest, AFileStepNoLineCanReplayIsLeftOutAndSaid) {
  // A name given without an extension is saved as MyMacro.macro. Refusals come in call order: a
  // save outside the game folders, a name containing ';', a name with a character Latin-1 cannot
  // hold, and an open whose name contains ';'.
  ASSERT_TRUE(StartMacroRecording("MyMacro").ok);
  const std::string start = StartDirectory();
  RecordSaveStep(kMacroSave, "/nowhere/else/game.sud", "MyGrid");
  RecordSaveStep(kMacroSave, start + "/MyGrid/a;b.sud", "MyGrid");
  RecordSaveStep(kMacroSaveT, start + "/TextGrid/\xE6\x97\xA5.txt", "TextGrid");
  RecordSaveStep(kMacroSaveT, start + "/TextGrid/ok.txt", "TextGrid");
  RecordOpenStep(kMacroLoad, start + "/MyGrid/a;b.sud", std::nullopt);
  StopMacroRecording(false);

  using enum FileStepNotRecorded;
  EXPECT_EQ(sink_.refused, (std::vector<std::pair<FileStepNotRecorded, std::string>>{
                               {SaveOutsideGameFolders, "/nowhere/else/game.sud"},
                               {SaveNameNotWritable, start + "/MyGrid/a;b.sud"},
                               {SaveNameNotWritable, start + "/TextGrid/\xE6\x97\xA5.txt"},
                               {OpenNameNotWritable, start + "/MyGrid/a;b.sud"}}));
  const std::vector<MacroStep> steps = ParseFile(MacroFile());
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].Code(), kMacroSaveT);
  EXPECT_EQ(steps[0].strings[1], "ok");
  const std::string bytes = ReadBytes(MacroFile());
  // The file has four comment lines plus the one SAVET line.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 5); // a comment for each step left out
}

// Only the title of the given name is kept; the folder is dropped and the extension is replaced by
// ".macro" in the start directory.
TEST_F(MacroRecorderTest, TheFileLiesInTheStartDirectoryUnderTheNamesTitle) {
  ASSERT_TRUE(StartMacroRecording("/somewhere/else/Demo.txt").ok);
  EXPECT_EQ(TheMacroRecorder().FilePath(), MakeAbsolutePath("Demo.macro"));
  StopMacroRecording(false);
  EXPECT_TRUE(std::filesystem::exists(dir_.File("Demo.macro")));
}

TEST_F(MacroRecorderTest, AnEmptyNameStartsNothing) {
  const MacroFileResult result = StartMacroRecording("");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(CurrentMacroState(), MacroState::Idle);
  EXPECT_TRUE(sink_.posted.empty());
}

// A start directory that does not exist makes the start fail. The failure message names the file,
// and no message is posted.
TEST_F(MacroRecorderTest, AFileThatCannotBeCreatedLeavesTheRecorderIdleAndSilent) {
  SetStartDirectory(dir_.File("missing/folder"));
  const MacroFileResult result = StartMacroRecording("MyMacro.macro");
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find("MyMacro.macro"), std::string::npos);
  EXPECT_EQ(CurrentMacroState(), MacroState::Idle);
  EXPECT_TRUE(sink_.posted.empty());
}

// The existing file keeps its old bytes while recording and is replaced only at stop.
TEST_F(MacroRecorderTest, TheOldFileStaysWholeUntilTheRecordingStops) {
  WriteBytes(MacroFile(), "EXIT\r\n");
  StartMacroRecording("MyMacro.macro");
  RecordMacroStep(kMacroSolve);
  EXPECT_EQ(ReadBytes(MacroFile()), "EXIT\r\n");
  StopMacroRecording(false);
  EXPECT_EQ(ReadBytes(MacroFile()), "SOLVE\t\t;Solve the full grid\r\n");
  // Only the macro file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()), {}), 1);
}

// With a folder holding the name, the start fails, and that folder stays the only entry.
TEST_F(MacroRecorderTest, AFileThatCannotBeSavedIsReportedAsAFailure) {
  std::filesystem::create_directory(MacroFile()); // the name is taken by a folder: refused at once
  sink_.posted.clear();
  const MacroFileResult result = StartMacroRecording("MyMacro.macro");
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find("MyMacro.macro"), std::string::npos);
  EXPECT_TRUE(sink_.posted.empty()); // no "saved" report
  EXPECT_EQ(CurrentMacroState(), MacroState::Idle);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()), {}), 1);
}

// Each LOAD name is one a replay would misread: it contains ';', a tab, a CRLF, a non-Latin-1
// character, or is too long at kMacroLineLimit. Each becomes a ';' comment line, while SOLVE stays
// a real step.
TEST_F(MacroRecorderTest, StepsThatCouldNotBeReplayedAsRecordedBecomeComments) {
  StartMacroRecording("MyMacro.macro");
  RecordMacroStep(kMacroLoad, "grids/a;b.sud");
  RecordMacroStep(kMacroLoad, "grids/a\tb.sud");
  RecordMacroStep(kMacroLoad, "grids/a\r\nEXIT");
  RecordMacroStep(kMacroLoad, "grids/\xE6\x97\xA5.sud");
  RecordMacroStep(kMacroLoad, std::string(kMacroLineLimit, 'x'));
  RecordMacroStep(kMacroSolve);
  StopMacroRecording(false);

  std::istringstream in(ReadBytes(MacroFile()));
  std::vector<std::string> lines;
  while (auto line = ReadMacroLine(in))
    lines.push_back(line->text);
  ASSERT_EQ(lines.size(), 6u);
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(lines[i].starts_with(";LOAD;grids/") || lines[i].starts_with(";LOAD;xxx")) << lines[i];
  // CR and LF become two spaces, so EXIT does not turn into a line of its own.
  EXPECT_EQ(lines[2].substr(0, 21), ";LOAD;grids/a  EXIT\t\t");
  // The three-byte UTF-8 character becomes a single '?'.
  EXPECT_EQ(lines[3].substr(0, 18), ";LOAD;grids/?.sud\t");
  EXPECT_EQ(ParseMacroLine(lines[5]).Code(), kMacroSolve);
}

// -1 and kScriptWordCount both lie outside the word table, so nothing is written.
TEST_F(MacroRecorderTest, CodesOutsideTheTableWriteNothing) {
  StartMacroRecording("MyMacro.macro");
  RecordMacroStep(-1);
  RecordMacroStep(kScriptWordCount);
  StopMacroRecording(false);
  EXPECT_EQ(ReadBytes(MacroFile()), "");
}

// A recorder of its own, as the application holds it.
TEST(MacroRecorderObject, AnOpenRecordingIsSavedWhenTheRecorderEnds) {
  TempDir dir;
  SetStartDirectory(dir.Path().string());
  {
    MacroRecorder recorder;
    ASSERT_TRUE(recorder.Start("Session").ok);
    const std::vector<std::string> args{"12"};
    // Record takes a code and the argument texts already formatted.
    recorder.Record(kMacroUndo, args);
    recorder.Pause();
  }
  EXPECT_EQ(ReadBytes(dir.File("Session.macro")), "UNDO;12\t\t;Undo the N last actions\r\n");
  SetStartDirectory(".");
}
