// The expert's definitions of the sum and product rules' clues, each bound to its menu item and
// key, and the keys that do nothing.
#include "app/qt/point_dialog.h"
#include "app/qt/quorbel_app.h"
#include "app/qt/variant_dialogs.h"
#include "app/value_symbol.h"
#include "engine/digit_tables.h"
#include "engine/magic_sentence.h"
#include "engine/update_possibles.h"
#include "files/macro_recorder.h"
#include "files/script_words.h"
#include "view/clue_definitions.h"
#include "view/qt/quorbel_view.h"
#include "view/qt/rule_definition_commands.h"

using namespace quorbel;

namespace {

// A definition a script replays was the expert's when it was recorded.
bool Expert(CQuorbelApp &app) { return app.ExpertMode() || app.State().MacroPlaying(); }

// Recorded as the command on the cells selected, which the recording has selected before it.
void RecordDefinition(CommandId id) { RecordMacroStep(kMacroClick, {}, kClickBoardCommand, {}, id); }

// Binds one replayable definition command: the handler builds a ClueDefinitions on the current
// view's selection, lets `define` act on it, then records the step. `app` is captured by
// reference, so it must outlive the handler.
void Bind(CQuorbelApp &app, Cmd cmd, void (*define)(ClueDefinitions &, CQuorbelView &)) {
  app.Commands().SetHandler(cmd, [&app, define](CommandId id) {
    CQuorbelView *view = GetCurrentView(app);
    // With no view, or a view with no grid, the command does nothing and nothing is recorded.
    if (!view || !view->Input().HasGrid())
      return;
    // The expert flag also comes on while a macro plays, so a replayed step gets the expert's
    // definition even outside expert mode.
    ClueDefinitions definitions(app.Engine(), view->Selection(), *view, Expert(app));
    define(definitions, *view);
    // The step is recorded after `define` runs, whatever it changed, because `define` returns
    // nothing to test.
    RecordDefinition(id);
  });
  // Only commands bound here and the rule switches below are marked replayable; BindDialog does
  // not mark its commands and records no step.
  app.Commands().MarkReplayable(cmd);
}

// The definitions that ask their parameters in a dialog, each shown to the expert only.
void BindDialog(CQuorbelApp &app, Cmd cmd, void (*define)(CQuorbelApp &, ClueDefinitions &, CQuorbelView &)) {
  app.Commands().SetHandler(cmd, [&app, define](CommandId) {
    CQuorbelView *view = GetCurrentView(app);
    // Unlike Bind, this checks ExpertMode alone, so a playing macro does not open these dialogs.
    if (!view || !view->Input().HasGrid() || !app.ExpertMode())
      return;
    // The definitions are built with the expert flag set, since the check above already required
    // expert mode.
    ClueDefinitions definitions(app.Engine(), view->Selection(), *view, true);
    define(app, definitions, *view);
  });
}

void BindParameterDialogs(CQuorbelApp &app) {
  // Pencil marks become allowed sets, which the candidates show: candidates are switched on.
  BindDialog(app, Cmd::DefinePencil, [](CQuorbelApp &a, ClueDefinitions &d, CQuorbelView &v) {
    // The selection is read before AllowedSet runs, so the candidate switch depends on the
    // selection as it stood when the command came.
    const bool cells = v.Selection().Count > 0;
    d.AllowedSet(kAllowedTypeMask);
    // Candidates are turned on only when cells were selected and probType is 0; any other probType
    // is left as it is.
    if (cells && a.Settings().general.probType == 0) {
      a.Settings().general.probType = 1;
      v.RedrawViewNow();
    }
  });
  BindDialog(app, Cmd::DefineBlock, [](CQuorbelApp &a, ClueDefinitions &d, CQuorbelView &v) {
    // If BlockSelection is false, no dialog opens.
    if (!d.BlockSelection())
      return;
    CDialogBlock dialog(a.Engine().Geo.GridWidth, &v);
    // An accepted dialog with a negative result defines no block.
    if (a.Dialogs().Exec(dialog) == QDialog::Accepted && dialog.Result() >= 0)
      d.Block(dialog.Result());
  });
  BindDialog(app, Cmd::DefineTrioData, [](CQuorbelApp &a, ClueDefinitions &d, CQuorbelView &v) {
    CDialogTrioData dialog(a.Engine().Geo.GridWidth, a.Engine().ValueClasses, &v);
    // The letters feed ValueSymbolText, so the value labels match the symbols the board shows.
    const std::string magic = MagicSentenceLetters(a.Engine().Grids, a.Engine().Geo.GridWidth);
    // The labels are text, so picture mode is shown as mixed symbols instead.
    const SymbolMode mode = v.Input().Symbols() == kSymbolPictures ? kSymbolMixed : v.Input().Symbols();
    std::array<QString, 16> labels;
    // Values run from 1 to 16 and are stored one lower: value 16 lands in labels[15].
    for (int value = 1; value <= 16; ++value)
      labels[static_cast<size_t>(value - 1)] = QString::fromStdString(ValueSymbolText(value, mode, magic));
    dialog.SetValueLabels(labels);
    if (a.Dialogs().Exec(dialog) == QDialog::Accepted)
      d.TrioData(dialog.Classes());
  });
  BindDialog(app, Cmd::DefineNumeralString, [](CQuorbelApp &a, ClueDefinitions &d, CQuorbelView &v) {
    CDialogNumeral dialog(a.Engine().Geo.GridWidth, a.Engine().NumeralStrings, &v);
    if (a.Dialogs().Exec(dialog) == QDialog::Accepted)
      d.NumeralStrings(dialog.Words());
  });
  BindDialog(app, Cmd::DefineMagicTable, [](CQuorbelApp &a, ClueDefinitions &d, CQuorbelView &v) {
    const GridSet &set = a.Engine().Grids;
    CDialogMagicTable dialog(
        a.Engine().Geo.GridWidth,
        set.Main[static_cast<size_t>(CurrentGridSlot(set))].Lists.MagicSentence.LetterTable, &v);
    if (a.Dialogs().Exec(dialog) == QDialog::Accepted)
      d.MagicTable(dialog.Table(), dialog.ApplyToAllGrids());
  });
  BindDialog(app, Cmd::DefinePanDigital, [](CQuorbelApp &a, ClueDefinitions &d, CQuorbelView &v) {
    ClueDefinitions::PanChoice choice;
    // PanSelection fills `choice` from the selection; if it fails, no dialog opens.
    if (!d.PanSelection(choice))
      return;
    CDialogPan dialog(choice.Blocks, choice.Position, choice.Lines, &v);
    if (a.Dialogs().Exec(dialog) == QDialog::Accepted)
      d.Pan(choice, dialog.Position(), dialog.Operators());
  });
}

} // namespace

void BindClueDefinitionCommands(CQuorbelApp &app) {
  // The argument picks the cage kind; DefineKillerProduct below passes 1 instead of 0.
  Bind(app, Cmd::DefineKiller, [](ClueDefinitions &d, CQuorbelView &) { d.Killer(0); });
  Bind(app, Cmd::DefinePuzzle, [](ClueDefinitions &d, CQuorbelView &) { d.PuzzlePiece(); });
  Bind(app, Cmd::DefineNavalFlight, [](ClueDefinitions &d, CQuorbelView &) { d.NavalFlight(); });
  Bind(app, Cmd::DefineTiled, [](ClueDefinitions &d, CQuorbelView &) { d.Tiled(); });
  Bind(app, Cmd::DefineBattleshipOdd, [](ClueDefinitions &d, CQuorbelView &) { d.BattleshipOdd(); });
  Bind(app, Cmd::PuzzleRotate, [](ClueDefinitions &d, CQuorbelView &) { d.PuzzleRotate(); });
  Bind(app, Cmd::DefineTwinsRelation, [](ClueDefinitions &d, CQuorbelView &) { d.TwinsRelation(); });
  // Equal and different twins share TwinsWhole and differ only in the flag: false here, true on
  // the next line.
  Bind(app, Cmd::DefineTwinsEqual, [](ClueDefinitions &d, CQuorbelView &) { d.TwinsWhole(false); });
  Bind(app, Cmd::DefineTwinsDiff, [](ClueDefinitions &d, CQuorbelView &) { d.TwinsWhole(true); });
  Bind(app, Cmd::DefineTwinsZone, [](ClueDefinitions &d, CQuorbelView &) { d.TwinsZone(); });
  Bind(app, Cmd::DefineTwinsGroupRelation,
       [](ClueDefinitions &d, CQuorbelView &) { d.TwinsGroupRelation(); });
  Bind(app, Cmd::DefineTwinsSameInRow, [](ClueDefinitions &d, CQuorbelView &) { d.TwinsSameInRow(); });
  Bind(app, Cmd::DefineTwinsRefGrid, [](ClueDefinitions &d, CQuorbelView &) { d.TwinsRefGrid(); });
  Bind(app, Cmd::DefineTwinTotal, [](ClueDefinitions &d, CQuorbelView &) { d.TwinTotal(); });
  Bind(app, Cmd::DefineTwinsSubstitution, [](ClueDefinitions &d, CQuorbelView &) { d.TwinsSubstitution(); });
  Bind(app, Cmd::DefineTwinsMaskedVariants, [](ClueDefinitions &d, CQuorbelView &) {
    // A rule switch on the masked-variants bit, with the texts used when it is added and when it
    // is removed.
    d.RuleSwitch(kVarTwinsVariantMasked, "Twin Variant Masked Added", "Twin Variant Masked Removed");
  });
  Bind(app, Cmd::DefineKillerProduct, [](ClueDefinitions &d, CQuorbelView &) { d.Killer(1); });
  Bind(app, Cmd::DefineLittleKiller, [](ClueDefinitions &d, CQuorbelView &) { d.LittleKiller(); });
  Bind(app, Cmd::DefineMagicSquare, [](ClueDefinitions &d, CQuorbelView &) { d.MagicSquare(); });
  Bind(app, Cmd::DefineArrow, [](ClueDefinitions &d, CQuorbelView &) { d.Arrow(); });
  Bind(app, Cmd::DefineCreasing, [](ClueDefinitions &d, CQuorbelView &) { d.Creasing(); });
  Bind(app, Cmd::DefineKimo, [](ClueDefinitions &d, CQuorbelView &) { d.Kimo(); });
  Bind(app, Cmd::DefineZeroKiller, [](ClueDefinitions &d, CQuorbelView &) { d.ZeroKiller(); });
  Bind(app, Cmd::DefineMultiplicationTable,
       [](ClueDefinitions &d, CQuorbelView &) { d.MultiplicationTable(); });
  // The view's FrameMode is read when the command runs, not when it is bound.
  Bind(app, Cmd::DefineFrame, [](ClueDefinitions &d, CQuorbelView &v) { d.Frame(v.FrameMode); });
  Bind(app, Cmd::DefineLastNumber, [](ClueDefinitions &d, CQuorbelView &) { d.LastNumber(); });
  Bind(app, Cmd::DefineSkyScraper, [](ClueDefinitions &d, CQuorbelView &) { d.SkyScraper(); });
  Bind(app, Cmd::DefineOutside, [](ClueDefinitions &d, CQuorbelView &) { d.Outside(); });
  Bind(app, Cmd::DefineOddview, [](ClueDefinitions &d, CQuorbelView &) { d.Oddview(); });
  Bind(app, Cmd::TransferFrame, [](ClueDefinitions &d, CQuorbelView &) { d.TransferFrame(); });
  Bind(app, Cmd::TransferHighlight, [](ClueDefinitions &d, CQuorbelView &) { d.TransferHighlight(); });
  // V and X differ only in the argument passed to SumMark.
  Bind(app, Cmd::DefineV, [](ClueDefinitions &d, CQuorbelView &) { d.SumMark(3); });
  Bind(app, Cmd::DefineX, [](ClueDefinitions &d, CQuorbelView &) { d.SumMark(2); });
  Bind(app, Cmd::DefineLess, [](ClueDefinitions &d, CQuorbelView &) { d.LessChain(); });
  Bind(app, Cmd::DefineGreater, [](ClueDefinitions &d, CQuorbelView &) { d.GreaterPair(); });
  // The dot's kind is taken from the view at the time of the command.
  Bind(app, Cmd::DefineDot, [](ClueDefinitions &d, CQuorbelView &v) { d.Dot(v.DotKind); });
  Bind(app, Cmd::DefineDistance, [](ClueDefinitions &d, CQuorbelView &) { d.Distance(); });
  // OddEven takes 0 for the even command and 1 for the odd one.
  Bind(app, Cmd::DefineEven, [](ClueDefinitions &d, CQuorbelView &) { d.OddEven(0); });
  Bind(app, Cmd::DefineOdd, [](ClueDefinitions &d, CQuorbelView &) { d.OddEven(1); });
  Bind(app, Cmd::DefineOddXxx, [](ClueDefinitions &d, CQuorbelView &) { d.OddXxx(); });
  Bind(app, Cmd::DefineEvenPair, [](ClueDefinitions &d, CQuorbelView &) { d.OddPair(); });
  Bind(app, Cmd::DefineOddPair, [](ClueDefinitions &d, CQuorbelView &) { d.OddPair(); });
  Bind(app, Cmd::DefineXxxPair, [](ClueDefinitions &d, CQuorbelView &) { d.XxxPair(); });
  // Quad takes 1 for the minimum command and 0 for the maximum.
  Bind(app, Cmd::DefineQuadMin, [](ClueDefinitions &d, CQuorbelView &) { d.Quad(1); });
  Bind(app, Cmd::DefineQuadMax, [](ClueDefinitions &d, CQuorbelView &) { d.Quad(0); });
  Bind(app, Cmd::DefineAllSignificant, [](ClueDefinitions &d, CQuorbelView &) { d.AllSignificant(); });
  // The rules on every cell: each row's definition command switches its bit on or off.
  struct Switch {
    // The command whose handler toggles this rule.
    Cmd Command;
    // The rule bit that RuleSwitch flips on the selection.
    VariantWords Bit;
    // The message passed to RuleSwitch for adding the rule; the next field is the one for removing
    // it.
    const char *Added;
    const char *Removed;
  };
  // The command and the bit both come from the rule row, so a row's command and bit cannot be
  // paired wrongly in the table.
  static constexpr auto RowSwitch = [](RuleRow row, const char *added, const char *removed) {
    return Switch{DefinitionCommandOf(row), RuleOf(row).Bit, added, removed};
  };
  // Eight switches, one per rule row below.
  static constexpr std::array<Switch, 8> kSwitches{{
      RowSwitch(RuleRow::NoTouch, "Dont Touch Added", "Dont Touch Removed"),
      RowSwitch(RuleRow::NoConsecutive, "Non Consecutive Added", "Non Consecutive Removed"),
      RowSwitch(RuleRow::NoAverage, "No Average Added", "No Average Removed"),
      RowSwitch(RuleRow::Touchy, "Touchy Added", "Touchy Removed"),
      RowSwitch(RuleRow::No3OddEven, "No 3 Odd Even In Line Added", "No 3 Odd Even In Line Removed"),
      RowSwitch(RuleRow::NoKnightStep, "No Knight Step Added", "No Knight Step Removed"),
      RowSwitch(RuleRow::Pirate, "Pirate Added", "Pirate removed"),
      RowSwitch(RuleRow::GiveMe5, "Give Me Five Added", "Give Me Five removed"),
  }};
  // All of them but the diagonals, whose definition picks the lines.
  static_assert([] {
    VariantWords bits;
    for (const Switch &entry : kSwitches)
      bits |= entry.Bit;
    // Checked at compile time: the bits of all eight rows, ORed together, must equal the hideable
    // rule bits without the diagonal's bit. A hideable rule added without a row here stops the
    // build.
    return bits == (RuleBitsWith(kHideable) & ~RuleOf(RuleRow::Diagonal).Bit);
  }());
  // Each switch is marked replayable and gets a handler that is the same as Bind's except for the
  // call it makes.
  for (const Switch &entry : kSwitches) {
    app.Commands().MarkReplayable(entry.Command);
    // `entry` is captured by value, so the handler keeps its own copy of the row's bit and texts.
    app.Commands().SetHandler(entry.Command, [&app, entry](CommandId id) {
      CQuorbelView *view = GetCurrentView(app);
      if (!view || !view->Input().HasGrid())
        return;
      // A temporary ClueDefinitions is enough here, because the handler only makes the one
      // RuleSwitch call on it.
      ClueDefinitions(app.Engine(), view->Selection(), *view, Expert(app))
          .RuleSwitch(entry.Bit, entry.Added, entry.Removed);
      RecordDefinition(id);
    });
  }
  Bind(app, Cmd::DefineChess, [](ClueDefinitions &d, CQuorbelView &) { d.Chess(); });
  Bind(app, Cmd::DefineDiagonal, [](ClueDefinitions &d, CQuorbelView &) { d.Diagonal(); });
  Bind(app, Cmd::DefineExtraRegion, [](ClueDefinitions &d, CQuorbelView &) { d.ExtraRegion(); });
  Bind(app, Cmd::DefineTrio, [](ClueDefinitions &d, CQuorbelView &) { d.Trio(); });
  // Clock, domino and Roman all define allowed sets; only the allowed type passed to AllowedSet
  // differs.
  Bind(app, Cmd::DefineClock, [](ClueDefinitions &d, CQuorbelView &) { d.AllowedSet(kAllowedTypeSegments); });
  Bind(app, Cmd::DefineDomino, [](ClueDefinitions &d, CQuorbelView &) { d.AllowedSet(kAllowedTypePips); });
  Bind(app, Cmd::DefineRoman, [](ClueDefinitions &d, CQuorbelView &) { d.AllowedSet(kAllowedTypeTable); });
  Bind(app, Cmd::DefineDan, [](ClueDefinitions &d, CQuorbelView &) { d.Dan(); });
  Bind(app, Cmd::DefineEquality, [](ClueDefinitions &d, CQuorbelView &) { d.Equality(); });
  Bind(app, Cmd::DefineWheel, [](ClueDefinitions &d, CQuorbelView &) { d.Wheel(); });
  Bind(app, Cmd::DefineMagicSentence, [](ClueDefinitions &d, CQuorbelView &) { d.MagicSentence(); });
  Bind(app, Cmd::DefineMasterMind, [](ClueDefinitions &d, CQuorbelView &) { d.MasterMind(); });
  Bind(app, Cmd::DefineNumeral, [](ClueDefinitions &d, CQuorbelView &v) {
    // Numeral entry mode is switched on only when Numeral reports success.
    if (d.Numeral())
      v.Input().Entry.Mode = EntryMode::Numeral;
  });
  Bind(app, Cmd::DefineNavigator, [](ClueDefinitions &d, CQuorbelView &) { d.Navigator(); });
  // Bound by hand: the command is not marked replayable, records no step, and checks ExpertMode
  // alone.
  app.Commands().SetHandler(Cmd::DefineDoubleTriple, [&app](CommandId) {
    CQuorbelView *view = GetCurrentView(app);
    if (!view || !view->Input().HasGrid())
      return;
    // The points dialog opens only after DoubleTriple succeeds on the selection.
    if (!ClueDefinitions(app.Engine(), view->Selection(), *view, app.ExpertMode()).DoubleTriple())
      return;
    CDialogPoint dialog(view);
    dialog.SetPointValues(app.Engine().Points);
    if (app.Dialogs().Exec(dialog) == QDialog::Accepted) {
      // The new point values are stored, UpdatePossibles runs and the view is redrawn, but only
      // when the dialog is accepted; a cancel leaves the points unchanged.
      app.Engine().Points = dialog.GetPointValues();
      UpdatePossibles(app.Engine(), -1, -1, -1, 1);
      view->RedrawViewNow();
    }
  });
  // The dialog-driven definitions are bound last.
  BindParameterDialogs(app);
  // The handler does nothing, so the key is handled and has no effect.
  app.Commands().SetHandler(Cmd::IgnoreCommand, [](CommandId) {});
}
