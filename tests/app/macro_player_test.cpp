// The macro player on a host that only notes what it is asked: FILES blocks and their passes,
// PART, variables and their arithmetic, comments, and hostile scripts that must end with a
// message.
#include "app/macro_player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/macro_services.h"
#include "app/message_line.h"

namespace quorbel {
namespace {

// The player's services and host in one: only its messages, stops and commands are noted.
struct FakeHost final : MacroMessages, MacroPlayback, MacroBoard, MacroHost {
  // Each entry joins the keyword, the current file and the first argument with single spaces, so
  // an empty part leaves a doubled or trailing blank, as in "SOLVE  1" or "LOAD a.sud ".
  std::vector<std::string> runs;     // "KEYWORD file arg1" per command run
  std::vector<std::string> messages; // as the panel shows them
  // At -1 the short-circuit in PollUserAbort never counts a poll, so playing is never stopped; at
  // 50 the first 50 polls pass and the 51st asks to stop.
  int pollsBeforeAbort = -1;         // the player asks to stop at this poll
  int polls = 0;
  // Returned by every RunCommand; setting kMacroStepAbandoned makes each command report failure.
  int result = kMacroStepDone;
  bool playing = false;
  bool ranOutsidePlay = false; // a command came while the program was not in its playing mode

  Language CurrentLanguage() const override { return Language::English; }
  void Show(const PanelText &text, bool) override { messages.push_back(text.Joined()); }
  void Clear() override {}
  void SetMuted(bool) override {}

  bool PollUserAbort() override { return pollsBeforeAbort >= 0 && ++polls > pollsBeforeAbort; }
  bool AbortRequested() override { return false; }
  bool WaitForKey() override { return true; }
  bool WaitMs(int) override { return true; }
  bool GamePaused() const override { return false; }
  void SetPlaying(bool on) override { playing = on; }
  void StopRecording() override {}

  void Redraw() override {}
  void CheckEndOfGame() override {}
  bool FocusMessagePanel() override { return false; }
  bool ClearSelection() override { return false; }
  bool SelectCell(int, int, int) override { return false; }
  std::vector<MacroCellRef> SelectedCells() override { return {}; }
  bool ClickGridTab(int, bool) override { return true; }
  void ResetInputState(int) override {}
  void NoteValueTyped() override {}
  bool RefuseOutOfTurn() override { return false; }
  void ColourValueChains(int) override {}
  bool ShufflePictures() override { return false; }
  bool LoadPictureSet(const std::string &) override { return false; }
  void RebuildValueCursors() override {}
  void ReloadBackground() override {}
  void RotateBackground() override {}
  bool RunKaleidoscope() override { return false; }
  bool Print() override { return false; }

  void SaveMacroSettings() override {}
  void RestoreMacroSettings() override {}
  // Records the call and whether playing mode was on, then answers with the one shared result.
  int RunCommand(const MacroCall &call) override {
    runs.push_back(call.Step().strings[0] + " " + call.CurrentFile() + " " + call.Text(1));
    ranOutsidePlay |= !playing;
    return result;
  }
};

struct Played {
  FakeHost host;
  // The same fake serves as messages, playback, board and host.
  MacroPlayer player{host, host, host, host};
  MacroOutcome outcome = kMacroAllDone;
  explicit Played(const std::string &script) { Run(script); }
  // Reuses the same host and player, so runs and messages pile up unless they are cleared first.
  void Run(const std::string &script) {
    std::istringstream in(script);
    outcome = player.Play(in, "test.macro");
  }
  bool Said(const std::string &text) const {
    return std::any_of(host.messages.begin(), host.messages.end(),
                       [&](const std::string &m) { return m.find(text) != std::string::npos; });
  }
};

TEST(MacroPlayer, BlocksRunTheirStepsOverTheirFilesForEachPass) {
  // Three files times two steps times two passes gives 12 runs; index 6 is LOAD on a.sud again
  // because the second pass starts the file list over, and CR LF line ends are read like LF.
  Played twice("FILES\r\na.sud\r\nb.sud\r\nc.sud\r\nLOAD\r\nSOLVE\r\nENDFILES;2\r\n");
  ASSERT_EQ(twice.host.runs.size(), 12u);
  EXPECT_EQ(twice.host.runs[0], "LOAD a.sud ");
  EXPECT_EQ(twice.host.runs[1], "SOLVE a.sud ");
  EXPECT_EQ(twice.host.runs[6], "LOAD a.sud ");
  EXPECT_EQ(twice.host.runs[11], "SOLVE c.sud ");
  EXPECT_EQ(twice.outcome, kMacroAllDone);
  // The closing message names the macro between link marks with code -2, the open-file link that
  // the message line reads.
  EXPECT_TRUE(twice.Said("Macro !test.macro!-2! executed."));
  EXPECT_FALSE(twice.host.ranOutsidePlay);
  EXPECT_FALSE(twice.host.playing);

  // A block with no files still runs its steps once per pass, and with no pass count it runs none.
  EXPECT_EQ(Played("FILES\nSOLVE\nENDFILES;5\n").host.runs.size(), 5u);
  EXPECT_EQ(Played("FILES\nSOLVE\nENDFILES\n").host.runs.size(), 0u);
  EXPECT_EQ(Played("FILES\nx.sud\nSOLVE\nPROP1\n").host.runs.size(), 2u); // ends inside the block

  // A failing step stops the rest of its block, not the next block.
  Played failing("FILES\na\nb\nSOLVE\nPROP1\nENDFILES\nFILES\nc\nLOAD\nENDFILES\n");
  // Two files times two steps, plus the LOAD of the second block, gives 5.
  EXPECT_EQ(failing.host.runs.size(), 5u);
  failing.host.result = kMacroStepAbandoned;
  failing.host.runs.clear();
  // With each step abandoned, SOLVE on a ends its block, dropping PROP1 and file b, while the
  // second block still runs LOAD on c.
  failing.Run("FILES\na\nb\nSOLVE\nPROP1\nENDFILES\nFILES\nc\nLOAD\nENDFILES\n");
  EXPECT_EQ(failing.host.runs, (std::vector<std::string>{"SOLVE a ", "LOAD c "}));
}

TEST(MacroPlayer, PartSkipsStepsButNotBlocksOrExit) {
  // PART;N skips SOLVE;2 and the LOAD in the block after it, PART;Y lets SOLVE;3 run, and EXIT
  // ends the script before SOLVE;4.
  Played p("SOLVE;1\nPART;N\nSOLVE;2\nFILES\nf\nLOAD\nENDFILES\nPART;Y\nSOLVE;3\nEXIT\nSOLVE;4\n");
  EXPECT_EQ(p.host.runs, (std::vector<std::string>{"SOLVE  1", "SOLVE  3"}));
}

TEST(MacroPlayer, VariablesAndTheirArithmetic) {
  Played p("VAR;3;12.9\nCOMMENT;a;VAR3\nCALCVAR;3;A;5\nCOMMENT;b;VAR3\nCALCVAR;3;P;1\nCOMMENT;x;VAR3\n"
           "CALCVAR;11;A;1\nCALCVAR;3;D;0\nCOMMENT;c;VAR3\nCOMMENT;free;words\nCOMMENT;w;ALL\n");
  EXPECT_TRUE(p.Said("a12.000000"));
  EXPECT_TRUE(p.Said("b17.000000"));
  EXPECT_TRUE(p.Said("x16.000000"));
  EXPECT_TRUE(p.Said("c16.000000")); // a division by 0 leaves it
  EXPECT_TRUE(p.Said("Erreur Macro: CALCVAR 3 (line 8)"));
  // A plain second word is not shown after the comment text, while ALL is, giving "wALL".
  EXPECT_TRUE(p.Said("free"));
  EXPECT_FALSE(p.Said("freewords"));
  EXPECT_TRUE(p.Said("wALL"));
  // VAR3 is kept at index 2 of Values.
  EXPECT_EQ(p.player.Variables().Values[2], 16u);

  // Both ends of the ten variables are set, read and computed.
  Played ends("VAR;1;4\nVAR;10;7\nCALCVAR;10;A;VAR1\nCOMMENT;t;VAR10\nCOMMENT;o;VAR1\n");
  EXPECT_TRUE(ends.Said("t11.000000"));
  EXPECT_TRUE(ends.Said("o4.000000"));
  EXPECT_EQ(ends.outcome, kMacroAllDone);

  // A variable holds 32 bits, written signed or unsigned alike.
  Played words("VAR;1;2147483648\nVAR;2;-2147483648\nVAR;3;4294967295\nCALCVAR;3;S;4294967295\n");
  EXPECT_EQ(words.player.Variables().Values[0], 0x80000000u);
  EXPECT_EQ(words.player.Variables().Values[1], 0x80000000u);
  EXPECT_EQ(words.player.Variables().Values[2], 0u);

  Played unset("COMMENT;v;VAR7\n");
  EXPECT_TRUE(unset.Said("Error - Variable VAR7 used without initialisation"));
}

TEST(MacroPlayer, HostileScriptsEndWithAMessage) {
  // Each malformed line is reported with its line number, the first with a ">>>" mark, and the
  // outcome is kMacroStepsFailed; 1e30 reads as 1 and -99999999999 is held at INT32_MIN.
  Played p("BOGUS;1\nSETCELL\nVAR;2\nPREF\nSOLVE;1e30\nSOLVE;nan\nVAR;1;1e30\nVAR;2;-99999999999\n");
  EXPECT_EQ(p.outcome, kMacroStepsFailed);
  EXPECT_TRUE(p.Said(">>>Erreur Macro: BOGUS 1 (line 1)"));
  EXPECT_TRUE(p.Said("Erreur Macro: SETCELL  (line 2)"));
  EXPECT_TRUE(p.Said("Erreur Macro: VAR 2 (line 3)"));
  EXPECT_TRUE(p.Said("Erreur Macro: PREF  (line 4)"));
  EXPECT_EQ(p.player.Variables().Values[0], 1u);
  EXPECT_EQ(p.player.Variables().Values[1], static_cast<uint32_t>(INT32_MIN));

  std::string many = "FILES\n";
  // 2600 names pass the 2500 limit, so the limit message is shown and LOAD runs 2499 times.
  for (int i = 0; i < 2600; ++i)
    many.append("f").append(std::to_string(i)).append("\n");
  Played crowded(many + "LOAD\nENDFILES\n");
  EXPECT_TRUE(crowded.Said("Maximum file reached (2500) in Macro"));
  EXPECT_EQ(crowded.host.runs.size(), 2499u);

  FakeHost host;
  host.pollsBeforeAbort = 50;
  MacroPlayer player(host, host, host, host);
  // RESTART replays the script without end, so only the abort asked at the 51st poll stops it; the
  // message says stopped and playing mode is left.
  std::istringstream restart("SOLVE\nRESTART\n");
  EXPECT_EQ(player.Play(restart, "loop.macro"), kMacroStoppedByUser);
  EXPECT_EQ(host.messages.back(), "Macro !loop.macro!-2! stopped.");
  EXPECT_FALSE(host.playing);

  host.pollsBeforeAbort = 10;
  host.polls = 0;
  // Two billion passes over an empty file list are ended by the abort after the tenth poll.
  std::istringstream passes("FILES\nSOLVE\nENDFILES;2000000000\n");
  EXPECT_EQ(player.Play(passes, "p.macro"), kMacroStoppedByUser);

  EXPECT_EQ(player.PlayFile("/nonexistent/x.macro", "x.macro"), kMacroUnreadable);
  EXPECT_EQ(host.messages.back(), "Error - File /nonexistent/x.macro not found");
  // A folder where the macro should be is there: it is named for what it is.
  const std::string folder = std::filesystem::temp_directory_path().string();
  EXPECT_EQ(player.PlayFile(folder, "tmp"), kMacroUnreadable);
  EXPECT_EQ(host.messages.back(), "The macro " + folder + " is not a regular file: it is not played.");
}

TEST(MacroPlayer, NumbersArePlainDecimals) {
  // Only a leading plain decimal is read: -3abc gives -3, 0x1F stops at x giving 0, 1e30 stops at
  // e giving 1, and inf, nan and an empty text give 0.
  EXPECT_EQ(ReadMacroNumber("12.9"), 12.9);
  EXPECT_EQ(ReadMacroNumber("-3abc"), -3);
  EXPECT_EQ(ReadMacroNumber("0x1F"), 0);
  EXPECT_EQ(ReadMacroNumber("inf"), 0);
  EXPECT_EQ(ReadMacroNumber("nan"), 0);
  EXPECT_EQ(ReadMacroNumber("1e30"), 1);
  EXPECT_EQ(ReadMacroNumber(""), 0);
}

} // namespace
} // namespace quorbel
