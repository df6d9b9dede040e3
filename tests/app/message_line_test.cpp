/*
 * Checks the message line: LinkMessageParse splits panel text into a "==> " prefix segment
 * followed by plain and link segments, each link carrying the number written after its text, and
 * MessageLineText joins the segments back without link marks. Only the program's own text can make
 * links; text passed through PanelText::Plain or inserted by a format keeps its marks as
 * characters. LinkMessageAction and HitTestMessageLink turn a segment's code, or a point inside
 * its rectangle, into an action, while StripLinkMarkers, WrapMessageText and BreakMessageText
 * prepare text for display with a width measure passed in.
 */
#include <gtest/gtest.h>

#include "app/message_format.h"
#include "app/message_line.h"
#include "platform/paths.h"

using namespace quorbel;

namespace {

// Each call parses into a new default line.
CComLine Parsed(const PanelText &text) {
  CComLine line;
  LinkMessageParse(text, line);
  return line;
}

// Wraps the program's own text in a PanelText so its link marks are honoured.
CComLine Parsed(OwnText text) { return Parsed(PanelText(text)); }

// Counts segments whose code differs from kPlainSegment, the prefix segment included.
int LinkCount(const CComLine &line) {
  int links = 0;
  for (int i = 0; i < line.SegmentCount; ++i)
    links += line.Codes[static_cast<size_t>(i)] != kPlainSegment;
  return links;
}

} // namespace

TEST(LinkMessageParse, PlainWordsAroundOneLinkGiveFourSegments) {
  // The prefix, the words before, the link and the words after make four segments; Text keeps the
  // raw marks while MessageLineText drops them.
  const CComLine line = Parsed("Open the !readme.txt!-2! file now");
  EXPECT_EQ(line.Empty, 0);
  ASSERT_EQ(line.SegmentCount, 4);
  EXPECT_EQ(line.Segments[0], "==> ");
  EXPECT_EQ(line.Segments[1], "Open the ");
  EXPECT_EQ(line.Segments[2], "readme.txt");
  EXPECT_EQ(line.Codes[2], kLinkOpenFile);
  EXPECT_EQ(line.Segments[3], " file now");
  EXPECT_EQ(line.Codes[1], kPlainSegment);
  EXPECT_EQ(line.Codes[3], kPlainSegment);
  EXPECT_EQ(line.Text, "Open the !readme.txt!-2! file now");
  EXPECT_EQ(MessageLineText(line), "==> Open the readme.txt file now");
}

TEST(LinkMessageParse, AChatTextCanNeverBecomeALink) {
  // Each chat stays plain text whatever code it carries, so segment 1 asks for no action.
  for (const char *chat : {"!x!-2!", "!x!-4!", "look !here!98315! and !run!-2!"}) {
    SCOPED_TRACE(chat);
    const CComLine line = Parsed(PanelText::Plain(chat));
    EXPECT_EQ(LinkCount(line), 0);
    EXPECT_EQ(MessageLineText(line), std::string("==> ") + chat);
    EXPECT_EQ(LinkMessageAction(line, 1).kind, LinkAction::Kind::None);
  }
  // Nor when it is put between the program's own link marks.
  const CComLine mixed = Parsed(FormatPanelText("Chat: %s!%d!", {"!evil", -2}));
  EXPECT_EQ(LinkCount(mixed), 0);
  const CComLine wrapped = Parsed(PanelText("!") + PanelText::Plain("/bin/sh") + PanelText("!-2!"));
  EXPECT_EQ(LinkCount(wrapped), 0);
  EXPECT_EQ(MessageLineText(wrapped), "==> !/bin/sh!-2!");
}

TEST(LinkMessageParse, MarksThatDoNotFormALinkStayText) {
  // Runs of marks, a code that is not a number, a code too large and an unclosed mark all stay as
  // written; a lone mark before a real link stays text while the later link is still found.
  EXPECT_EQ(MessageLineText(Parsed("You Get the Max Score of 42!!!\n\n")),
            "==> You Get the Max Score of 42!!!\n\n");
  EXPECT_EQ(LinkCount(Parsed("Champagne!!!")), 0);
  EXPECT_EQ(MessageLineText(Parsed("!text!notanumber! end")), "==> !text!notanumber! end");
  EXPECT_EQ(MessageLineText(Parsed("!text!99999999999! end")), "==> !text!99999999999! end");
  EXPECT_EQ(MessageLineText(Parsed("half !open")), "==> half !open");
  const CComLine later = Parsed("odd ! then !real!7!");
  EXPECT_EQ(LinkCount(later), 1);
  EXPECT_EQ(MessageLineText(later), "==> odd ! then real");
}

TEST(LinkMessageParse, ALeadingLinkHasNoEmptySegmentBeforeIt) {
  // With the link first the segments are the prefix, the link with code 98471 and " affichée",
  // three in all.
  const CComLine line = Parsed(FormatPanelText("!Grille de référence!%d! affichée", {98471}));
  ASSERT_EQ(line.SegmentCount, 3);
  EXPECT_EQ(line.Segments[1], "Grille de référence");
  EXPECT_EQ(line.Codes[1], 98471);
}

TEST(LinkMessageParse, LinksBeyondEightSegmentsKeepTheirText) {
  // Four links with their plain words need more than kMaxLineSegments segments; only three links
  // are kept and the rest, h included, is shown as plain text without marks.
  const CComLine four = Parsed("a !b!1! c !d!2! e !f!3! g !h!4! i");
  EXPECT_EQ(four.SegmentCount, kMaxLineSegments);
  EXPECT_EQ(LinkCount(four), 3);
  EXPECT_EQ(MessageLineText(four), "==> a b c d e f g h i");
  // Nine adjacent links also keep every letter in order.
  const CComLine many = Parsed("!a!1!!b!2!!c!3!!d!4!!e!5!!f!6!!g!7!!h!8!!i!9!");
  EXPECT_LE(many.SegmentCount, kMaxLineSegments);
  EXPECT_EQ(MessageLineText(many), "==> abcdefghi");
}

TEST(MessageLine, HitTestFindsOnlyLinksUnderThePoint) {
  // Rectangles read as x, y, width, height; x 45 falls in the link spanning 40 to 70, x 10 and 80
  // fall on plain words, y 20 is below the 12 pixel height, and InitMessageLine resets the line so
  // nothing is hit.
  CComLine line = Parsed("see !help!98315! here");
  line.Rects[1] = {0, 0, 40, 12};
  line.Rects[2] = {40, 0, 30, 12};
  line.Rects[3] = {70, 0, 30, 12};
  EXPECT_EQ(HitTestMessageLink(line, 45, 5), 2);
  EXPECT_EQ(HitTestMessageLink(line, 10, 5), -1);
  EXPECT_EQ(HitTestMessageLink(line, 80, 5), -1);
  EXPECT_EQ(HitTestMessageLink(line, 45, 20), -1);
  InitMessageLine(line);
  EXPECT_EQ(HitTestMessageLink(line, 45, 5), -1);
}

TEST(MessageLine, EachLinkCodeAsksForItsAction) {
  // Code -2 joins the backslash path to the start directory with forward slashes, -3 asks for a
  // mail report, -4 opens the text as a document, and a positive code asks for help with that
  // context; the plain blank at 2, index 99 and an empty line ask for nothing.
  SetStartDirectory("/home/player/quorbel");
  const CComLine line = Parsed("!SudGrid\\Demo.macro!-2! !Bug!-3! !https://example.org!-4! !Help!98391!");
  const LinkAction open = LinkMessageAction(line, 1);
  EXPECT_EQ(open.kind, LinkAction::Kind::OpenFile);
  EXPECT_EQ(open.target, "/home/player/quorbel/SudGrid/Demo.macro");
  EXPECT_EQ(LinkMessageAction(line, 3).kind, LinkAction::Kind::MailReport);
  EXPECT_EQ(LinkMessageAction(line, 3).target, "Bug");
  EXPECT_EQ(LinkMessageAction(line, 5).kind, LinkAction::Kind::OpenDocument);
  EXPECT_EQ(LinkMessageAction(line, 5).target, "https://example.org");
  EXPECT_EQ(LinkMessageAction(line, 7).kind, LinkAction::Kind::Help);
  EXPECT_EQ(LinkMessageAction(line, 7).helpContext, 98391);
  EXPECT_EQ(LinkMessageAction(line, 2).kind, LinkAction::Kind::None);
  EXPECT_EQ(LinkMessageAction(line, 99).kind, LinkAction::Kind::None);
  CComLine empty;
  EXPECT_EQ(LinkMessageAction(empty, 0).kind, LinkAction::Kind::None);
}

TEST(StripLinkMarkers, KeepsLinkTextsAndPlainTextsAsWritten) {
  // Own link marks are dropped and %d is filled, plain text keeps its marks, and a newline becomes
  // a blank.
  EXPECT_EQ(StripLinkMarkers(FormatPanelText("Try to !Solve!%d!: Successfull (%d found)", {98323, 5})),
            "Try to Solve: Successfull (5 found)");
  EXPECT_EQ(StripLinkMarkers(PanelText::Plain("a !b!2! c")), "a !b!2! c");
  EXPECT_EQ(StripLinkMarkers(PanelText::Plain("sentence.\ndetail")), "sentence. detail");
}

TEST(WrapMessageText, CutsAtTheLastBlankThatStillFits) {
  // At 7 pixels a byte, 100 fits 14 bytes; "one two th" fits 70, so the cut falls at the blank
  // after "two" and that blank is dropped; 35 holds no blank in its 5 bytes, so the whole text
  // stays on one row.
  const auto width = [](std::string_view text) { return static_cast<int32_t>(text.size()) * 7; };
  const WrappedText fits = WrapMessageText("short words", 100, width);
  EXPECT_EQ(fits.first, "short words");
  EXPECT_TRUE(fits.rest.empty());
  const WrappedText cut = WrapMessageText("one two three four", 70, width); // 10 characters fit
  EXPECT_EQ(cut.first, "one two");
  EXPECT_EQ(cut.rest, "three four");
  const WrappedText whole = WrapMessageText("unbreakable-word here", 35, width);
  EXPECT_EQ(whole.first, "unbreakable-word here");
  EXPECT_TRUE(whole.rest.empty());
}

// A peer's chat line of 8 KB is drawn every second: each row it shows costs a few measures.
TEST(WrapMessageText, ALongLineCostsAFewMeasuresARow) {
  // The width measure counts its own calls.
  int measures = 0;
  const auto width = [&](std::string_view text) {
    ++measures;
    return static_cast<int32_t>(text.size()) * 7;
  };
  std::string line;
  while (line.size() < 8000)
    line += "word ";
  const WrappedText cut = WrapMessageText(line, 70, width);
  // 70 fits "word word " so the first row is "word word" and the rest starts after the dropped
  // blank, 10 bytes in; at most 16 measures are made though the line is 8000 bytes.
  EXPECT_EQ(cut.first, "word word");
  EXPECT_EQ(cut.rest.size(), line.size() - 10);
  EXPECT_LE(measures, 16);
}

TEST(WrapMessageText, AWordWiderThanTheLineBreaksBetweenCharacters) {
  const auto width = [](std::string_view text) { return static_cast<int32_t>(text.size()) * 7; };
  const WrappedText cut = BreakMessageText("/very/long/path", 35, width); // 5 bytes fit
  EXPECT_EQ(cut.first, "/very");
  EXPECT_EQ(cut.rest, "/long/path");
  // Cutting at 5 bytes would split the accented letter, so the cut falls before it.
  const WrappedText accent = BreakMessageText("abcd\xC3\xA9"
                                              "f",
                                              35, width); // "é" takes two bytes
  EXPECT_EQ(accent.first, "abcd");
  EXPECT_EQ(accent.rest, "\xC3\xA9"
                         "f");
  // Even a width under one byte yields the first character, and an empty text yields an empty row.
  EXPECT_EQ(BreakMessageText("wide", 1, width).first, "w"); // never nothing
  EXPECT_EQ(BreakMessageText("", 10, width).first, "");
}
