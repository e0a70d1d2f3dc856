#pragma once
// Renders any form of the widget model as Qt widgets, arranged as the form's layout declares; a form
// without a layout has its controls flow top to bottom in declaration order (containers become
// group boxes, frames and tab pages, neighbouring buttons a row). A user action calls the model's own
// method (so its event fires), and after every event all rendered widgets are brought up to date
// with the model, so a handler may change any control.

#include <QObject>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "qt/GridTableModel.hpp"
#include "ui/Controls.hpp"

class QAction;
class QBoxLayout;
class QFrame;
class QLabel;
class QMenu;
class QWidget;

namespace tesmora::qt {

class FormRenderer : public QObject {
    Q_OBJECT
public:
    using LeaveOut = std::function<bool(const ui::Control&)>;

    // Renders the form's controls into `surface`; controls for which `leaveOut` is true are not
    // rendered there (the caller may render them with RenderSeparately). Given `closing`, the
    // window's closing part, its last button row with what follows it in the form's column, is
    // rendered there instead, for the window to keep in view while the rest scrolls.
    FormRenderer(ui::Form& form, QWidget& surface, LeaveOut leaveOut = {}, QWidget* closing = nullptr);
    ~FormRenderer() override;
    FormRenderer(const FormRenderer&) = delete;
    FormRenderer& operator=(const FormRenderer&) = delete;

    // For a computation running inside an event: brings every rendered form up to date with the
    // model and lets the window system paint them. The user's input waits, and no event reaches
    // a form meanwhile, so no handler runs inside the computation.
    static void PaintAll();
    // Brings every rendered form up to date with the model.
    static void RefreshAll();
    // The widget of a control in any rendered form; nullptr when none shows it.
    static QWidget* RenderedWidget(const ui::Control& control);

    // A window shown beside the others: after its events every other window is brought up to date,
    // and it is after theirs.
    void SetModeless(bool modeless) { modeless_ = modeless; }

    // Renders one control with what it holds, for the caller to place (a MainMenu gives a
    // QMenuBar, a StatusBar a QStatusBar); it is kept up to date like the rest.
    QWidget* RenderSeparately(ui::Control& control, QWidget& parent);

    // Runs a model event, then the after-event step (Refresh unless replaced). An event without a
    // handler, events the renderer itself causes while refreshing, and events while PaintAll paints,
    // are dropped.
    void RunEvent(const std::function<void()>& action);
    void SetAfterEvent(std::function<void()> afterEvent) { afterEvent_ = std::move(afterEvent); }
    // Brings every rendered widget up to date with the model.
    void Refresh();

    QWidget* WidgetOf(const ui::Control& control) const;
    QAction* ActionOf(const ui::MenuItem& item) const;
    // A pop-up menu opens from the speed button whose drop-down menu it is, or on a right click on a
    // control that names it as its context menu.
    QMenu* MenuOf(const ui::PopupMenu& menu) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EventRunner Runner();
    QWidget* TitledWindow() const;
    void AfterEvent();
    // What the model asked of the front end during the event: a focus, a pop-up menu, a balloon.
    void ServeRequests();
    bool ShowItemHint(ui::ListBox& list, QObject& watched, const QPoint& globalPos);
    // The widget of a control placed in a layout, or nullptr for controls that take no place.
    QWidget* Render(ui::Control& control, QWidget& parent);
    // Fills a container's widget as declared, or with its children's flow when nothing is declared.
    void Fill(ui::Control& container, QWidget& widget, QBoxLayout& layout, const ui::Layout& declared);
    // Fills the window with the form's declared layout, its closing part apart where it has one.
    void FillWindow(QBoxLayout& layout, QWidget* closing);
    void LayOutChildren(ui::Control& container, QWidget& widget, QBoxLayout& layout);

    // The declared layout (FormLayout.cpp).
    struct Placed;
    Placed Arrange(const ui::Layout& node, QWidget& parent);
    Placed ArrangeColumn(const ui::Layout& node, QWidget& parent);
    Placed ArrangeRow(const ui::Layout& node, QWidget& parent);
    Placed ArrangeWrap(const ui::Layout& node, QWidget& parent);
    Placed ArrangeLabelled(const ui::Layout& node, QWidget& parent);
    // Lines and Chars: lists and texts a number of lines high, fields a number of characters wide.
    Placed ArrangeSized(const ui::Layout& node, QWidget& parent);
    Placed ArrangeGroup(const ui::Layout& node, QWidget& parent);
    Placed ArrangeButtons(const ui::Layout& node, QWidget& parent);
    Placed ArrangePicker(const ui::Layout& node, QWidget& parent);
    Placed ArrangeInCell(const ui::Layout& node, QWidget& parent);
    // A labelled field's caption, which names the field as its buddy, and the field.
    struct Labelled;
    Labelled ArrangeCaptioned(const ui::Layout& labelled, QWidget& parent);
    QWidget* RenderPanelGroup(ui::Panel& panel, QWidget& parent, const ui::Layout& content);
    // Menus and timers, which no layout places.
    void RenderPlacelessControls(ui::Control& container, QWidget& widget, QBoxLayout& layout);
    // Registers a rendered control: its common properties and `refresh` run at every Refresh.
    void Track(ui::Control& control, QWidget& widget, std::function<void()> refresh);
    void AddMenuItems(QWidget& menu, const std::vector<ui::MenuItem*>& items);

    QWidget* RenderButton(ui::Button& button, QWidget& parent);
    QWidget* RenderSpeedButton(ui::SpeedButton& button, QWidget& parent);
    QWidget* RenderLabel(ui::Label& label, QWidget& parent);
    QWidget* RenderEdit(ui::Edit& edit, QWidget& parent);
    QWidget* RenderMemo(ui::Memo& memo, QWidget& parent);
    // A plain text edit or a text edit in step with the memo, in the fixed-width font or its own;
    // `textShown` sets the look of the memo's text, in one change with the text, whenever the text
    // or the font is new.
    template <typename Edit>
    void TrackTextEdit(ui::Memo& memo, Edit& widget, bool fixedWidth, std::function<void()> textShown);
    QWidget* RenderCheckBox(ui::CheckBox& box, QWidget& parent);
    QWidget* RenderRadioButton(ui::RadioButton& button, QWidget& parent);
    QWidget* RenderRadioGroup(ui::RadioGroup& group, QWidget& parent);
    QWidget* RenderListBox(ui::ListBox& list, QWidget& parent);
    QWidget* RenderComboBox(ui::ComboBox& combo, QWidget& parent);
    QWidget* RenderGroupBox(ui::GroupBox& group, QWidget& parent, const ui::Layout& content = {});
    QWidget* RenderPanel(ui::Panel& panel, QWidget& parent);
    // `declared`: a Pages layout naming the content of some of its sheets.
    QWidget* RenderPageControl(ui::PageControl& pages, QWidget& parent, const ui::Layout* declared = nullptr);
    QWidget* RenderGrid(ui::StringGrid& grid, QWidget& parent);
    QWidget* RenderStatusBar(ui::StatusBar& bar, QWidget& parent);
    QWidget* RenderMainMenu(ui::MainMenu& menu, QWidget& parent);
    void RenderPopupMenu(ui::PopupMenu& menu, QWidget& parent);
    void KeepListedItems(ui::PopupMenu& menu, QMenu& popup);
    QWidget* RenderImage(ui::Image& image, QWidget& parent);
    QWidget* RenderProgressBar(ui::ProgressBar& bar, QWidget& parent);
    void RenderTimer(ui::Timer& timer, QWidget& parent);
    void RenderShape(ui::Shape& shape, QWidget& parent);
    // The focus left `control`: the containers around it that the focus left with it run their OnExit.
    void LeaveContainers(const ui::Control& control);
    // Puts the shape's frame around the widget of the control it frames, or hides it.
    void PlaceShape(const ui::Shape& shape);
    QWidget* RenderHtmlView(ui::HtmlView& view, QWidget& parent);

    ui::Form& form_;
    QWidget& surface_;
    LeaveOut leaveOut_;
    std::function<void()> afterEvent_;
    bool refreshing_ = false;
    bool modeless_ = false;
    std::vector<std::function<void()>> refreshers_;
    std::unordered_map<const ui::Control*, QWidget*> widgets_;
    std::unordered_map<const QObject*, ui::Control*> controlsOfWidgets_;
    std::unordered_map<const ui::MenuItem*, QAction*> actions_;
    std::unordered_map<const ui::PopupMenu*, QMenu*> popupMenus_;
    std::unordered_set<const ui::Timer*> timers_;
    std::unordered_map<const ui::Shape*, QFrame*> shapes_;
};

}  // namespace tesmora::qt
