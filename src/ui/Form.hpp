#pragma once

#include <optional>

#include "ui/Control.hpp"
#include "ui/Layout.hpp"

namespace tesmora::ui {

enum class ModalResult { None, Ok, Cancel, Yes, No, Abort, Retry, Ignore, Close };

// The keys a window answers itself: Enter presses its default button, Escape cancels it.
enum class Key { Enter, Escape };

class PopupMenu;

// A place beside the window another is opened from: this many pixels right of and below that
// window's top-left corner.
struct OpenerOffset {
    int Right = 0;
    int Down = 0;
};

// A control's long hint shown beside it, as a tool tip does.
struct Balloon {
    Control* At = nullptr;
    std::string Text;
};

// A window. Derived classes declare their controls as members, in the order they appear.
class Form : public Control {
public:
    explicit Form(std::string name) : Control(ControlKind::Form, std::move(name)) { Visible = false; }

    std::string Caption;
    // The title bar's text: the caption, marked by a window that holds unsaved changes.
    virtual std::string Title() const { return Caption; }
    ModalResult Result = ModalResult::None;
    int Width = 0;
    int Height = 0;
    bool Maximized = false;
    // The window opens at the top of the screen, centred across it.
    bool AtTopOfScreen = false;
    // The window opens there beside the window it is opened from; unset, centred on that window.
    std::optional<OpenerOffset> OpensAt;
    // The close button of the title bar; a window without it is left by its own buttons only.
    bool CloseBox = true;
    // The point size of the window's text; 0 keeps the desktop's.
    int FontSize = 0;
    // How the controls are arranged; empty: one below the other in declaration order.
    ui::Layout Layout;
    // The control that is to get the keyboard focus; the front end gives it and clears this.
    Control* FocusRequest = nullptr;
    // A menu to pop up at the mouse, shifted this many pixels to the right; the front end pops it up
    // and clears this.
    PopupMenu* PopupRequest = nullptr;
    int PopupOffset = 0;
    // A hint to show beside a control; the front end shows it and clears this.
    Balloon BalloonRequest;

    Event OnCreate;
    Event OnShow;
    Event OnActivate;
    Event OnClose;
    // Asked before the window closes; a handler that sets the flag false keeps it open.
    std::function<void(bool& canClose)> OnCloseQuery;
    // Sees Enter and Escape before the window's controls do; a handler that sets `handled` keeps
    // the key from them and from the window's own answer.
    std::function<void(Key key, bool& handled)> OnKeyPreview;

    // Ends a modal showing with the given result, as a button with a modal result does.
    void EndModal(ModalResult result) { Result = result; }

    // Runs the close query; true when the window may close (it then fires OnClose and hides).
    bool Close();
};

}  // namespace tesmora::ui
