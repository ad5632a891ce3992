#pragma once
// Base of every modal window of the program: bounds given as on an 80 x 25 screen (desktop
// coordinates, left/top/right/bottom), a help context, keys seen before the focused control,
// an explicit focus order, and a result that is a command number.
#include <final/final.h>

#include <vector>

#include "messages/commands.h"

namespace tessaly {

// The window active when a dialog is made: the one that opens it. Taken before the toolkit's
// dialog is built, which makes the new dialog the active window.
struct TOpenedFrom {
  finalcut::FWidget* const openedFrom = finalcut::FWidget::getActiveWindow();
};

class TKVEDialog : private TOpenedFrom, public finalcut::FDialog {
 public:
  // (ax, ay) to (bx, by): the window's corners relative to the desktop, whose top-left is the
  // first column of the line under the menu bar.
  TKVEDialog(finalcut::FWidget* parent, const finalcut::FString& title, int ax, int ay, int bx,
             int by);
  ~TKVEDialog() override;
  TKVEDialog(const TKVEDialog&) = delete;
  TKVEDialog& operator=(const TKVEDialog&) = delete;

  // The dialog that owns a widget, or nullptr.
  static TKVEDialog* of(finalcut::FWidget* w);

  // Places a child by its corners inside the window (the frame's top-left is 0, 0; the title
  // line is row 0, the first inner row is row 1).
  static void place(finalcut::FWidget& child, int ax, int ay, int bx, int by);

  void centre();

  // Runs the dialog modally; returns the command that closed it (cmCancel for Esc).
  int execute();
  void endModal(int command);
  bool isRunning() const { return running_; }
  // The innermost window running modally, or nullptr on the desktop.
  static TKVEDialog* innermost() { return innermost_; }
  // Ends the window because the program is being stopped: as OK when it keeps its edits on a
  // stop and they pass its checks, else as Cancel. Once; later calls do nothing.
  void endForStop();

  int helpContext = hcNoContext;
  // A form whose OK takes its edits: a stop takes them too when they pass its checks.
  bool keepsEditsOnStop = false;
  // Movable windows may be dragged by their title bar; the others keep their place.
  bool movable = false;
  // The icon at the left of the title bar; one click on it closes the window as Esc does.
  void showCloseIcon();

  // The record check run before OK closes the window; true by default.
  virtual bool valid(int command);
  // OK (when valid), Cancel and Help as the buttons of every form do them; false for any other
  // command.
  bool handleStandardCommand(int command);
  // The context F1 and the status line use now: by default the window's own, or the
  // application's (-1) when the window has none. Forms may answer per focused control.
  virtual int currentHelpContext() const;
  // Hint shown on the status line while the dialog runs and the focused control has none.
  finalcut::FString hint;

  // Called for every key before the focused control sees it; true = consumed.
  virtual bool preKey(finalcut::FWidget* source, finalcut::FKeyEvent* ev);

  // Focus order for moveFocus; controls hidden, disabled or not focusable are skipped.
  std::vector<finalcut::FWidget*> focusOrder;
  void moveFocus(finalcut::FWidget* from, int direction);
  // The keys of a form's fields: Enter moves on from a field (a focused button presses itself),
  // Down and Up move forward and back through focusOrder. True when the key was taken.
  bool moveByFieldKeys(finalcut::FWidget* source, finalcut::FKeyEvent* ev);
  // Moves the focus with the focus-out/focus-in events a Tab would send.
  void changeFocus(finalcut::FWidget* from, finalcut::FWidget* to);
  void refreshHint();
  void placeCursor();

 protected:
  void onAccel(finalcut::FAccelEvent* ev) override;
  void onKeyPress(finalcut::FKeyEvent* ev) override;
  void onMouseDown(finalcut::FMouseEvent* ev) override;
  void onMouseUp(finalcut::FMouseEvent* ev) override;
  void onChildFocusIn(finalcut::FFocusEvent* ev) override;
  // The title bar stands where the frame's top line would be, so that a window has as many
  // inner rows as its bounds say.
  void drawBorder() override;

 private:
  void restoreCaller();
  // The window's text on the status line while no control of it has one of its own.
  finalcut::FString windowHint() const;
  void lendHint(finalcut::FWidget& w, const finalcut::FString& text,
                const finalcut::FString& before);
  bool onCloseIcon(const finalcut::FMouseEvent& ev) const;

  static TKVEDialog* innermost_;
  bool running_ = false;
  bool endedForStop_ = false;
  bool closeIcon_ = false;
  finalcut::FString lentHint_;      // what lendHint gave the controls
  bool closePressed_ = false;       // the left button went down on the close icon
  finalcut::FWidget* focusBefore_;  // focused when this window was made
};

}  // namespace tessaly
