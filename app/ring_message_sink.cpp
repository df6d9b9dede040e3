/*
 * Implements the message sink over the message ring. A numbered message is looked up in the
 * message table for the current language and formatted with its arguments. The result is added as
 * a new panel line or written over the newest one. The macro recorder's refusals of file steps
 * have their own texts in French or English.
 */
#include "app/ring_message_sink.h"

#include <vector>

#include "app/message_table.h"

namespace quorbel {

PanelText RingMessageSink::Format(int32_t messageNumber, std::span<const MessageArg> args) const {
  std::vector<FormatArg> formatArgs;
  formatArgs.reserve(args.size());
  for (const MessageArg &arg : args)
    std::visit([&](const auto &value) { formatArgs.emplace_back(value); }, arg);
  // `language_` is a reference, read here at each message.
  return FormatPanelText(MessageFormat(messageNumber, language_), formatArgs);
}

void RingMessageSink::Post(int32_t messageNumber, std::span<const MessageArg> args) {
  ring_.AddInfoMessage(Format(messageNumber, args));
}

void RingMessageSink::PostFileStepNotRecorded(FileStepNotRecorded why, std::string_view path) {
  // Only French gets the French texts; every other language gets English.
  const bool french = language_ == Language::French;
  switch (why) {
  case FileStepNotRecorded::SaveOutsideGameFolders:
    // The path is passed as a format argument, so its own characters are not read as format.
    ring_.AddInfoMessage(FormatPanelText(
        french
            ? OwnText("Sauvegarde absente de la macro : une relecture n'écrit que dans les dossiers "
                      "du jeu, pas %s")
            : OwnText("Save left out of the macro: a replay writes only inside the game's folders, not %s"),
        {path}));
    break;
  case FileStepNotRecorded::SaveNameNotWritable:
    ring_.AddInfoMessage(FormatPanelText(
        french ? OwnText("Sauvegarde absente de la macro : une ligne de macro ne peut porter le nom %s "
                         "(« ; », tabulation ou caractère hors Latin-1)")
               : OwnText("Save left out of the macro: a macro line cannot hold the name %s (\";\", a tab or "
                         "a character beyond Latin-1)"),
        {path}));
    break;
  case FileStepNotRecorded::OpenNameNotWritable:
    ring_.AddInfoMessage(FormatPanelText(
        french ? OwnText("Ouverture absente de la macro : une ligne de macro ne peut porter le nom %s "
                         "(« ; », tabulation ou caractère hors Latin-1)")
               : OwnText("Opening left out of the macro: a macro line cannot hold the name %s (\";\", a tab "
                         "or a character beyond Latin-1)"),
        {path}));
    break;
  }
}

void RingMessageSink::Replace(int32_t messageNumber, std::span<const MessageArg> args) {
  ring_.ReplaceInfoMessage(Format(messageNumber, args), 0);
}

} // namespace quorbel
