#include "qt/FormRenderer.hpp"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QHelpEvent>
#include <QPixmap>
#include <QToolTip>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <memory>
#include <utility>

#include "qt/FixedWidthFont.hpp"
#include "qt/GridView.hpp"
#include "qt/QtConvert.hpp"
#include "ui/TabBlocks.hpp"

namespace tesmora::qt {

namespace {

using ui::ControlKind;

// The fewest characters a line of a text that wraps is wide.
constexpr int kWrappedLineCharacters = 26;

bool IsButtonKind(ControlKind kind) {
    return kind == ControlKind::Button || kind == ControlKind::BitBtn || kind == ControlKind::SpeedButton;
}

// Controls that show a variable amount of content take the spare room of their container.
bool Expands(const ui::Control& control) {
    switch (control.Kind()) {
        case ControlKind::Memo:
        case ControlKind::RichEdit:
        case ControlKind::ListBox:
        case ControlKind::StringGrid:
        case ControlKind::HtmlView:
            return true;
        case ControlKind::PageControl:
        case ControlKind::TabSheet:
        case ControlKind::GroupBox:
        case ControlKind::Panel:
            for (const ui::Control* child : control.Children()) {
                if (Expands(*child)) return true;
            }
            return false;
        default:
            return false;
    }
}

std::optional<QColor> TextColor(const ui::Control& control) {
    if (control.Kind() != ControlKind::Label && control.Kind() != ControlKind::StaticText) return std::nullopt;
    const ui::Color color = static_cast<const ui::Label&>(control).FontColor;
    return color == ui::clBlack ? std::nullopt : std::optional<QColor>(ToQColor(color));
}

QStringList ToQStringList(const std::vector<std::string>& items) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& item : items) list << ToQString(item);
    return list;
}

// The toolbar item that holds the widget, if a toolbar does.
QAction* ToolBarItemOf(QWidget& widget) {
    auto* bar = qobject_cast<QToolBar*>(widget.parentWidget());
    if (bar == nullptr) return nullptr;
    for (QAction* item : bar->actions()) {
        if (bar->widgetForAction(item) == &widget) return item;
    }
    return nullptr;
}

QStringList ItemTexts(const QComboBox& combo) {
    QStringList list;
    for (int i = 0; i < combo.count(); ++i) list << combo.itemText(i);
    return list;
}

// The wheel over a control whose choice it would step on, a page control's tabs or a list of
// choices, scrolls the scrolled area around the control instead, as over any other control: a
// window scrolled with the wheel never changes its analysis or a setting that passes under the
// pointer. Tabs and choices change by a click or a key.
class WheelScrollsAround : public QObject {
public:
    explicit WheelScrollsAround(QWidget& control) : QObject(&control) { control.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return false;
        auto& wheel = *static_cast<QWheelEvent*>(event);
        QAbstractScrollArea* around = nullptr;
        for (QWidget* outer = static_cast<QWidget*>(watched)->parentWidget(); outer != nullptr && around == nullptr;
             outer = outer->isWindow() ? nullptr : outer->parentWidget()) {
            around = qobject_cast<QAbstractScrollArea*>(outer);
        }
        if (around == nullptr) {
            wheel.ignore();
            return true;
        }
        QWidget* viewport = around->viewport();
        QWheelEvent scrolling(viewport->mapFromGlobal(wheel.globalPosition()), wheel.globalPosition(),
                              wheel.pixelDelta(), wheel.angleDelta(), wheel.buttons(), wheel.modifiers(),
                              wheel.phase(), wheel.inverted(), wheel.source(), wheel.pointingDevice());
        QCoreApplication::sendEvent(viewport, &scrolling);
        return true;
    }
};

// Shows the memo's lines in the edit as its setPlainText does, with what follows the first part
// of the text added at the end a part at a time, so that a long text is never held whole in UTF-16
// beside the document's own copy; like setPlainText, it leaves nothing to undo.
template <typename Edit>
void ShowMemoLines(Edit& widget, const io::TextLines& lines) {
    constexpr std::size_t kPartBytes = std::size_t{1} << 20;
    std::size_t next = 0;
    const auto part = [&] {
        QString text;
        for (std::size_t bytes = 0; next < lines.size() && bytes < kPartBytes; ++next) {
            if (next > 0) text += u'\n';
            text += QString::fromUtf8(lines[next].data(), static_cast<qsizetype>(lines[next].size()));
            bytes += lines[next].size() + 1;
        }
        return text;
    };
    widget.setPlainText(part());
    if (next == lines.size()) return;
    QTextDocument& document = *widget.document();
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    QTextCursor end(&document);
    end.movePosition(QTextCursor::End);
    while (next < lines.size()) end.insertText(part());
    document.setUndoRedoEnabled(undo);
    document.setModified(false);
}

// Whether the document shows the memo's lines, a block for each. The memo keeps no empty last
// line, so text typed up to a line break still shows the model's lines. A long text is compared
// line by line, never copied whole.
bool ShowsMemoLines(const QTextDocument& document, const io::TextLines& lines) {
    const auto blocks = static_cast<std::size_t>(document.blockCount());
    if (blocks != lines.size() && blocks != lines.size() + 1) return false;
    QTextBlock block = document.begin();
    for (std::string_view line : lines) {
        if (!QAnyStringView::equal(block.text(), QUtf8StringView(line.data(), static_cast<qsizetype>(line.size()))))
            return false;
        block = block.next();
    }
    return !block.isValid() || block.text().isEmpty();
}

// The model keeps a memo's selection as byte offsets into its UTF-8 text, the widget as
// positions in its UTF-16 text; a line break is one of either.
struct TextSelection {
    std::size_t Start = 0;
    std::size_t Length = 0;
    bool operator==(const TextSelection&) const = default;
};

// The widget's selection as the model counts it, kept inside the model's text (which holds no
// empty last line); the widget shows the model's lines.
template <typename Edit>
TextSelection ShownSelection(const Edit& widget, const io::TextLines& lines) {
    const QTextDocument& document = *widget.document();
    const QTextCursor cursor = widget.textCursor();
    const auto offset = [&](int position) {
        const QTextBlock block = document.findBlock(position);
        const auto number = static_cast<std::size_t>(std::max(block.blockNumber(), 0));
        std::size_t bytes = 0;
        for (std::size_t i = 0; i < number && i < lines.size(); ++i) bytes += lines[i].size() + 1;
        if (number >= lines.size()) return bytes > 0 ? bytes - 1 : 0;
        return bytes + std::min(static_cast<std::size_t>(block.text().left(position - block.position()).toUtf8().size()),
                                lines[number].size());
    };
    const std::size_t start = offset(cursor.selectionStart());
    return {start, offset(cursor.selectionEnd()) - start};
}

template <typename Edit>
void ShowSelection(Edit& widget, const ui::Memo& memo) {
    const QTextDocument& document = *widget.document();
    const auto position = [&](std::size_t offset) {
        int number = 0;
        for (std::string_view line : memo.Lines) {
            if (offset <= line.size() || number + 1 == static_cast<int>(memo.Lines.size())) {
                const auto within = static_cast<qsizetype>(std::min(offset, line.size()));
                return document.findBlockByNumber(number).position() +
                       static_cast<int>(QString::fromUtf8(line.data(), within).size());
            }
            offset -= line.size() + 1;
            ++number;
        }
        return 0;
    };
    QTextCursor cursor = widget.textCursor();
    cursor.setPosition(position(memo.SelStart));
    cursor.setPosition(position(memo.SelStart + memo.SelLength), QTextCursor::KeepAnchor);
    widget.setTextCursor(cursor);
    widget.ensureCursorVisible();
}

// The tab stops of a table line: a number ends at its column's right edge, any other field begins
// at its column's left edge.
QList<QTextOption::Tab> LineTabStops(std::string_view line, const std::vector<ui::TabColumn>& columns, qreal advance) {
    QList<QTextOption::Tab> stops;
    const std::vector<std::string_view> fields = ui::TabFields(line);
    for (std::size_t i = 1; i < fields.size() && i < columns.size(); ++i) {
        const ui::TabColumn& column = columns[i];
        if (ui::IsNumberField(fields[i]))
            stops.append(QTextOption::Tab((column.Start + column.Width) * advance, QTextOption::RightTab));
        else
            stops.append(QTextOption::Tab(column.Start * advance, QTextOption::LeftTab));
    }
    return stops;
}

// Sets out each block of TAB-separated lines of the edit's text as columns: every line of the
// block gets tab stops where the block's columns begin. The edit's font is fixed-width, so that a
// column is as wide as its widest field in characters.
void AlignTabBlocks(QTextEdit& widget, const std::vector<std::string>& lines) {
    constexpr int kGap = 2;
    const qreal advance = QFontMetricsF(widget.font()).horizontalAdvance(QLatin1Char('0'));
    QTextDocument& document = *widget.document();
    int first = 0;
    ui::ForEachTabBlock(lines, [&](std::span<const std::string> block, bool table) {
        const std::vector<ui::TabColumn> columns =
            table ? ui::TabLayout(block, kGap).Columns() : std::vector<ui::TabColumn>{};
        for (std::size_t i = 0; i < block.size(); ++i) {
            const QList<QTextOption::Tab> stops = LineTabStops(block[i], columns, advance);
            QTextCursor cursor(document.findBlockByNumber(first + static_cast<int>(i)));
            QTextBlockFormat format = cursor.blockFormat();
            if (format.tabPositions() == stops) continue;
            format.setTabPositions(stops);
            cursor.setBlockFormat(format);
        }
        first += static_cast<int>(block.size());
    });
}

// Sets out the TAB-separated fields of a plain edit's lines in columns: a tab stop after each
// column, which is as wide as its widest field among the first 200 lines (so that a text of a
// million lines is measured as quickly as a short one), at most 32 digits wide, and two blanks
// from the next. The fields of a line beyond them go on at the edit's usual tab stops.
void SetTabColumns(QPlainTextEdit& widget, const io::TextLines& lines) {
    constexpr std::size_t kMeasuredLines = 200;
    const QFontMetricsF metrics(widget.font());
    const qreal widest = 32 * metrics.horizontalAdvance(QLatin1Char('0'));
    const qreal gap = metrics.horizontalAdvance(QStringLiteral("  "));
    std::vector<qreal> widths;
    for (std::size_t i = 0; i < lines.size() && i < kMeasuredLines; ++i) {
        const std::vector<std::string_view> fields = ui::TabFields(lines[i]);
        // The last field of a line ends it: no tab stop follows it.
        if (widths.size() + 1 < fields.size()) widths.resize(fields.size() - 1, 0);
        for (std::size_t k = 0; k + 1 < fields.size(); ++k)
            widths[k] = std::max(widths[k], metrics.horizontalAdvance(ToQString(std::string(fields[k]))));
    }
    QList<QTextOption::Tab> stops;
    qreal stop = 0;
    for (const qreal width : widths) {
        stop += std::min(width, widest) + gap;
        stops.append(QTextOption::Tab(stop, QTextOption::LeftTab));
    }
    QTextOption option = widget.document()->defaultTextOption();
    option.setTabs(stops);
    widget.document()->setDefaultTextOption(option);
}

// The links of the lines, in the link colour and underlined.
void MarkLinks(QTextEdit& widget, const ui::RichEdit& memo) {
    if (!memo.LinkStart) return;
    QTextDocument& document = *widget.document();
    QTextCharFormat link;
    link.setForeground(widget.palette().link());
    link.setFontUnderline(true);
    int number = 0;
    for (std::string_view line : memo.Lines) {
        const std::size_t start = memo.LinkStart(line);
        const QTextBlock block = document.findBlockByNumber(number++);
        if (start == std::string_view::npos || !block.isValid()) continue;
        QTextCursor cursor(block);
        cursor.setPosition(block.position() + static_cast<int>(ToQString(std::string(line.substr(0, start))).size()));
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(link);
    }
}

// The caret writes plain text. A text edit gives what is typed, and a whole new text, the format
// of the character before its caret, and after a click on a link that is the link's look.
template <typename Edit>
void PlainCaret(Edit& widget) {
    QTextCursor caret = widget.textCursor();
    if (caret.hasSelection() || caret.charFormat() == QTextCharFormat()) return;
    caret.setCharFormat(QTextCharFormat());
    widget.setTextCursor(caret);
}

// How a report's text is shown: its TAB blocks in columns and its links marked. The look is no
// text the user could undo.
void ShowReportLook(QTextEdit& widget, const ui::RichEdit& memo) {
    QTextDocument& document = *widget.document();
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    AlignTabBlocks(widget, memo.Lines.Strings());
    MarkLinks(widget, memo);
    document.setUndoRedoEnabled(undo);
}

// True when the list's texts changed.
bool SyncListItems(QListWidget& list, const std::vector<std::string>& items) {
    const int count = static_cast<int>(items.size());
    bool changed = list.count() > count;
    while (list.count() > count) delete list.takeItem(list.count() - 1);
    for (int i = 0; i < count; ++i) {
        const QString text = ToQString(items[static_cast<std::size_t>(i)]);
        if (i < list.count()) {
            if (list.item(i)->text() == text) continue;
            list.item(i)->setText(text);
        } else {
            list.addItem(text);
        }
        changed = true;
    }
    return changed;
}

// A label shows its text as it stands: a name or label from the data that looks like markup is
// never drawn as rich text.
QLabel* PlainTextLabel(QWidget& parent) {
    auto* label = new QLabel(&parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A list box asks for room for a few names, not for Qt's generous default, or, showing its items
// whole, for the width of its longest item beside a scroll bar; it grows with its window. Narrower
// than that, it cuts its items in their middle rather than scrolling sideways.
class ListWidget : public QListWidget {
public:
    ListWidget(bool itemsWhole, QWidget* parent) : QListWidget(parent), itemsWhole_(itemsWhole) {
        if (!itemsWhole_) return;
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setTextElideMode(Qt::ElideMiddle);
    }
    QSize sizeHint() const override {
        const QFontMetrics metrics = fontMetrics();
        int width = 18 * metrics.averageCharWidth();
        if (itemsWhole_) width = std::max(width, sizeHintForColumn(0) + verticalScrollBar()->sizeHint().width());
        return {width + 2 * frameWidth(), 8 * (metrics.height() + 4) + 2 * frameWidth()};
    }

private:
    bool itemsWhole_;
};

// A button captioned with signs ("+", "...") is as narrow as the signs need, where the style would
// make every button a word wide.
void FitShortCaption(QPushButton& button) {
    const QString text = button.text();
    if (text.isEmpty() || std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); })) {
        button.setMinimumWidth(0);
        button.setMaximumWidth(QWIDGETSIZE_MAX);
        return;
    }
    const QFontMetrics metrics = button.fontMetrics();
    const int signs = metrics.horizontalAdvance(text) + 2 * metrics.averageCharWidth();
    button.setFixedWidth(std::max(signs, metrics.height() + 8));
}

// What a Pages layout declares for one of its sheets; a sheet it does not name keeps the flow.
const ui::Layout& SheetContent(const ui::Layout* declared, const ui::TabSheet& sheet) {
    static const ui::Layout flow;
    if (declared == nullptr) return flow;
    for (const ui::Layout& group : declared->Items) {
        if (group.Subject == &sheet) return group.Items.front();
    }
    return flow;
}

ui::MouseButton ModelButton(const QMouseEvent& mouse) {
    return mouse.button() == Qt::RightButton    ? ui::MouseButton::Right
           : mouse.button() == Qt::MiddleButton ? ui::MouseButton::Middle
                                                : ui::MouseButton::Left;
}

ui::ShiftState ModelShift(const QMouseEvent& mouse) {
    const Qt::KeyboardModifiers keys = mouse.modifiers();
    return {keys.testFlag(Qt::ShiftModifier), keys.testFlag(Qt::ControlModifier), keys.testFlag(Qt::AltModifier)};
}

}  // namespace

namespace {

// Every renderer alive: for PaintAll, and so that a window shown beside the others follows their
// events; and whether PaintAll is painting.
std::vector<FormRenderer*>& LiveRenderers() {
    static std::vector<FormRenderer*> renderers;
    return renderers;
}
bool paintingAll = false;

}  // namespace

FormRenderer::FormRenderer(ui::Form& form, QWidget& surface, LeaveOut leaveOut, QWidget* closing)
    : form_(form), surface_(surface), leaveOut_(std::move(leaveOut)) {
    FillWindow(*new QVBoxLayout(&surface_), closing);
    Refresh();
    LiveRenderers().push_back(this);
}

FormRenderer::~FormRenderer() { std::erase(LiveRenderers(), this); }

void FormRenderer::PaintAll() {
    if (paintingAll) return;
    const QScopedValueRollback guard(paintingAll, true);
    RefreshAll();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FormRenderer::RefreshAll() {
    for (FormRenderer* renderer : LiveRenderers()) renderer->Refresh();
}

QWidget* FormRenderer::RenderedWidget(const ui::Control& control) {
    for (const FormRenderer* renderer : LiveRenderers()) {
        if (QWidget* widget = renderer->WidgetOf(control)) return widget;
    }
    return nullptr;
}

QWidget* FormRenderer::RenderSeparately(ui::Control& control, QWidget& parent) {
    QWidget* widget = Render(control, parent);
    Refresh();
    return widget;
}

void FormRenderer::RunEvent(const std::function<void()>& action) {
    if (!action || refreshing_ || paintingAll) return;
    action();
    AfterEvent();
    const std::vector<FormRenderer*> others = LiveRenderers();
    for (FormRenderer* other : others) {
        const bool alive = std::find(LiveRenderers().begin(), LiveRenderers().end(), other) != LiveRenderers().end();
        if (other != this && alive && (modeless_ || other->modeless_)) other->AfterEvent();
    }
}

void FormRenderer::AfterEvent() {
    if (afterEvent_)
        afterEvent_();
    else
        Refresh();
}

EventRunner FormRenderer::Runner() {
    return [this](const std::function<void()>& action) { RunEvent(action); };
}

// The window whose title is the form's: the surface itself, the dialog it fills (also scrolled), or
// the main window it is the centre of.
QWidget* FormRenderer::TitledWindow() const {
    if (surface_.isWindow()) return &surface_;
    if (auto* dialog = qobject_cast<QDialog*>(surface_.window())) return dialog;
    auto* main = qobject_cast<QMainWindow*>(surface_.parentWidget());
    return main != nullptr && main->centralWidget() == &surface_ ? main : nullptr;
}

void FormRenderer::Refresh() {
    if (refreshing_) return;
    {
        const QScopedValueRollback guard(refreshing_, true);
        if (QWidget* window = TitledWindow()) window->setWindowTitle(ToQString(form_.Title()));
        ApplyColors(surface_, ExplicitBackground(form_.ControlColor));
        for (const auto& refresh : refreshers_) refresh();
    }
    ServeRequests();
}

// After the refresh, so that the control's OnEnter runs as for a move by the user.
void FormRenderer::ServeRequests() {
    if (ui::Control* focus = std::exchange(form_.FocusRequest, nullptr)) {
        if (QWidget* widget = WidgetOf(*focus)) widget->setFocus(Qt::OtherFocusReason);
    }
    if (ui::PopupMenu* menu = std::exchange(form_.PopupRequest, nullptr)) {
        if (QMenu* popup = MenuOf(*menu)) popup->popup(QCursor::pos() + QPoint(form_.PopupOffset, 0));
    }
    const ui::Balloon balloon = std::exchange(form_.BalloonRequest, {});
    if (QWidget* widget = balloon.At != nullptr ? WidgetOf(*balloon.At) : nullptr) {
        QToolTip::showText(widget->mapToGlobal(widget->rect().center()), ToQString(balloon.Text), widget);
    }
}

QWidget* FormRenderer::WidgetOf(const ui::Control& control) const {
    auto it = widgets_.find(&control);
    return it == widgets_.end() ? nullptr : it->second;
}

QAction* FormRenderer::ActionOf(const ui::MenuItem& item) const {
    auto it = actions_.find(&item);
    return it == actions_.end() ? nullptr : it->second;
}

QMenu* FormRenderer::MenuOf(const ui::PopupMenu& menu) const {
    auto it = popupMenus_.find(&menu);
    return it == popupMenus_.end() ? nullptr : it->second;
}

void FormRenderer::LayOutChildren(ui::Control& container, QWidget& widget, QBoxLayout& layout) {
    QHBoxLayout* buttonRow = nullptr;
    bool anyExpands = false;
    for (ui::Control* child : container.Children()) {
        if (leaveOut_ && leaveOut_(*child)) continue;
        QWidget* childWidget = Render(*child, widget);
        if (childWidget == nullptr) continue;
        if (child->Kind() == ControlKind::MainMenu) {
            layout.setMenuBar(childWidget);
            continue;
        }
        if (IsButtonKind(child->Kind())) {
            if (buttonRow == nullptr) {
                buttonRow = new QHBoxLayout;
                layout.addLayout(buttonRow);
            }
            buttonRow->addWidget(childWidget);
            continue;
        }
        if (buttonRow != nullptr) buttonRow->addStretch();
        buttonRow = nullptr;
        const bool expands = Expands(*child);
        anyExpands = anyExpands || expands;
        layout.addWidget(childWidget, expands ? 1 : 0);
    }
    if (buttonRow != nullptr) buttonRow->addStretch();
    if (!anyExpands) layout.addStretch();
}

QWidget* FormRenderer::Render(ui::Control& control, QWidget& parent) {
    switch (control.Kind()) {
        case ControlKind::Button:
        case ControlKind::BitBtn:
            return RenderButton(static_cast<ui::Button&>(control), parent);
        case ControlKind::SpeedButton:
            return RenderSpeedButton(static_cast<ui::SpeedButton&>(control), parent);
        case ControlKind::Label:
        case ControlKind::StaticText:
            return RenderLabel(static_cast<ui::Label&>(control), parent);
        case ControlKind::Edit:
            return RenderEdit(static_cast<ui::Edit&>(control), parent);
        case ControlKind::Memo:
        case ControlKind::RichEdit:
            return RenderMemo(static_cast<ui::Memo&>(control), parent);
        case ControlKind::CheckBox:
            return RenderCheckBox(static_cast<ui::CheckBox&>(control), parent);
        case ControlKind::RadioButton:
            return RenderRadioButton(static_cast<ui::RadioButton&>(control), parent);
        case ControlKind::RadioGroup:
            return RenderRadioGroup(static_cast<ui::RadioGroup&>(control), parent);
        case ControlKind::ListBox:
            return RenderListBox(static_cast<ui::ListBox&>(control), parent);
        case ControlKind::ComboBox:
            return RenderComboBox(static_cast<ui::ComboBox&>(control), parent);
        case ControlKind::GroupBox:
            return RenderGroupBox(static_cast<ui::GroupBox&>(control), parent);
        case ControlKind::Panel:
            return RenderPanel(static_cast<ui::Panel&>(control), parent);
        case ControlKind::PageControl:
            return RenderPageControl(static_cast<ui::PageControl&>(control), parent);
        case ControlKind::StringGrid:
            return RenderGrid(static_cast<ui::StringGrid&>(control), parent);
        case ControlKind::StatusBar:
            return RenderStatusBar(static_cast<ui::StatusBar&>(control), parent);
        case ControlKind::MainMenu:
            return RenderMainMenu(static_cast<ui::MainMenu&>(control), parent);
        case ControlKind::PopupMenu:
            RenderPopupMenu(static_cast<ui::PopupMenu&>(control), parent);
            return nullptr;
        case ControlKind::Timer:
            RenderTimer(static_cast<ui::Timer&>(control), parent);
            return nullptr;
        case ControlKind::Shape:
            RenderShape(static_cast<ui::Shape&>(control), parent);
            return nullptr;
        case ControlKind::HtmlView:
            return RenderHtmlView(static_cast<ui::HtmlView&>(control), parent);
        case ControlKind::Image:
            return RenderImage(static_cast<ui::Image&>(control), parent);
        case ControlKind::ProgressBar:
            return RenderProgressBar(static_cast<ui::ProgressBar&>(control), parent);
        case ControlKind::Form:
        case ControlKind::TabSheet:
        case ControlKind::MenuItem:
            // Only inside their page control or menu.
            return nullptr;
    }
    return nullptr;
}

void FormRenderer::Track(ui::Control& control, QWidget& widget, std::function<void()> refresh) {
    widgets_.emplace(&control, &widget);
    controlsOfWidgets_[&widget] = &control;
    widget.setObjectName(ToQString(control.Name()));
    if (control.KeepsPlaceWhenHidden) {
        QSizePolicy policy = widget.sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget.setSizePolicy(policy);
    }
    widget.installEventFilter(this);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(&widget)) {
        controlsOfWidgets_[area->viewport()] = &control;
        area->viewport()->installEventFilter(this);
    }
    refreshers_.push_back([&control, &widget, refresh = std::move(refresh)] {
        const QSignalBlocker blocker(&widget);
        // A toolbar shows and hides its items through their actions, and itself hides those it has
        // folded away; a page shows and hides with its tab, which its page control handles.
        if (QAction* item = ToolBarItemOf(widget)) {
            if (item->isVisible() != control.Visible) item->setVisible(control.Visible);
        } else if (control.Kind() != ControlKind::TabSheet && widget.isHidden() == control.Visible) {
            widget.setVisible(control.Visible);
        }
        // A hidden widget lays out nothing inside it, so its layout would keep the room it had
        // before its texts came.
        if (control.KeepsPlaceWhenHidden && !control.Visible) widget.updateGeometry();
        widget.setEnabled(control.Enabled);
        widget.setToolTip(ShortHint(control.Hint));
        widget.setStatusTip(LongHint(control.Hint));
        ApplyColors(widget, ExplicitBackground(control.ControlColor), TextColor(control));
        if (refresh) refresh();
    });
}

bool FormRenderer::eventFilter(QObject* watched, QEvent* event) {
    auto it = controlsOfWidgets_.find(watched);
    if (it == controlsOfWidgets_.end()) return false;
    ui::Control& control = *it->second;
    switch (event->type()) {
        case QEvent::ContextMenu:
            if (control.Kind() == ControlKind::ListBox && static_cast<ui::ListBox&>(control).OnItemRightClick) {
                auto* view = qobject_cast<QListWidget*>(watched);
                if (view == nullptr) view = qobject_cast<QListWidget*>(static_cast<QWidget*>(watched)->parentWidget());
                const QPoint global = static_cast<QContextMenuEvent*>(event)->globalPos();
                const int item = view != nullptr ? view->indexAt(view->viewport()->mapFromGlobal(global)).row() : -1;
                auto& list = static_cast<ui::ListBox&>(control);
                RunEvent([&list, item] { list.OnItemRightClick(item); });
                return true;
            }
            if (control.ContextMenu != nullptr) {
                if (QMenu* menu = MenuOf(*control.ContextMenu)) {
                    menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
                }
                return true;
            }
            if (!control.OnRightClick || control.OnMouseDown) return false;
            RunEvent([&control] { control.OnRightClick(); });
            return true;
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            // Focus moving between windows or into a menu is no move between controls.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
            const ui::Event& handler = event->type() == QEvent::FocusIn ? control.OnEnter : control.OnExit;
            if (handler) RunEvent(handler);
            if (event->type() == QEvent::FocusOut) LeaveContainers(control);
            return false;
        }
        case QEvent::MouseButtonPress: {
            if (!control.OnMouseDown) return false;
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const ui::MouseButton button = ModelButton(*mouse);
            const ui::ShiftState shift = ModelShift(*mouse);
            RunEvent([&control, button, shift] { control.OnMouseDown(button, shift); });
            return false;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (control.OnMouseUp) {
                const ui::MouseButton button = ModelButton(*mouse);
                const ui::ShiftState shift = ModelShift(*mouse);
                // After the widget has taken the click, as a selection made by it comes first.
                QTimer::singleShot(0, this, [this, &control, button, shift] {
                    RunEvent([&control, button, shift] { ui::Fire(control.OnMouseUp, button, shift); });
                });
            }
            if (mouse->button() != Qt::LeftButton) return false;
            const bool isLabel = control.Kind() == ControlKind::Label || control.Kind() == ControlKind::StaticText;
            const ui::Event* click = isLabel ? &static_cast<ui::Label&>(control).OnClick
                                     : control.Kind() == ControlKind::Edit ? &static_cast<ui::Edit&>(control).OnClick
                                                                            : nullptr;
            if (click != nullptr && *click) RunEvent(*click);
            return false;
        }
        case QEvent::MouseButtonDblClick: {
            const bool isMemo = control.Kind() == ControlKind::Memo || control.Kind() == ControlKind::RichEdit;
            if (!isMemo || !static_cast<ui::Memo&>(control).OnDblClick) return false;
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
            RunEvent(static_cast<ui::Memo&>(control).OnDblClick);
            return true;
        }
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            for (const auto& framed : shapes_) {
                if (framed.first->Around == &control) PlaceShape(*framed.first);
            }
            return false;
        case QEvent::ToolTip:
            if (control.Kind() != ControlKind::ListBox || !static_cast<ui::ListBox&>(control).ItemHint) return false;
            return ShowItemHint(static_cast<ui::ListBox&>(control), *watched,
                                static_cast<QHelpEvent*>(event)->globalPos());
        default:
            return false;
    }
}

// The hint of the item under the mouse; off the items the list's own tool tip shows.
bool FormRenderer::ShowItemHint(ui::ListBox& list, QObject& watched, const QPoint& globalPos) {
    auto* view = qobject_cast<QListWidget*>(&watched);
    if (view == nullptr) view = qobject_cast<QListWidget*>(static_cast<QWidget&>(watched).parentWidget());
    if (view == nullptr) return false;
    const int item = view->indexAt(view->viewport()->mapFromGlobal(globalPos)).row();
    if (item < 0) return false;
    const std::string hint = list.ItemHint(item);
    if (hint.empty())
        QToolTip::hideText();
    else
        QToolTip::showText(globalPos, ToQString(hint), view->viewport(), view->visualItemRect(view->item(item)));
    return true;
}

QWidget* FormRenderer::RenderButton(ui::Button& button, QWidget& parent) {
    auto* widget = new QPushButton(&parent);
    connect(widget, &QPushButton::clicked, this, [this, &button] { RunEvent([&button] { button.Click(); }); });
    Track(button, *widget, [widget, &button] {
        widget->setText(ToQString(button.Caption));
        widget->setDefault(button.Default);
        FitShortCaption(*widget);
    });
    return widget;
}

QWidget* FormRenderer::RenderSpeedButton(ui::SpeedButton& button, QWidget& parent) {
    auto* widget = new QToolButton(&parent);
    widget->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (button.DropDownMenu != nullptr) {
        RenderPopupMenu(*button.DropDownMenu, parent);
        widget->setMenu(popupMenus_.at(button.DropDownMenu));
        widget->setPopupMode(QToolButton::InstantPopup);
    } else {
        connect(widget, &QToolButton::clicked, this, [this, &button] { RunEvent([&button] { button.Click(); }); });
    }
    Track(button, *widget, [widget, &button] {
        widget->setText(ToQString(button.Caption));
        widget->setCheckable(button.GroupIndex != 0);
        widget->setChecked(button.Down);
        // The style draws the drop-down mark over the text's end; the button makes room for it.
        if (button.DropDownMenu != nullptr) {
            const int mark = widget->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, widget);
            widget->setMinimumWidth(widget->sizeHint().width() + 2 * mark);
        }
    });
    return widget;
}

QWidget* FormRenderer::RenderLabel(ui::Label& label, QWidget& parent) {
    auto* widget = PlainTextLabel(parent);
    if (label.WordWrap) {
        widget->setWordWrap(true);
        widget->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    Track(label, *widget, [widget, &label] {
        widget->setText(CaptionWithoutAccelerators(label.Caption));
        // A text that wraps takes the width its place gives, but never so little that its lines
        // hold a word or two.
        if (label.WordWrap) widget->setMinimumWidth(kWrappedLineCharacters * widget->fontMetrics().averageCharWidth());
    });
    return widget;
}

QWidget* FormRenderer::RenderEdit(ui::Edit& edit, QWidget& parent) {
    auto* widget = new QLineEdit(&parent);
    connect(widget, &QLineEdit::textEdited, this,
            [this, &edit](const QString& text) { RunEvent([&] { edit.SetText(ToUtf8(text)); }); });
    Track(edit, *widget, [widget, &edit] {
        const QString text = ToQString(edit.Text);
        if (widget->text() != text) widget->setText(text);
        widget->setReadOnly(edit.ReadOnly);
        widget->setMaxLength(edit.MaxLength > 0 ? edit.MaxLength : 32767);
    });
    return widget;
}

// A rich edit that sets out its TAB blocks as columns is a text edit, whose paragraphs take tab
// stops of their own, in a fixed-width font; every other memo is a plain text edit, whose tab stops
// are its TAB columns' when it shows them.
QWidget* FormRenderer::RenderMemo(ui::Memo& memo, QWidget& parent) {
    const bool aligned = memo.Kind() == ControlKind::RichEdit && static_cast<ui::RichEdit&>(memo).AlignsTabBlocks;
    if (!aligned) {
        auto* widget = new QPlainTextEdit(&parent);
        std::function<void()> textShown;
        if (memo.ShowsTabColumns) textShown = [widget, &memo] { SetTabColumns(*widget, memo.Lines); };
        TrackTextEdit(memo, *widget, false, textShown);
        return widget;
    }
    auto* widget = new QTextEdit(&parent);
    widget->setAcceptRichText(false);
    connect(widget, &QTextEdit::cursorPositionChanged, widget, [widget] { PlainCaret(*widget); });
    TrackTextEdit(memo, *widget, true,
                  [widget, &memo] { ShowReportLook(*widget, static_cast<const ui::RichEdit&>(memo)); });
    return widget;
}

template <typename Edit>
void FormRenderer::TrackTextEdit(ui::Memo& memo, Edit& widget, bool fixedWidth, std::function<void()> textShown) {
    // Typing moves the caret before the text is reported; the selection then waits for the
    // text, so that a refresh never puts stale text back.
    const auto capture = [this, &widget, &memo](bool typed) {
        if (!typed && !ShowsMemoLines(*widget.document(), memo.Lines)) return;
        RunEvent([&widget, &memo, typed] {
            if (typed) memo.SetText(ToUtf8(widget.toPlainText()));
            const TextSelection selection = ShownSelection(widget, memo.Lines);
            memo.Select(selection.Start, selection.Length);
        });
    };
    connect(&widget, &Edit::textChanged, this, [capture] { capture(true); });
    connect(&widget, &Edit::cursorPositionChanged, this, [capture] { capture(false); });
    connect(&widget, &Edit::selectionChanged, this, [capture] { capture(false); });
    Track(memo, widget, [&widget, &memo, fixedWidth, textShown] {
        const int fontSize = memo.Kind() == ControlKind::RichEdit ? static_cast<ui::RichEdit&>(memo).FontSize : 0;
        QFont font = fixedWidth ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : widget.font();
        if (fontSize > 0) font.setPointSize(fontSize);
        if (fixedWidth) font = FixedWidthFont(font);
        const bool fontChanged = widget.font() != font;
        if (fontChanged) widget.setFont(font);
        // The text and its look reach the document's layout as one change, which it lays out
        // from the first line on. A later change of some lines, made while the layout was still
        // working through a long text bit by bit, would leave every line after them that it had
        // not reached yet without a place: the layout only moves the lines outside a change. A
        // new font gives the look new measures, so the text is shown afresh with them.
        if (!ShowsMemoLines(*widget.document(), memo.Lines) || (fontChanged && textShown)) {
            QTextCursor change(widget.document());
            change.beginEditBlock();
            QTextCursor caret = widget.textCursor();
            caret.clearSelection();
            widget.setTextCursor(caret);
            PlainCaret(widget);
            ShowMemoLines(widget, memo.Lines);
            if (textShown) textShown();
            change.endEditBlock();
        }
        if (ShownSelection(widget, memo.Lines) != TextSelection{memo.SelStart, memo.SelLength}) {
            ShowSelection(widget, memo);
        }
        widget.setReadOnly(memo.ReadOnly);
        widget.setLineWrapMode(memo.WordWrap ? Edit::WidgetWidth : Edit::NoWrap);
    });
}

// A text browser runs no scripts and loads images and pages from local files only; it follows no
// link by itself, so the model decides what a click does.
QWidget* FormRenderer::RenderHtmlView(ui::HtmlView& view, QWidget& parent) {
    auto* widget = new QTextBrowser(&parent);
    widget->setOpenLinks(false);
    widget->setOpenExternalLinks(false);
    connect(widget, &QTextBrowser::anchorClicked, this, [this, widget, &view](const QUrl& link) {
        const QUrl url = widget->source().resolved(link);
        std::string address;
        if (url.isLocalFile()) {
            address = ToUtf8(url.toLocalFile());
            if (url.hasFragment()) address += "#" + ToUtf8(url.fragment(QUrl::FullyDecoded));
        } else {
            address = ToUtf8(url.toString(QUrl::FullyEncoded));
        }
        RunEvent([&view, address] {
            if (view.OnLinkClicked) view.OnLinkClicked(address);
        });
    });
    // The page is moved to its anchor only when the model names another place, not at every refresh.
    auto shown = std::make_shared<std::pair<std::filesystem::path, std::string>>();
    Track(view, *widget, [widget, &view, shown] {
        if (shown->first == view.Source && shown->second == view.Anchor) return;
        *shown = {view.Source, view.Anchor};
        const QUrl source = view.Source.empty() ? QUrl() : QUrl::fromLocalFile(ToQString(view.Source.string()));
        if (source.isEmpty())
            widget->clear();
        else if (widget->source() != source)
            widget->setSource(source, QTextDocument::HtmlResource);
        if (!view.Anchor.empty()) widget->scrollToAnchor(ToQString(view.Anchor));
    });
    return widget;
}

QWidget* FormRenderer::RenderCheckBox(ui::CheckBox& box, QWidget& parent) {
    auto* widget = new QCheckBox(&parent);
    connect(widget, &QCheckBox::clicked, this,
            [this, &box](bool checked) { RunEvent([&] { box.SetChecked(checked); }); });
    Track(box, *widget, [widget, &box] {
        widget->setText(ToQString(box.Caption));
        widget->setChecked(box.Checked);
    });
    return widget;
}

// The model keeps radio buttons exclusive; Qt's own exclusivity would stop it from unchecking them all.
QWidget* FormRenderer::RenderRadioButton(ui::RadioButton& button, QWidget& parent) {
    auto* widget = new QRadioButton(&parent);
    widget->setAutoExclusive(false);
    connect(widget, &QRadioButton::clicked, this, [this, &button] { RunEvent([&button] { button.Click(); }); });
    Track(button, *widget, [widget, &button] {
        widget->setText(ToQString(button.Caption));
        widget->setChecked(button.Checked);
    });
    return widget;
}

QWidget* FormRenderer::RenderRadioGroup(ui::RadioGroup& group, QWidget& parent) {
    auto* box = new QGroupBox(&parent);
    auto* layout = new QGridLayout(box);
    auto buttons = std::make_shared<std::vector<QRadioButton*>>();
    auto rebuild = [this, box, layout, buttons, &group] {
        for (QRadioButton* button : *buttons) {
            button->hide();
            button->deleteLater();
        }
        buttons->clear();
        const int count = group.Count();
        const int columns = std::max(group.Columns, 1);
        const int rows = (count + columns - 1) / columns;
        for (int i = 0; i < count; ++i) {
            auto* button = new QRadioButton(box);
            button->setAutoExclusive(false);
            connect(button, &QRadioButton::clicked, this,
                    [this, &group, i] { RunEvent([&group, i] { group.SetItemIndex(i); }); });
            layout->addWidget(button, i % rows, i / rows);
            buttons->push_back(button);
        }
    };
    Track(group, *box, [box, buttons, rebuild, &group] {
        box->setTitle(ToQString(group.Caption));
        if (static_cast<int>(buttons->size()) != group.Count()) rebuild();
        for (int i = 0; i < group.Count(); ++i) {
            QRadioButton* button = (*buttons)[static_cast<std::size_t>(i)];
            const QSignalBlocker blocker(button);
            button->setText(ToQString(group.Items[static_cast<std::size_t>(i)]));
            button->setChecked(i == group.ItemIndex);
        }
    });
    return box;
}

QWidget* FormRenderer::RenderListBox(ui::ListBox& list, QWidget& parent) {
    auto* widget = new ListWidget(list.ItemsWhole, &parent);
    connect(widget, &QListWidget::itemSelectionChanged, this, [this, widget, &list] {
        RunEvent([widget, &list] {
            for (int i = 0; i < widget->count() && i < list.Count(); ++i) {
                const bool selected = widget->item(i)->isSelected();
                if (selected != list.Selected(i)) list.SetSelected(i, selected);
            }
            if (list.MultiSelect) list.ItemIndex = widget->currentRow();
            ui::Fire(list.OnClick);
        });
    });
    connect(widget, &QListWidget::itemDoubleClicked, this, [this, &list] { RunEvent(list.OnDblClick); });
    connect(widget, &QListWidget::itemChanged, this, [this, widget, &list](QListWidgetItem* item) {
        if (!list.CheckBoxes) return;
        const int index = widget->row(item);
        const bool checked = item->checkState() == Qt::Checked;
        if (checked != list.ItemChecked(index)) RunEvent([&list, index, checked] { list.SetItemChecked(index, checked); });
    });
    Track(list, *widget, [widget, &list] {
        widget->setSelectionMode(list.MultiSelect ? QAbstractItemView::ExtendedSelection
                                                  : QAbstractItemView::SingleSelection);
        // A list that shows its items whole asks for the width of the items it has now.
        if (SyncListItems(*widget, list.Items) && list.ItemsWhole) widget->updateGeometry();
        for (int i = 0; i < widget->count(); ++i) {
            QListWidgetItem* item = widget->item(i);
            const Qt::ItemFlags usable = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            const Qt::ItemFlags flags = list.ItemEnabled(i) ? item->flags() | usable : item->flags() & ~usable;
            if (item->flags() != flags) item->setFlags(flags);
            if (item->isSelected() != list.Selected(i)) item->setSelected(list.Selected(i));
            if (!list.CheckBoxes) continue;
            const QSignalBlocker blocker(widget);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            const Qt::CheckState state = list.ItemChecked(i) ? Qt::Checked : Qt::Unchecked;
            if (item->checkState() != state) item->setCheckState(state);
        }
        if (widget->currentRow() != list.ItemIndex)
            widget->setCurrentRow(list.ItemIndex, QItemSelectionModel::NoUpdate);
    });
    return widget;
}

QWidget* FormRenderer::RenderComboBox(ui::ComboBox& combo, QWidget& parent) {
    auto* widget = new QComboBox(&parent);
    // As wide as its longest item, also after the items change with the language.
    widget->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    new WheelScrollsAround(*widget);
    connect(widget, &QComboBox::activated, this, [this, &combo](int index) { RunEvent([&] { combo.Choose(index); }); });
    auto connectTyping = [this, widget, &combo] {
        connect(widget->lineEdit(), &QLineEdit::textEdited, this, [this, &combo](const QString& text) {
            RunEvent([&] {
                combo.Text = ToUtf8(text);
                ui::Fire(combo.OnChange);
            });
        });
    };
    Track(combo, *widget, [widget, connectTyping, &combo] {
        if (widget->isEditable() == combo.DropDownList) {
            widget->setEditable(!combo.DropDownList);
            if (widget->isEditable()) connectTyping();
        }
        const QStringList items = ToQStringList(combo.Items);
        if (ItemTexts(*widget) != items) {
            widget->clear();
            widget->addItems(items);
        }
        if (widget->currentIndex() != combo.ItemIndex) widget->setCurrentIndex(combo.ItemIndex);
        if (widget->isEditable() && widget->currentText() != ToQString(combo.Text)) {
            widget->setEditText(ToQString(combo.Text));
        }
    });
    return widget;
}

QWidget* FormRenderer::RenderGroupBox(ui::GroupBox& group, QWidget& parent, const ui::Layout& content) {
    auto* box = new QGroupBox(&parent);
    Fill(group, *box, *new QVBoxLayout(box), content);
    Track(group, *box, [box, &group] { box->setTitle(ToQString(group.Caption)); });
    return box;
}

QWidget* FormRenderer::RenderPanel(ui::Panel& panel, QWidget& parent) {
    auto* frame = new QFrame(&parent);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto* layout = new QVBoxLayout(frame);
    auto* caption = PlainTextLabel(*frame);
    caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(caption);
    LayOutChildren(panel, *frame, *layout);
    Track(panel, *frame, [caption, &panel] {
        caption->setText(CaptionWithoutAccelerators(panel.Caption));
        caption->setVisible(!panel.Caption.empty());
    });
    return frame;
}

QWidget* FormRenderer::RenderPageControl(ui::PageControl& pages, QWidget& parent, const ui::Layout* declared) {
    auto* tabs = new QTabWidget(&parent);
    new WheelScrollsAround(*tabs->tabBar());
    const std::vector<ui::TabSheet*> sheets = pages.Pages();
    for (int index = 0; index < static_cast<int>(sheets.size()); ++index) {
        ui::TabSheet& sheet = *sheets[static_cast<std::size_t>(index)];
        auto* page = new QWidget;
        Fill(sheet, *page, *new QVBoxLayout(page), SheetContent(declared, sheet));
        tabs->addTab(page, QString());
        Track(sheet, *page, [tabs, index, &sheet] {
            tabs->setTabText(index, ToQString(sheet.Caption));
            tabs->setTabVisible(index, sheet.TabVisible);
            tabs->setTabEnabled(index, sheet.Enabled);
        });
    }
    connect(tabs, &QTabWidget::currentChanged, this,
            [this, &pages](int index) { RunEvent([&] { pages.SelectPage(index); }); });
    Track(pages, *tabs, [tabs, &pages] {
        if (tabs->currentIndex() != pages.ActivePageIndex) tabs->setCurrentIndex(pages.ActivePageIndex);
    });
    return tabs;
}

QWidget* FormRenderer::RenderGrid(ui::StringGrid& grid, QWidget& parent) {
    auto* view = new GridView(grid, Runner(), &parent);
    Track(grid, *view, [view] { view->SyncFromGrid(); });
    return view;
}

QWidget* FormRenderer::RenderStatusBar(ui::StatusBar& bar, QWidget& parent) {
    auto* widget = new QStatusBar(&parent);
    auto labels = std::make_shared<std::vector<QLabel*>>();
    Track(bar, *widget, [widget, labels, &bar] {
        const std::vector<std::string> texts = bar.SimplePanel ? std::vector<std::string>{bar.SimpleText} : bar.Panels;
        while (labels->size() > texts.size()) {
            delete labels->back();
            labels->pop_back();
        }
        while (labels->size() < texts.size()) {
            auto* label = PlainTextLabel(*widget);
            widget->addWidget(label, bar.SimplePanel ? 1 : 0);
            labels->push_back(label);
        }
        for (std::size_t i = 0; i < texts.size(); ++i) (*labels)[i]->setText(CaptionWithoutAccelerators(texts[i]));
    });
    return widget;
}

// Menus are components, not controls on the window: their own Visible says nothing about the bar.
QWidget* FormRenderer::RenderMainMenu(ui::MainMenu& menu, QWidget& parent) {
    auto* bar = new QMenuBar(&parent);
    AddMenuItems(*bar, menu.Items());
    widgets_.emplace(&menu, bar);
    return bar;
}

void FormRenderer::RenderPopupMenu(ui::PopupMenu& menu, QWidget& parent) {
    // A drop-down button renders its menu as soon as it is rendered itself.
    if (popupMenus_.count(&menu) != 0) return;
    auto* popup = new QMenu(&parent);
    AddMenuItems(*popup, menu.Items());
    popupMenus_.emplace(&menu, popup);
    KeepListedItems(menu, *popup);
}

// The items made while the program runs follow the model's list at every refresh.
void FormRenderer::KeepListedItems(ui::PopupMenu& menu, QMenu& popup) {
    auto listed = std::make_shared<std::vector<QAction*>>();
    refreshers_.push_back([this, listed, &menu, &popup] {
        const bool same = listed->size() == menu.ListedItems.size() &&
                          std::equal(listed->begin(), listed->end(), menu.ListedItems.begin(),
                                     [](const QAction* action, const std::string& text) {
                                         return action->text() == ToQString(text);
                                     });
        if (same) return;
        for (QAction* action : *listed) delete action;
        listed->clear();
        for (std::size_t index = 0; index < menu.ListedItems.size(); ++index) {
            QAction* action = popup.addAction(ToQString(menu.ListedItems[index]));
            connect(action, &QAction::triggered, this,
                    [this, &menu, index] { RunEvent([&menu, index] { menu.ChooseListedItem(static_cast<int>(index)); }); });
            listed->push_back(action);
        }
    });
}

// The picture is read again when its file changes; a file that cannot be read shows nothing.
QWidget* FormRenderer::RenderImage(ui::Image& image, QWidget& parent) {
    auto* widget = new QLabel(&parent);
    auto shown = std::make_shared<std::optional<std::filesystem::path>>();
    Track(image, *widget, [widget, shown, &image] {
        if (*shown == image.Picture) return;
        *shown = image.Picture;
        widget->setPixmap(QPixmap(ToQString(image.Picture.string())));
    });
    return widget;
}

QWidget* FormRenderer::RenderProgressBar(ui::ProgressBar& bar, QWidget& parent) {
    auto* widget = new QProgressBar(&parent);
    widget->setTextVisible(false);
    Track(bar, *widget, [widget, &bar] {
        widget->setRange(0, std::max(bar.Max, 1));
        widget->setValue(std::clamp(bar.Position, 0, std::max(bar.Max, 1)));
    });
    return widget;
}

void FormRenderer::AddMenuItems(QWidget& menu, const std::vector<ui::MenuItem*>& items) {
    for (ui::MenuItem* item : items) {
        QAction* action = nullptr;
        if (item->Items().empty()) {
            action = new QAction(&menu);
            connect(action, &QAction::triggered, this, [this, item] { RunEvent([item] { item->Click(); }); });
        } else {
            auto* submenu = new QMenu(&menu);
            AddMenuItems(*submenu, item->Items());
            action = submenu->menuAction();
        }
        menu.addAction(action);
        actions_.emplace(item, action);
        refreshers_.push_back([action, item] {
            const QSignalBlocker blocker(action);
            const bool separator = item->Caption == "-";
            action->setSeparator(separator);
            // Some styles draw a separator's text as a section title.
            action->setText(separator ? QString() : ToQString(item->Caption));
            action->setShortcut(QKeySequence(ToQString(item->ShortCut)));
            action->setCheckable(item->Checked);
            action->setChecked(item->Checked);
            action->setVisible(item->Visible);
            action->setEnabled(item->Enabled);
            action->setStatusTip(LongHint(item->Hint));
        });
    }
}

void FormRenderer::RenderTimer(ui::Timer& timer, QWidget& parent) {
    if (!timers_.insert(&timer).second) return;
    auto* qtimer = new QTimer(&parent);
    connect(qtimer, &QTimer::timeout, this, [this, &timer] { RunEvent([&timer] { timer.Tick(); }); });
    refreshers_.push_back([qtimer, &timer] {
        const bool running = timer.Enabled && timer.Interval > 0;
        if (qtimer->interval() != timer.Interval) qtimer->setInterval(timer.Interval);
        if (running && !qtimer->isActive()) qtimer->start();
        if (!running && qtimer->isActive()) qtimer->stop();
    });
}

void FormRenderer::RenderShape(ui::Shape& shape, QWidget& parent) {
    if (shapes_.contains(&shape)) return;
    auto* frame = new QFrame(&parent);
    frame->setObjectName(ToQString(shape.Name()));
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->hide();
    shapes_.emplace(&shape, frame);
    refreshers_.push_back([this, &shape] { PlaceShape(shape); });
}

void FormRenderer::PlaceShape(const ui::Shape& shape) {
    QFrame* frame = shapes_.at(&shape);
    QWidget* target = shape.Around != nullptr ? WidgetOf(*shape.Around) : nullptr;
    QWidget* place = target != nullptr ? target->parentWidget() : nullptr;
    if (!shape.Visible || place == nullptr || !target->isVisibleTo(place)) {
        frame->hide();
        return;
    }
    // A sibling of the framed widget, so that it moves with it.
    if (frame->parentWidget() != place) frame->setParent(place);
    const QString sheet = QStringLiteral("QFrame { border: %1px solid %2; background: transparent; }")
                              .arg(shape.PenWidth)
                              .arg(ToQColor(shape.PenColor).name());
    if (frame->styleSheet() != sheet) frame->setStyleSheet(sheet);
    const int m = shape.Margin;
    frame->setGeometry(target->geometry().adjusted(-m, -m, m, m));
    frame->show();
    frame->raise();
}

void FormRenderer::LeaveContainers(const ui::Control& control) {
    // While the focus moves, the widget that gets it is the application's focus widget already.
    const ui::Control* next = nullptr;
    for (const QWidget* widget = QApplication::focusWidget(); widget != nullptr && next == nullptr;
         widget = widget->parentWidget()) {
        if (auto it = controlsOfWidgets_.find(widget); it != controlsOfWidgets_.end()) next = it->second;
    }
    // The containers of the model hold their controls wherever the layout draws them.
    const auto within = [](const ui::Control* inner, const ui::Control& outer) {
        for (; inner != nullptr; inner = inner->Parent()) {
            if (inner == &outer) return true;
        }
        return false;
    };
    for (ui::Control* outer = control.Parent(); outer != nullptr; outer = outer->Parent()) {
        if (outer->OnExit && ui::IsContainerKind(outer->Kind()) && !within(next, *outer)) RunEvent(outer->OnExit);
    }
}

}  // namespace tesmora::qt
