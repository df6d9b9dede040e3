// The board view's clock and timers: the game clock ticked by the animation timer, the timed
// game that changes the symbols and destroys cells once its time is up, the one-second timer
// with the pause, the focus blink, the status panes and the background rotation, the feedback
// after each placement, and the end of the game.
#include <QPainter>
#include <QPointer>

#include "app/cell_animation.h"
#include "app/message_format.h"
#include "app/message_table.h"
#include "app/qt/defi_dialog.h"
#include "app/random_background.h"
#include "app/static_texts.h"
#include "app/time_limit.h"
#include "engine/grid_cells.h"
#include "engine/message_numbers.h"
#include "engine/update_possibles.h"
#include "files/macro_recorder.h"
#include "platform/clock.h"
#include "resources/menu_tables.h"
#include "view/qt/anim_painter.h"
#include "view/qt/paint_tools.h"
#include "view/qt/quorbel_view.h"
#include "view/qt/sprite_painter.h"
#include "view/status_texts.h"

using namespace quorbel;

namespace {

// Colour of the focus cell on the blink's "on" ticks.
constexpr ColorRef kBlinkColour = 0x706004;
constexpr ColorRef kSequentialBlinkColour = 0xBB0000;
// On the "off" ticks the focus cell shows the colour of the entry mode: sequential or numeral.
constexpr ColorRef kNumeralBlinkColour = 0x008000;
// Fill of the clock panel while SidePanelHighlight is set.
constexpr ColorRef kSideHighlightColour = 24768;
// Width in pixels of the black line drawn at the side panel's left edge.
constexpr int32_t kSeparatorLines = 3;
// The challenge's game mode, whose clock panel shows the time left of the turn.
constexpr int kChallengeMode = 6;
constexpr int kMsPerSecond = 1000;
// The time left is drawn redder as the timed game runs out (urgency 2 and more).
constexpr std::array<ColorRef, 6> kUrgencyColours = {0x000000, 0x0080C0, 0x0060E0,
                                                     0x0040FF, 0x0000D0, 0x0000FF};
// The background pictures' periods by the DELAYBGIMAGE choice, in seconds; the last never changes.
constexpr std::array<int, 12> kBackgroundPeriods = {10,   30,   60,   300,   600,   1200,
                                                    1800, 3600, 7200, 14400, 28800, -1};
// Share of the panel's height that the clock text starts from before it is shrunk to fit.
constexpr double kClockTextShare = 0.6;
// Pixels kept free beside the clock text.
constexpr int kClockTextMargin = 4;

// The game modes whose clock panel the view draws.
bool DrawsClock(int mode) { return (mode >= kModeChampion && mode <= kModeScore) || mode == kChallengeMode; }

// The cell pictures, the destroy mechanic of the timed game and the completed-value pulse are
// the animated actions (GENERAL/ANIMACTION); wrong values undone at once need RESETIFFALSE too.
bool AnimatedActions(const AppSettings &settings) { return settings.general.animAction == 1; }

// The choice is clamped into the table: 3 gives 300 seconds, and 20 is clamped to 11, which gives
// -1, so the background never changes.
int BackgroundPeriod(const AppSettings &settings) {
  return kBackgroundPeriods[static_cast<size_t>(
      std::clamp(settings.general.delayBgImage, 0, static_cast<int32_t>(kBackgroundPeriods.size()) - 1))];
}

} // namespace

// ---- Clock and counters ----

void CQuorbelView::StartGameClock(int32_t limitMs) {
  // Starts the session clock with the limit, clears the parasite slots and redraws.
  StartSessionClock(app_.Session(), limitMs, GameTime());
  ResetParasiteSlots(parasites_, sprites_);
  RedrawViewNow();
}

// Qualified with the namespace so the call reaches the free function and not this member of the
// same name.
void CQuorbelView::StopGameClock() { ::quorbel::StopGameClock(clock_); }

void CQuorbelView::ResetScoreState() {
  ResetSessionScore(app_.Session(), GameTime());
  // A new score restarts the countdown to the first parasite.
  parasites_.Countdown = kFirstParasiteCountdown;
}

void CQuorbelView::SpawnParasite() {
  const AppSettings &settings = app_.Settings();
  // Parasites spawn only when the setting is on, the game is not paused and the grid is new.
  const bool active = settings.general.parasit != 0 && !app_.State().Paused() && app_.State().NewGrid();
  ::quorbel::SpawnParasite(parasites_, sprites_, settings.gameParasite, settings.game.mode, active,
                           app_.CellPictures(), GameTime());
}

void CQuorbelView::GatherGameState(SudGameState &game) const {
  // Only the clock, the score and the mode go into the saved state.
  game.ClockElapsedMs = clock_.Elapsed;
  game.ClockLimitMs = clock_.Limit;
  game.GameScore = game_.GameScore;
  game.GameMode = app_.Settings().game.mode;
}

void CQuorbelView::GameStateLoaded(const SudGameState &game) {
  const AppSettings &settings = app_.Settings();
  // The saved limit is used if there is one; otherwise the limit is computed in seconds and turned
  // into milliseconds: 300 becomes 300000.
  const int32_t limit =
      game.ClockLimitMs.value_or(ComputeTimeLimit(settings.gameDuration, app_.Engine().Geo.GridWidth,
                                                  game.GameWords[0], settings.game.mode) *
                                 kMsPerSecond);
  // The score is reset and the clock started first; the two lines after them then overwrite what
  // the start set.
  ResetScoreState();
  StartGameClock(limit);
  // The time already played goes on from where the file left it.
  clock_.Elapsed = std::max(0, game.ClockElapsedMs);
  // Start is moved back by the time played: with GameTime 50000 and 12000 played, Start becomes
  // 38000.
  clock_.Start = GameTime() - static_cast<uint32_t>(clock_.Elapsed);
  // A game saved as finished is ended again, and its mode is restored only if it lies within the
  // known modes.
  if (FinishLoadedGame(app_.Session(), app_.Engine(), game.GameScore)) {
    app_.State().EndGame();
    if (game.GameMode && *game.GameMode >= 0 && *game.GameMode < kGameModeCount)
      app_.Settings().game.mode = *game.GameMode;
    // The clock pane no longer follows a finished game: it shows the time the game took.
    app_.SetPaneText(kPaneClock, QString::fromStdString(ClockText(clock_.Elapsed)));
  }
  UpdateStatusPanes();
}

// ---- Timers ----

void CQuorbelView::StartTimers() {
  // The clock timer drives OnClockTimer, and the animation timer drives OnAnimationTimer.
  clockTimer_.start(kClockTimerMs);
  animationTimer_.start(kAnimationTimerMs);
  idleTimer_.start();
  // The background countdown restarts from the full period.
  backgroundCountdown_ = BackgroundPeriod(app_.Settings());
  unsetCursor();
  // The board takes the keys from the start: a player types into it without a click first.
  setFocus();
}

void CQuorbelView::HoldTimers() {
  timersHeld_ = true;
  clockTimer_.stop();
  animationTimer_.stop();
  idleTimer_.stop();
  // Cleared so that the first animation tick after the timers restart only takes the time and
  // steps nothing: the gap would otherwise count as one huge elapsed time.
  animationTicked_ = false;
}

void CQuorbelView::OnClockTimer() {
  // With TimerOn at 0, no clock work is done.
  if (input_.Entry.TimerOn == 0)
    return;
  if (app_.State().Paused())
    HoldForPause(app_.Session(), kClockTimerMs); // a paused second does not count
  // Nothing reads the grids while a long computation works on them.
  if (!BoardInputAllowed())
    return;
  BlinkFocusCell();
  RepaintFlashingCells();
  UpdateStatusPanes();
  // A period of -1 never counts down, and `--` runs only when bgRandom is 1. With a period of 10,
  // the tenth tick rotates the background.
  if (backgroundCountdown_ >= 0 && app_.Settings().general.bgRandom == 1 && --backgroundCountdown_ <= 0)
    RotateBackgroundImage();
}

void CQuorbelView::OnAnimationTimer() {
  // animationBusy_ keeps a tick from starting while another is still running.
  if (input_.Entry.TimerOn == 0 || animationBusy_ || !BoardInputAllowed())
    return;
  animationBusy_ = true;
  const uint32_t now = GameTime();
  // The difference is taken as signed, so the counter's wrap still counts forward: with last tick
  // 4294967290 and now 5, the difference is 11.
  const bool backwards = static_cast<int32_t>(now - lastAnimationTick_) < 0;
  const bool first = !animationTicked_;
  const uint32_t previous = lastAnimationTick_;
  animationTicked_ = true;
  lastAnimationTick_ = now;
  // On the first tick, or when time went backwards, only the reference time is kept.
  if (!first && !backwards) {
    const double elapsed = static_cast<int32_t>(now - previous);
    StepBarAnimations(elapsed);
    TickGameClock();
    // Cleared on each tick; PaintClockPanel sets it again when the urgency rises.
    SidePanelHighlight = 0;
    StepCellAnimations(elapsed);
    UncoverHiddenCells();
    StepSpritesTick();
    SpawnParasite();
    if (CDialogDefi *challenge = app_.Challenge()) {
      challenge->TurnTick(static_cast<int>(elapsed));
      // The grids shrink away before the banner and come back after it.
      if (challenge->BoardFade() != FadeLevel) {
        FadeLevel = challenge->BoardFade();
        PrepareBoardLayout();
        RedrawViewNow();
      }
    }
  }
  animationBusy_ = false;
}

AnimStepContext CQuorbelView::AnimStep() const {
  return AnimStepContext{.Pictures = app_.CellPictures(),
                         .PicturesShown = input_.Symbols() == kSymbolPictures,
                         .FramesAdvance = app_.Settings().general.animGif == 1};
}

void CQuorbelView::StepBarAnimations(double elapsed) {
  const AnimStepContext step = AnimStep();
  // The bar's values run from 1 to the grid width, and never past the slots that exist.
  const int width = std::min<int>(app_.Engine().Geo.GridWidth, static_cast<int>(barAnims_.size()));
  for (int v = 1; v <= width; ++v) {
    CAnimGif &anim = barAnims_[static_cast<size_t>(v - 1)];
    // A finished bar animation is stopped; any change redraws that value's slot.
    const int result = AnimGifStep(anim, elapsed, step);
    if (result == kAnimFinished)
      SetAnimMode(anim, kAnimStopped, 0, step.Pictures);
    if (result != kAnimNoChange)
      RedrawBarSlot(v);
  }
}

void CQuorbelView::StartCellPicture(int slot, int cell, int picture, int mode, int count) {
  CellAnimations *pictures = animations_.Of(app_.Engine(), slot, cell);
  // An unknown cell, or a picture index outside the cell's pictures, does nothing.
  if (!pictures || picture < 0 || picture >= kCellPictures)
    return;
  CAnimGif &anim = (*pictures)[static_cast<size_t>(picture)];
  SetAnimMode(anim, mode, count, app_.CellPictures());
  // A pulse also starts the ring around the picture.
  if (mode == kAnimPulse)
    StartRingPulse(anim);
}

void CQuorbelView::StepCellAnimations(double elapsed) {
  EngineContext &engine = app_.Engine();
  const AnimStepContext step = AnimStep();
  GridSet &set = engine.Grids;
  // The animations are matched to the engine's grids before any cell is looked up.
  animations_.Follow(engine);
  for (int pos = 0; pos < UsedOrderCount(set); ++pos) {
    const int slot = set.Order[static_cast<size_t>(pos)];
    // Order entries outside the used main grids are skipped.
    if (slot < 0 || slot >= UsedMainCount(set))
      continue;
    const GridRecord &grid = set.Main[static_cast<size_t>(slot)];
    for (int cell = 0; cell < engine.Geo.NCells && static_cast<size_t>(cell) < grid.Cells.size(); ++cell) {
      CellAnimations *pictures = animations_.Of(engine, slot, cell);
      if (!pictures)
        continue;
      CAnimGif &value = (*pictures)[kValuePicture];
      // Taken before the step: it tells whether the value picture was in an effect when this step
      // finished it.
      const bool effectRunning = value.EffectCountdown >= 0;
      const int main = AnimGifStep(value, elapsed, step);
      bool repaint = main != kAnimNoChange;
      for (int k = kValuePicture + 1; k < kCellPictures; ++k)
        repaint = AnimGifStep((*pictures)[static_cast<size_t>(k)], elapsed, step) != kAnimNoChange || repaint;
      if (main == kAnimFinished && step.PicturesShown &&
          CellPictureEnded(slot, cell, pos == UsedOrderCount(set) - 1, effectRunning))
        return; // the game ended, or a move was taken back: the board was drawn again
      if (repaint)
        RedrawCell(slot, cell);
    }
  }
}

// Returns true only when the board was changed as a whole: the game ended, or a move was undone.
bool CQuorbelView::CellPictureEnded(int slot, int cell, bool lastShownGrid, bool effectEnded) {
  EngineContext &engine = app_.Engine();
  GameSession &session = app_.Session();
  const AppSettings &settings = app_.Settings();
  if (TimeIsUp(session, settings.game.mode, app_.State().NewGrid() ? 1 : 0)) {
    // When the time is up, the finished picture empties its destroyed cell; `ended` reports that
    // the game is over.
    const bool ended = EmptyDestroyedCell(session, engine, slot, cell, lastShownGrid);
    RedrawCell(slot, cell);
    if (ended)
      GameEnded();
    return ended;
  }
  // Only the effect a wrong placement started takes it back: another animation ending on a
  // wrong value (a value picked on the bar) must not undo some later move.
  if (effectEnded && AnimatedActions(settings) && settings.general.resetIfFalse == 1 &&
      IsWrongValue(engine, slot, cell)) {
    // A wrong value shown in pictures goes away once its effect has played.
    if (CellAnimations *pictures = animations_.Of(engine, slot, cell))
      ResetAnim((*pictures)[kValuePicture]);
    // The wrong move is taken back and the whole board drawn again.
    input_.EditUndo();
    RedrawViewNow();
    return true;
  }
  return false;
}

void CQuorbelView::StepSpritesTick() {
  // Nothing to do when no sprite is moving and none still holds an old rectangle to restore.
  if (std::none_of(sprites_.begin(), sprites_.end(), [](const CMoveGif &s) {
        return s.State == kMoveMoving || s.OldRect.Bottom != kNoMoveRect.Bottom;
      }))
    return;
  SpriteBuffers buffers{
      .Clean = paintDC_, .Compose = composeDC_, .Show = [this](const QRect &r) { update(r); }};
  const AnimPaint paint{.Pictures = app_.CellPictures(),
                        .Fonts = fonts_,
                        .Symbols = input_.Symbols(),
                        .Ground = app_.Colours().ColBgCase,
                        .Colouring = switches_.ShowColouring == 1,
                        .Background = background_.isNull() ? nullptr : &imageDC_,
                        .Transparency = app_.Settings().general.transparency};
  const CellRect &board = layout_.Board;
  // The sprites move within the board's rectangle.
  StepSprites(sprites_, SurfaceRect{board.left, board.top, board.right, board.bottom}, GameTime(), AnimStep(),
              paint, buffers);
}

void CQuorbelView::UncoverHiddenCells() {
  EngineContext &engine = app_.Engine();
  GridSet &set = engine.Grids;
  // About 7 cells per tick on an 81-cell grid: 81 cells give 7, 16 give 1, and 4 give 0, raised to
  // 1.
  const int perTick = std::max(1, engine.Geo.NCells * 7 / 81);
  const bool effects = AnimatedActions(app_.Settings());
  int uncovered = 0;
  for (int pos = 0; pos < UsedOrderCount(set) && uncovered < perTick; ++pos) {
    const int slot = set.Order[static_cast<size_t>(pos)];
    if (slot < 0 || slot >= UsedMainCount(set))
      continue;
    GridRecord &grid = set.Main[static_cast<size_t>(slot)];
    for (int cell = 0; cell < engine.Geo.NCells && uncovered < perTick; ++cell) {
      CellRecord &record = grid.Cells[static_cast<size_t>(cell)];
      if (record.NotDrawn == 0)
        continue;
      // The flash sound plays only when the first cell of the first shown grid is uncovered.
      if (pos == 0 && cell == 0)
        PlaySoundEffect(kSoundFlash);
      // Cleared first so that the cell is drawn on the next pass; the value picture's effect
      // starts only if animated actions are on.
      record.NotDrawn = 0;
      if (CellAnimations *pictures = animations_.Of(engine, slot, cell))
        StartAnimEffect((*pictures)[kValuePicture], effects);
      RedrawCell(slot, cell);
      ++uncovered;
    }
  }
}

void CQuorbelView::TickGameClock() {
  const int mode = app_.Settings().game.mode;
  GameSession &session = app_.Session();
  const bool repaintClock =
      TickSession(session, GameTime(), app_.State().NewGrid() ? 1 : 0, app_.State().Paused() ? 1 : 0, mode);
  // The timed game steps only while its grid is new.
  if (mode == kModeTimed && app_.State().NewGrid())
    TimedGameStep();
  // The clock panel is repainted only when TickSession asks for it.
  if (repaintClock)
    DrawClockPanel(1);
}

void CQuorbelView::TimedGameStep() {
  EngineContext &engine = app_.Engine();
  AppSettings &settings = app_.Settings();
  const TimedStep step =
      NextTimedStep(app_.Session(), engine, animations_, input_.Symbols(), AnimatedActions(settings));
  switch (step.Action) {
  case TimedAction::None:
    return;
  case TimedAction::Surprise:
    // The digit and letter tricks switch symbols at once; the picture trick also loads the
    // pictures in the background.
    if (step.Trick == kTrickDigits)
      input_.SetSymbolMode(kSymbolDigits, 1);
    else if (step.Trick == kTrickLetters)
      input_.SetSymbolMode(kSymbolLetters, 1);
    else if (step.Trick == kTrickPictures) {
      input_.SetSymbolMode(kSymbolPictures, 0);
      app_.LoadCellPicturesApart(
          PictureOrderMode::Keep, {}, [view = QPointer<CQuorbelView>(this)](int loaded) {
            if (view && loaded > 0) {
              view->BuildValueCursors(); // the number bar follows the order at the next layout
              view->RedrawViewNow();
            }
          });
    } else if (const std::string picture = PickRandomBackground(settings.directory.background);
               !picture.empty()) {
      settings.general.backgroundImage = picture;
      BackgroundReload = 1;
    }
    RedrawViewNow();
    return;
  case TimedAction::DestroyCell: {
    // The destroy effect is played on the value picture, so pictures are switched on first.
    if (input_.Symbols() != kSymbolPictures)
      input_.SetSymbolMode(kSymbolPictures, 1);
    // The picture is pushed out from the right; the cell empties when the effect has played.
    if (CellAnimations *pictures = animations_.Of(engine, step.Slot, step.Cell)) {
      CAnimGif &anim = (*pictures)[kValuePicture];
      SetAnimMode(anim, kAnimEndless, 0, app_.CellPictures());
      anim.EffectKind = kEffectFromRight;
      // Setting the countdown to the full length starts the effect; its end empties the cell in
      // CellPictureEnded.
      anim.EffectCountdown = anim.EffectLength;
    }
    PlaySoundEffect(kSoundRefused);
    RedrawCell(step.Slot, step.Cell);
    return;
  }
  case TimedAction::TimeUp:
    // The game ends only if EndSessionOnTime reports so.
    if (EndSessionOnTime(app_.Session()))
      GameEnded();
    return;
  }
}

void CQuorbelView::BlinkFocusCell() {
  const GridSet &set = app_.Engine().Grids;
  // Normal entry has no blink; a focus cell outside the grid is ignored.
  if (input_.Entry.Mode == EntryMode::Normal || set.FocusCell < 0 ||
      set.FocusCell >= app_.Engine().Geo.NCells)
    return;
  // The colour alternates on each tick: the blink colour, then the entry mode's colour.
  blinkOn_ = !blinkOn_;
  const ColorRef entryColour =
      input_.Entry.Mode == EntryMode::Sequential ? kSequentialBlinkColour : kNumeralBlinkColour;
  RedrawCell(set.FocusGrid, set.FocusCell, blinkOn_ ? kBlinkColour : entryColour);
}

// A cell whose entry effect still runs is drawn again each second, whatever its animations did.
void CQuorbelView::RepaintFlashingCells() {
  const EngineContext &engine = app_.Engine();
  const GridSet &set = engine.Grids;
  for (int pos = 0; pos < UsedOrderCount(set); ++pos) {
    const int slot = set.Order[static_cast<size_t>(pos)];
    if (slot < 0 || slot >= UsedMainCount(set))
      continue;
    const GridRecord &grid = set.Main[static_cast<size_t>(slot)];
    for (int cell = 0; cell < engine.Geo.NCells && static_cast<size_t>(cell) < grid.Cells.size(); ++cell) {
      // Found with Find; cells without animations are skipped.
      const CellAnimations *pictures = animations_.Find(slot, cell);
      if (pictures && ((*pictures)[kValuePicture].EffectCountdown > 0 ||
                       (*pictures)[kFigurePicture].EffectCountdown > 0 ||
                       (*pictures)[kSentencePicture].EffectCountdown > 0))
        RedrawCell(slot, cell);
    }
  }
}

void CQuorbelView::RotateBackgroundImage() {
  AppSettings &settings = app_.Settings();
  // The countdown restarts before anything else, so a failed pick still waits a full period.
  backgroundCountdown_ = BackgroundPeriod(settings);
  if (settings.general.bgRandom != 1)
    return;
  const std::string picture = PickRandomBackground(settings.directory.background);
  if (picture.empty())
    return;
  settings.general.backgroundImage = picture;
  BackgroundReload = 1;
  RedrawViewNow();
}

// ---- Panels and panes ----

void CQuorbelView::PaintClockPanel(QPainter &dc, int full) {
  const CellRect &box = layout_.Clock;
  const int mode = app_.Settings().game.mode;
  // The panel is drawn only when it is shown, not empty, and the mode has a clock.
  if (!box.IsShown() || box.IsEmpty() || !DrawsClock(mode))
    return;
  const BoardColours &colours = app_.Colours();
  // A full paint redraws the panel's ground and the separator; a partial one draws only the
  // picture and the text.
  if (full == 1) {
    if (!background_.isNull() && SidePanelHighlight == 0) {
      // The side panel's picture is stretched over the whole panel: the clock takes its share.
      const CellRect &side = layout_.Side;
      // Scale from the side panel to the picture: a 400-wide picture over a 200-wide panel gives
      // 2, so a clock 20 pixels in reads from x 40.
      const double sx = static_cast<double>(background_.width()) / std::max(1, side.Width());
      const double sy = static_cast<double>(background_.height()) / std::max(1, side.Height());
      const QRectF source((box.left - side.left) * sx, (box.top - side.top) * sy, box.Width() * sx,
                          box.Height() * sy);
      dc.drawImage(QRectF(ToQRect(box)), background_, source);
    } else
      FillSolidRect(dc, box, SidePanelHighlight ? kSideHighlightColour : colours.ColBgComment);
    // The separator covers from side.left-2 to side.left, three pixels wide.
    FillSolidRect(dc, {layout_.Side.left - kSeparatorLines + 1, box.top, layout_.Side.left + 1, box.bottom},
                  0);
  }
  CellRect textBox = box;
  const CBitMapGif &clockPicture = app_.CellPictures().Sets[kClockSet];
  if ((mode == kModeTimed || mode == kChallengeMode) && clockPicture.FrameCount > 0) {
    // The clock's picture stands at the left, the time beside it.
    const CellRect square{box.left, box.top, box.left + box.Height(), box.bottom};
    // A partial paint clears the picture's square itself before drawing.
    if (full == 0)
      FillSolidRect(dc, square, colours.ColBgComment);
    // The clock's frame is clamped into the picture's frames.
    DrawPictureFrame(dc, clockPicture, std::clamp(clock_.Frame, 0, clockPicture.FrameCount - 1), 0, -1, 0,
                     square.Inset(2, 2));
    textBox.left = square.right;
  }
  ColorRef ink = colours.ColInput;
  int64_t shownTime = -1; // none: the panel shows the score
  if (mode == kModeTimed) {
    const int32_t level = UrgencyLevel(clock_.Elapsed, clock_.Limit);
    // The highlight comes on when the level changes to above 2.
    if (level != clock_.Urgency && level > 2)
      SidePanelHighlight = 1;
    clock_.Urgency = level;
    // Levels 2 and below get black; level 4 gets the third colour; level 9 is clamped to the last.
    ink = kUrgencyColours[static_cast<size_t>(
        std::clamp(level - 2, 0, static_cast<int>(kUrgencyColours.size()) - 1))];
    shownTime = RemainingMs(clock_);
    if (const int32_t period = TickPeriodMs(level); period > 0) {
      // The tick number changes once per period: with a period of 500, GameTime 12345 is tick 24,
      // so the sound plays once per period.
      const uint32_t tick = GameTime() / static_cast<uint32_t>(period);
      if (tick != lastTickSound_)
        PlaySoundEffect(kSoundTimedTick);
      lastTickSound_ = tick;
    }
  } else if (const CDialogDefi *challenge = app_.Challenge();
             mode == kChallengeMode && challenge && challenge->Running()) {
    // A negative turn time is shown as zero.
    shownTime = std::max(challenge->Board().TurnMs, 0); // the time left of the turn
  } else if (mode != kModeScore) {
    shownTime = clock_.Elapsed;
  }
  const QString text = QString::fromStdString(shownTime >= 0 ? ClockPanelText(shownTime) : ScoreText());
  // Beside the clock's picture the panel is narrow for its height: the text keeps to its room.
  int font = static_cast<int>(box.Height() * kClockTextShare) - kFontHeightBase;
  while (font > 0 && fonts_.Metrics(font).horizontalAdvance(text) > textBox.Width() - kClockTextMargin)
    --font;
  DrawTextCentred(dc, text, textBox, fonts_.Font(font), ink);
}

void CQuorbelView::DrawClockPanel(int full) {
  // Drawn only into a buffer of the widget's size, and only when the clock is shown.
  if (paintDC_.size() != size() || !layout_.Clock.IsShown())
    return;
  {
    QPainter dc(&paintDC_);
    PaintClockPanel(dc, full);
  }
  // bufferCurrent_ is true only for this immediate repaint of the clock's rectangle.
  bufferCurrent_ = true;
  repaint(ToQRect(layout_.Clock));
  bufferCurrent_ = false;
}

void CQuorbelView::RefreshScore() {
  // The score follows RunningScore only while the game is unfinished, except in the score mode;
  // with no RunningScore set it stays as it is.
  if (RunningScore && (game_.GameFinished == 0 || app_.Settings().game.mode == kModeScore))
    game_.GameScore = RunningScore();
}

std::string CQuorbelView::ScoreText() const {
  // The score text depends on whether the first grid has the neighbour-score rule.
  return ScorePaneText(game_.GameScore, Meets(app_.Engine().Grids.Main[0].GridVar, kVarNeighbourScore));
}

void CQuorbelView::UpdateStatusPanes() {
  const EngineContext &engine = app_.Engine();
  const AppSettings &settings = app_.Settings();
  const Language language = app_.CurrentLanguage();
  auto pane = [&](int index, const std::string &text) {
    app_.SetPaneText(index, QString::fromStdString(text));
  };
  if (game_.GameFinished == 0)
    pane(kPaneClock, ClockText(clock_.Elapsed));
  pane(kPaneMode, ModePaneText(settings.game.mode, app_.State().ChallengeRunning(), language));
  RefreshScore();
  pane(kPaneScore, ScoreText());
  // A full paint draws the panel itself; otherwise the panel shows the score just computed.
  if (settings.game.mode == kModeScore && !paintDC_.paintingActive())
    DrawClockPanel(1);
  pane(kPaneMacro,
       MacroPaneText(CurrentMacroState() == MacroState::Recording, static_cast<int>(app_.State().Mode())));
  pane(kPaneSymbols, SymbolRangeText(engine.Geo.GridWidth, input_.Symbols()));
  pane(kPaneRemaining,
       FormatText(MessageFormat(kMsgRemaining, language), {std::max(0, TotalSudMissing(engine.Grids))}));
  const bool zero = game_.GameScore <= 0.0f;
  // The sound plays once when the score falls to zero or below, not on every update after; never
  // in the score mode.
  if (zero && !game_.ScoreWasZero && settings.game.mode != kModeScore)
    PlaySoundEffect(kSoundScoreZero);
  game_.ScoreWasZero = zero;
}

// ---- Feedback of the board input ----

void CQuorbelView::SignalPlacement(int slot, int cell) {
  const bool animated = AnimatedActions(app_.Settings());
  const bool pictures = input_.Symbols() == kSymbolPictures;
  EngineContext &engine = app_.Engine();
  switch (NotePlacement(app_.Session(), engine, slot, cell,
                        switches_.ShowWarning == 1 || (pictures && animated))) {
  case PlacementNote::None:
    return;
  case PlacementNote::WrongValue:
    PlaySoundEffect(kSoundWrongValue);
    // Shown in pictures, the wrong value plays an effect, then goes (see CellPictureEnded).
    if (pictures && animated && app_.Settings().general.resetIfFalse == 1)
      if (CellAnimations *kept = animations_.Of(engine, slot, cell))
        StartAnimEffect((*kept)[kValuePicture], true);
    return;
  case PlacementNote::GridSolved:
    PlaySoundEffect(kSoundGridSolved);
    return;
  case PlacementNote::Placed:
    PlaySoundEffect(kSoundPlacement);
    return;
  case PlacementNote::ValueCompleted: {
    const GridRecord &grid = engine.Grids.Main[static_cast<size_t>(slot)];
    const int value = grid.Cells[static_cast<size_t>(cell)].Value;
    if (animated)
      for (int c = 0; c < engine.Geo.NCells && static_cast<size_t>(c) < grid.Cells.size(); ++c)
        if (grid.Cells[static_cast<size_t>(c)].Status < kStatusConflict &&
            grid.Cells[static_cast<size_t>(c)].Value == value)
          StartCellPicture(slot, c, kValuePicture, kAnimPulse, 2);
    PlaySoundEffect(kSoundValueCompleted);
    return;
  }
  }
}

void CQuorbelView::CheckEndOfGame() {
  EngineContext &engine = app_.Engine();
  // The end is checked only while the grid set is consistent.
  if (engine.GridSetState != kGridConsistent)
    return;
  const GridSet &set = engine.Grids;
  for (int pos = 0; pos < UsedOrderCount(set); ++pos) {
    const int slot = set.Order[static_cast<size_t>(pos)];
    // Cell animations start on each shown grid before the session decides whether the game ended.
    if (slot >= 0 && slot < UsedMainCount(set))
      StartCellAnimations(engine, engine.Grids.Main[static_cast<size_t>(slot)]);
  }
  if (EndSessionOnSolvedGrid(app_.Session(), engine))
    GameEnded();
}

void CQuorbelView::GameEnded() {
  app_.State().EndGame();
  UpdateStatusPanes();
  // EndOfGame is optional; the game is ended and the panes updated even when it is not set.
  if (EndOfGame)
    EndOfGame();
}

void CQuorbelView::PlaySoundEffect(int slot) { app_.PlaySoundEffect(slot); }

void CQuorbelView::SaveSettings() { app_.SaveSettings(); }

void CQuorbelView::SymbolModeChanged() {
  // The value cursors are rebuilt for the new symbols before the panes show the symbol range.
  BuildValueCursors();
  UpdateStatusPanes();
}
