// The published version read from a page, and the three messages.
#include "net/version_check.h"

#include <gtest/gtest.h>

namespace quorbel {
namespace {

TEST(VersionCheck, TheMarkerLineGivesTheVersion) {
  // The marker counts only after another character on its line: the dots and eight characters
  // between it and the number stay in the read text, and PublishedVersionNumber drops those eight,
  // so "123456785.2" gives 5.2.
  const std::string line =
      std::string("x").append("sudokuversion").append(11, '.').append("12345678").append("5.2");
  const std::string page = "<html>\nsudokuversion at the start is no marker\n" + line + "\r\n</html>";
  EXPECT_EQ(ReadPublishedVersion(page), "123456785.2");
  EXPECT_EQ(PublishedVersionNumber(ReadPublishedVersion(page)), 5.2);
  EXPECT_EQ(ReadPublishedVersion("sudokuversion                  123456785.2"), "");
  EXPECT_FALSE(PublishedVersionNumber(""));
}

TEST(VersionCheck, MessagesCompareWithOurs) {
  // Our version is shown as 5.0, so 5.2 is announced as new while 5.0 itself reads as on date.
  EXPECT_EQ(VersionMessage(5.2, "http://x", 1)
                .rfind("A new version of Quorbel is available on web site http://x\n"
                       "     Your Version: 5.0\n     New version: 5.2.",
                       0),
            0u);
  EXPECT_EQ(VersionMessage(5.0, "http://x", 1).rfind("Your version of Quorbel is on date.", 0), 0u);
  // The version as the page wrote it, however many digits: never a number read back from a double.
  const std::string nines = "12345678" + std::string(29, '9');
  EXPECT_EQ(PublishedVersionText(nines), std::string(29, '9'));
  EXPECT_NE(VersionMessage(PublishedVersionNumber(nines), "http://x", 1, PublishedVersionText(nines))
                .find("New version: " + std::string(29, '9') + ".\n"),
            std::string::npos);
  // Text after the eight characters is cut at the first space, so the trailing "beta" is dropped.
  EXPECT_EQ(PublishedVersionText("12345678 5.25 beta"), "5.25");
  // Sixty digits are cut to forty with "..." added.
  EXPECT_EQ(PublishedVersionText("12345678" + std::string(60, '1')), std::string(40, '1') + "...");
  // A failed read gives the same line whatever the link or the last argument.
  EXPECT_EQ(VersionMessage(std::nullopt, "", 0),
            "Tentative de lecture de version échouée. Vérifier votre connexion Internet.");
}

} // namespace
} // namespace quorbel
