/*
 * A registry of named modeless windows, each with its factory, its window and a shown flag.
 * RebuildAll destroys and recreates every window, for example in another language, and gives each
 * the visibility of its flag. SetShown and Bring change a flag and its window together. An event
 * filter on each window clears the flag when the window is hidden; rebuilding_ stops the
 * registry's own destroying and recreating from doing so.
 */
#include "app/qt/modeless_panels.h"

#include <QEvent>

#include "app/qt/screen_fit.h"
#include "app/qt/window_in_front.h"

// Windows are destroyed with rebuilding_ set, so their hides leave the flags unchanged.
ModelessPanels::~ModelessPanels() { DestroyAll(); }

void ModelessPanels::Register(std::string name, Factory factory) {
  panels_.push_back(Panel{std::move(name), std::move(factory), nullptr, false});
}

ModelessPanels::Panel *ModelessPanels::Find(std::string_view name) {
  for (Panel &panel : panels_)
    if (panel.name == name)
      return &panel;
  return nullptr;
}

const ModelessPanels::Panel *ModelessPanels::Find(std::string_view name) const {
  return const_cast<ModelessPanels *>(this)->Find(name);
}

void ModelessPanels::DestroyAll() {
  rebuilding_ = true;
  for (Panel &panel : panels_)
    panel.window.reset();
  rebuilding_ = false;
}

void ModelessPanels::RebuildAll(quorbel::Language language, QWidget *parent) {
  DestroyAll();
  rebuilding_ = true;
  for (Panel &panel : panels_) {
    // A factory may return no window. That panel is then marked hidden, and SetShown and Bring
    // return false for it.
    panel.window = panel.factory(language, parent);
    if (!panel.window) {
      panel.shown = false;
      continue;
    }
    panel.window->installEventFilter(this);
    panel.window->setVisible(panel.shown);
  }
  rebuilding_ = false;
}

bool ModelessPanels::Shown(std::string_view name) const {
  const Panel *panel = Find(name);
  return panel && panel->shown;
}

bool ModelessPanels::SetShown(std::string_view name, bool shown) {
  Panel *panel = Find(name);
  if (!panel || !panel->window)
    return false;
  panel->shown = shown;
  if (shown) {
    panel->window->show();
    FitOnScreen(*panel->window); // a place kept from a larger screen comes onto this one
  } else
    HideGivingFocusBack(panel->window.get());
  return true;
}

bool ModelessPanels::Bring(std::string_view name) {
  Panel *panel = Find(name);
  if (!panel || !panel->window)
    return false;
  panel->shown = true;
  ShowInFront(panel->window.get(), true);
  FitOnScreen(*panel->window);
  return true;
}

QWidget *ModelessPanels::Window(std::string_view name) const {
  const Panel *panel = Find(name);
  return panel ? panel->window.get() : nullptr;
}

bool ModelessPanels::eventFilter(QObject *watched, QEvent *event) {
  // The player closing a panel's window clears its flag; our own rebuilding does not, nor does
  // the window system hiding it with a minimised main window (a spontaneous hide).
  if (event->type() == QEvent::Hide && !event->spontaneous() && !rebuilding_)
    for (Panel &panel : panels_)
      if (panel.window.get() == watched)
        panel.shown = false;
  // Events are never consumed; the window still receives them.
  return false;
}
