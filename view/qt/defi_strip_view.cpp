// The challenge's strip under the board: the players' boxes, marked for the chat line, and the
// chat line itself.
#include <QLineEdit>

#include "app/qt/defi_dialog.h"
#include "platform/qt/colour_ref.h"
#include "view/defi_strip.h"
#include "view/qt/paint_tools.h"
#include "view/qt/quorbel_view.h"

using namespace quorbel;

namespace {

// Fill colour of the local player's box.
constexpr ColorRef kOwnBox = 0x8000;
// Fill colour of a box marked for the chat line.
constexpr ColorRef kMarkedBox = 14540253;
// Fill colour of any other player's box, and of the blank box drawn after the loop.
constexpr ColorRef kOtherBox = 13012864;
// Ink for the local player's name on the dark fill.
constexpr ColorRef kLightInk = 0xFFFFFF;

// Draws a box with a black outer edge, the brush inside it, a black frame two pixels in, and the
// text centred.
void DrawLabelBox(QPainter &dc, ColorRef brush, const QString &text, const CellRect &box, const QFont &font,
                  ColorRef ink) {
  FillSolidRect(dc, box, 0);
  // Filling one pixel in leaves the first fill showing as a one-pixel black border.
  FillSolidRect(dc, {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, brush);
  dc.setPen(ToQColor(0));
  // Width and height minus 5 keep the frame inside the box's far edges as well as the near ones.
  dc.drawRect(box.left + 2, box.top + 2, box.Width() - 5, box.Height() - 5);
  DrawTextCentred(dc, text, box, font, ink);
}

} // namespace

// With no challenge, or the strip hidden, the chat line is hidden too; it is not left floating
// over the board.
void CQuorbelView::DrawDefiStrip(const PaintContext &ctx) {
  const CDialogDefi *challenge = app_.Challenge();
  const bool shown = layout_.DefiStrip.IsShown() && challenge;
  if (!shown) {
    if (chatLine_)
      chatLine_->hide();
    return;
  }
  FillSolidRect(ctx.Dc, layout_.DefiStrip, ctx.Colours.ColBgCase);
  // The board is taken once per paint, so every box shows the same state.
  const ChallengeBoard board = challenge->Board();
  const DefiStripLayout strip = LayOutDefiStrip(layout_.DefiStrip, static_cast<int>(board.Players.size()));
  // The font follows the strip's height: a strip 60 high gives size 20, and sizes are capped at
  // 159.
  const QFont &font = fonts_.Font(std::min(159, layout_.DefiStrip.Height() / 3));
  // The loop stops at whichever is shorter, the players or the laid-out boxes.
  for (size_t b = 0; b < board.Players.size() && b < strip.Boxes.size(); ++b) {
    const ChallengeBoard::Box &player = board.Players[b];
    // The local player's colour wins over the marked colour.
    const ColorRef brush = player.Local ? kOwnBox : player.Marked ? kMarkedBox : kOtherBox;
    // The player whose turn it is has the arrow.
    const QString text = (player.Turn ? QStringLiteral("\u25B6 ") : QString()) +
                         QString::fromStdString(player.Name) + QStringLiteral(" ") +
                         QString::number(player.Score);
    DrawLabelBox(ctx.Dc, brush, text, strip.Boxes[b], font, player.Local ? kLightInk : 0);
  }
  // After the players, the layout's last box is drawn again, blank, in the other players' colour.
  if (!strip.Boxes.empty())
    DrawLabelBox(ctx.Dc, kOtherBox, QString(), strip.Boxes.back(), font, 0);
  DrawTextCentred(ctx.Dc, QStringLiteral("Chat:"), strip.ChatLabel, font, ctx.Colours.ColInit);
  // The chat line is made on the first paint that shows the strip; as a child of the view, it is
  // reused from then on.
  if (!chatLine_) {
    chatLine_ = new QLineEdit(this);
    chatLine_->setObjectName(QStringLiteral("chatLine"));
    // The challenge is looked up again when Return is pressed, since it may have ended after the
    // line was made; the line is cleared either way.
    connect(chatLine_, &QLineEdit::returnPressed, this, [this] {
      if (CDialogDefi *defi = app_.Challenge())
        defi->SendBoardChat(chatLine_->text().toStdString());
      chatLine_->clear();
    });
  }
  // The edit is moved on every paint so it follows the strip's layout.
  chatLine_->setGeometry(strip.ChatEdit.left, strip.ChatEdit.top, strip.ChatEdit.Width(),
                         strip.ChatEdit.Height());
  chatLine_->show();
}

// Returns true only when a player's box was hit, so any other click is left to the caller.
bool CQuorbelView::ClickDefiStrip(QPoint at, bool ctrl) {
  CDialogDefi *challenge = app_.Challenge();
  if (!challenge || !layout_.DefiStrip.IsShown())
    return false;
  const int players = challenge->Players().Count();
  const int box = HitTestPlayerBox(LayOutDefiStrip(layout_.DefiStrip, players), at.x(), at.y());
  if (box < 0)
    return false;
  // The hit box's index goes to MarkForChat together with the Ctrl state.
  challenge->MarkForChat(box, ctrl);
  // Focus moves to the chat line so the player can type at once.
  if (chatLine_)
    chatLine_->setFocus();
  return true;
}
