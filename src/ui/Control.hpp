#pragma once
// The widget model: plain objects holding the state of a window's controls, so that every
// window can be driven and inspected without a display. The Qt front end renders these.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tesmora::ui {

enum class ControlKind {
    Form,
    Button,
    BitBtn,
    SpeedButton,
    Label,
    StaticText,
    Edit,
    Memo,
    RichEdit,
    CheckBox,
    RadioButton,
    RadioGroup,
    ListBox,
    ComboBox,
    StringGrid,
    PageControl,
    TabSheet,
    GroupBox,
    Panel,
    StatusBar,
    Timer,
    MainMenu,
    PopupMenu,
    MenuItem,
    HtmlView,
    Image,
    Shape,
    ProgressBar,
};

// True for the kinds that hold other controls and are rendered as frames or pages.
bool IsContainerKind(ControlKind kind);

using Event = std::function<void()>;

enum class MouseButton { Left, Right, Middle };
// The modifier keys held at a mouse press.
struct ShiftState {
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;
};
using MouseEvent = std::function<void(MouseButton, ShiftState)>;

// Fires an event slot when one is connected: an event without a handler does nothing.
template <typename... Params, typename... Args>
void Fire(const std::function<void(Params...)>& event, Args&&... args) {
    if (event) event(std::forward<Args>(args)...);
}

// Colours are 0x00BBGGRR values as the design gives them.
using Color = std::uint32_t;
constexpr Color clBtnFace = 0x00F0F0F0;
constexpr Color clWindow = 0x00FFFFFF;
constexpr Color clYellow = 0x0000FFFF;
constexpr Color clRed = 0x000000FF;
constexpr Color clBlack = 0x00000000;
constexpr Color clInfoBk = 0x00E1FFFF;
constexpr Color clLime = 0x0000FF00;
constexpr Color RgbColor(int red, int green, int blue) {
    return static_cast<Color>(red) | (static_cast<Color>(green) << 8) | (static_cast<Color>(blue) << 16);
}

class Form;
class PopupMenu;

// Every control knows its name, its language-file tag, its parent and its place among its
// siblings; children register themselves in declaration order.
class Control {
public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    ControlKind Kind() const { return kind_; }
    const std::string& Name() const { return name_; }
    Control* Parent() const { return parent_; }
    const std::vector<Control*>& Children() const { return children_; }
    Form* OwnerForm();

    // Finds a control by name anywhere below this one (nullptr when there is none).
    Control* FindControl(const std::string& name);

    int Tag = 0;
    std::string Hint;
    bool Visible = true;
    // A control that an option of its window shows and hides keeps its room while hidden, so that
    // the window and the controls around it (its buttons) stay where they are.
    bool KeepsPlaceWhenHidden = false;
    bool Enabled = true;
    Color ControlColor = clBtnFace;
    // The menu a right click on the control opens, when it has one.
    PopupMenu* ContextMenu = nullptr;

    Event OnEnter;
    // The focus leaves the control; for a container, it leaves the controls in it for one outside.
    Event OnExit;
    Event OnRightClick;
    // A mouse button pressed on the control; a control with this handler takes its right
    // clicks here rather than through OnRightClick.
    MouseEvent OnMouseDown;
    // A mouse button released on the control, after the control took the click.
    MouseEvent OnMouseUp;

protected:
    // A form is the root and has no parent.
    Control(ControlKind kind, std::string name);
    Control(Control& parent, ControlKind kind, std::string name, int tag);

private:
    ControlKind kind_;
    std::string name_;
    Control* parent_ = nullptr;
    std::vector<Control*> children_;
};

}  // namespace tesmora::ui
