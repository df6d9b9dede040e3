/*
 * Implements the script host's dispatch and the helpers its commands share. MacroCommandTable
 * gathers the rows of the file, grid, solve and display command families into one array indexed by
 * script word, built on first use. RunCommand looks a call's code up in that array and runs the
 * handler with the shared context. SaveMacroSettings takes a snapshot of the settings and helps,
 * and RestoreMacroSettings later copies back a chosen subset of them. The context's helpers
 * resolve the current grid, file arguments and the folders a script may write to.
 */
#include "app/macro_command_host.h"

#include <algorithm>

#include "engine/grid_set.h"
#include "platform/paths.h"

namespace quorbel {

int MacroCommandContext::CurrentGrid() const { return CurrentGridSlot(Engine().Grids); }

GridRecord &MacroCommandContext::CurrentGridRecord() const {
  return Engine().Grids.Main[static_cast<size_t>(CurrentGrid())];
}

void MacroCommandContext::ShowAllCells() const {
  // Clearing NotDrawn on every cell makes the whole current grid drawn again.
  for (CellRecord &cell : CurrentGridRecord().Cells)
    cell.NotDrawn = 0;
}

std::string MacroCommandContext::FileArgument(const MacroCall &call, std::string folder,
                                              std::string_view extension) const {
  // A leading '-' makes the rest of the text a folder and keeps the remembered file. Any other
  // non-empty text becomes the remembered file. Empty text reuses it. With nothing remembered the
  // result is empty.
  const std::string &argument = call.Text(1);
  if (!argument.empty() && argument[0] == '-')
    folder = MakeAbsolutePath(argument.substr(1));
  else if (!argument.empty())
    call.CurrentFile() = argument;
  const std::string &name = call.CurrentFile();
  if (name.empty())
    return {};
  return MakeFilePath(name, folder, extension);
}

bool MacroCommandContext::MayWrite(const std::string &path) const {
  const DirectorySettings &d = Services.Settings.Values().directory;
  // A path is allowed only inside the start directory, the three configured grid and macro
  // folders, or MacroFolder; an empty root is skipped so that it matches nothing.
  const std::string roots[] = {StartDirectory(), MakeAbsolutePath(d.myGrids), MakeAbsolutePath(d.txtGrids),
                               MakeAbsolutePath(d.macro), MacroFolder};
  return std::any_of(std::begin(roots), std::end(roots),
                     [&](const std::string &root) { return !root.empty() && LiesInFolder(path, root); });
}

const std::array<MacroCommand, kScriptWordCount> &MacroCommandTable() {
  // The static is built once, on the first call. Words with no row stay null because byWord{}
  // value-initialises them. A code listed by two families takes the handler of the later family in
  // this order.
  static const std::array<MacroCommand, kScriptWordCount> table = [] {
    std::array<MacroCommand, kScriptWordCount> byWord{};
    for (const auto family :
         {MacroFileCommands(), MacroGridCommands(), MacroSolveCommands(), MacroDisplayCommands()})
      for (const MacroCommandRow &row : family)
        byWord[static_cast<size_t>(row.Code)] = row.Run;
    return byWord;
  }();
  return table;
}

void MacroCommandHost::SaveMacroSettings() {
  // The whole settings are copied here, but RestoreMacroSettings only puts back the fields it
  // lists.
  saved_ = services_.Settings.Values();
  services_.Menus.SaveHelps();
}

// The helps a macro showed go as they came, so that the game after it is not charged for them.
void MacroCommandHost::RestoreMacroSettings() {
  services_.Menus.RestoreHelps();
  AppSettings &now = services_.Settings.Values();
  now.general.probType = saved_.general.probType;
  now.general.gridCurrDisp = saved_.general.gridCurrDisp;
  now.general.gridCurrVariant = saved_.general.gridCurrVariant;
  now.general.animAction = saved_.general.animAction;
  now.general.drag = saved_.general.drag;
  now.general.parasit = saved_.general.parasit;
  now.general.prefLoad = saved_.general.prefLoad;
  now.general.askToBeSaved = saved_.general.askToBeSaved;
  now.general.deltaFontCom = saved_.general.deltaFontCom;
  now.general.deltaFontCell = saved_.general.deltaFontCell;
  now.general.deltaFontLc = saved_.general.deltaFontLc;
  now.general.deltaFontProb = saved_.general.deltaFontProb;
  now.general.deltaFontMatrix = saved_.general.deltaFontMatrix;
  now.catalog.varDepth = saved_.catalog.varDepth;
  now.catalog.varNGrids = saved_.catalog.varNGrids;
  now.catalog.varMult = saved_.catalog.varMult;
  // Apply runs once, after every field is copied back, and the value cursors are rebuilt from the
  // applied settings.
  services_.Settings.Apply();
  services_.Board.RebuildValueCursors();
}

int MacroCommandHost::RunCommand(const MacroCall &call) {
  const int code = call.Code();
  // Codes outside the table fail before it is indexed.
  if (code < 0 || code >= kScriptWordCount)
    return kMacroStepFailed;
  const MacroCommand run = MacroCommandTable()[static_cast<size_t>(code)];
  // A null entry is a word that no family handles, and it fails the step.
  return run ? run(context_, call) : kMacroStepFailed;
}

} // namespace quorbel
