#include "qt/QtHost.hpp"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QHeaderView>
#include <QListView>
#include <QSplitter>
#include <QTreeView>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLibraryInfo>
#include <QLocale>
#include <QTextLayout>
#include <QTimer>
#include <QTranslator>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <functional>
#include <utility>

#include "qt/FormDialog.hpp"
#include "qt/FormRenderer.hpp"
#include "qt/QtConvert.hpp"
#include "run/FrameState.hpp"

namespace tesmora::qt {

namespace {

namespace fs = std::filesystem;

char UserDecimalSeparator() {
    std::setlocale(LC_NUMERIC, "");
    const char* point = std::localeconv()->decimal_point;
    const bool plain = point != nullptr && *point != '\0' && static_cast<unsigned char>(*point) < 0x80;
    const char separator = plain ? *point : '.';
    std::setlocale(LC_NUMERIC, "C");
    return separator;
}

// The window a dialog, message or question opens over: a form being opened, which shows first,
// else the active window.
QWidget* DialogParent() {
    if (FormDialog* opening = FormDialog::BeingOpened()) {
        opening->ShowAtOnce();
        return opening;
    }
    return QApplication::activeWindow();
}

// A message box takes the width its layout asks: an item across the layout's columns asks the
// width its title needs.
void KeepMessageTitleWhole(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) return;
    auto* titleSpace = new QSpacerItem(0, 0);
    grid->addItem(titleSpace, grid->rowCount(), 0, 1, grid->columnCount());
    KeepTitleWhole(box, *titleSpace);
}

// The text shows as it stands: a name or label from the data that looks like markup is never drawn
// as rich text. Enter presses the default button, Escape the escape button. Returns the button pressed.
int RunMessageBox(QMessageBox::Icon icon, const std::string& text, QMessageBox::StandardButtons buttons,
                  QMessageBox::StandardButton defaultButton, QMessageBox::StandardButton escape) {
    QMessageBox box(icon, QApplication::applicationDisplayName(), ToQString(text), buttons, DialogParent());
    box.setTextFormat(Qt::PlainText);
    KeepMessageTitleWhole(box);
    box.setDefaultButton(defaultButton);
    box.setEscapeButton(escape);
    return box.exec();
}

QString PathText(const fs::path& path) { return QString::fromStdString(path.string()); }

// Qt's own file list writes sizes and dates in the notation of the system's locale, and names a
// folder's type in English whatever its translations say; this list writes them in the program's
// language and decimal notation (the default locale).
class FileListInLanguage : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        constexpr int kSizeColumn = 1;
        constexpr int kTypeColumn = 2;
        constexpr int kDateColumn = 3;
        if (role != Qt::DisplayRole || files == nullptr) return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        switch (index.column()) {
            case kSizeColumn:
                return files->isDir(file) ? QString() : QLocale().formattedDataSize(files->size(file));
            case kTypeColumn:
                if (!files->isDir(file)) break;
                return QLocale().language() == QLocale::Hungarian ? QStringLiteral("Mappa") : QStringLiteral("Folder");
            case kDateColumn:
                return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
            default:
                break;
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// A window shown while the program computes: on top, without taking input.
class WaitDialog : public QDialog {
public:
    WaitDialog(ui::Form& form, QWidget* parent)
        : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), renderer_(form, *this) {
        setModal(false);
        setAttribute(Qt::WA_ShowWithoutActivating);
        auto* titleSpace = new QSpacerItem(0, 0);
        layout()->addItem(titleSpace);
        KeepTitleWhole(*this, *titleSpace);
    }

private:
    FormRenderer renderer_;
};

std::optional<fs::path> RunFileDialog(const ui::FileDialogRequest& request, bool forSaving) {
    QFileDialog dialog(DialogParent());
    SetUpFileDialog(dialog, request, forSaving);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return fs::path(ToUtf8(dialog.selectedFiles().constFirst()));
}

// The file list's name, size, type and date columns side by side, and the folder tree beside them,
// at the designed font size.
constexpr QSize kFileDialogSize(900, 520);

// A file dialog grows with its font from its size at the designed font, within the room the screen
// has for it inside its frame, and stands wholly on the screen, frame included. Until the desktop
// has drawn the dialog's own frame, the room is that inside the frame of the window it opens over,
// which the desktop may draw otherwise (around a maximised window, often none at the sides). Once
// the dialog shows with a frame of its own, and whenever that frame turns out other than the one it
// was fitted to, it is fitted and moved the least way into the screen. A size or place the user
// gives it later stays.
class FileDialogOnScreen : public QObject {
public:
    explicit FileDialogOnScreen(QFileDialog& dialog)
        : QObject(&dialog),
          dialog_(dialog),
          wanted_((QSizeF(kFileDialogSize) *
                   std::max(1.0, QFontInfo(dialog.font()).pointSizeF() / run::DesignedFontSize))
                      .toSize()) {
        Fit();
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched == &dialog_ && type == QEvent::Show) {
            // The desktop has drawn the frame by the time the window is exposed. Until then the
            // dialog stays where Qt places it: a place asked for with a guessed frame could reach the
            // desktop after the one asked for with the drawn frame.
            if (QWindow* window = dialog_.windowHandle()) window->installEventFilter(this);
            if (dialog_.frameGeometry() != dialog_.geometry()) FitOnceTheEventIsOver();
            return false;
        }
        const bool drawn = watched == &dialog_ ? type == QEvent::Move || type == QEvent::Resize || type == QEvent::Paint
                                               : watched == dialog_.windowHandle() && type == QEvent::Expose;
        if (drawn && dialog_.isVisible() && RoomOnScreen(dialog_).Frame != fittedWith_) FitOnceTheEventIsOver();
        return false;
    }

private:
    // Once Qt has placed the dialog over its parent, or the desktop has drawn its frame.
    void FitOnceTheEventIsOver() {
        QMetaObject::invokeMethod(this, [this] { Fit(); }, Qt::QueuedConnection);
    }

    void Fit() {
        const ScreenRoom room = RoomOnScreen(dialog_);
        fittedWith_ = room.Frame;
        const QSize size = wanted_.boundedTo(room.Inside.size()).expandedTo(dialog_.minimumSizeHint());
        if (!dialog_.isVisible()) {
            dialog_.resize(size);
            return;
        }
        const QPoint frameCorner = dialog_.geometry().topLeft() - QPoint(room.Frame.left(), room.Frame.top());
        const QRect placed(InsideCornerNear(room, size, frameCorner), size);
        if (placed != dialog_.geometry()) dialog_.setGeometry(placed);
    }

    QFileDialog& dialog_;
    const QSize wanted_;
    QMargins fittedWith_;
};

// Qt's own file dialog (shown where the desktop offers none) names its parts: its places at the left
// are as wide as their names, and the columns of its file list as wide as their contents: the names
// whole first, then the others, cut or scrolled to where the dialog has no room for them, the last
// taking what room is left.
void ShowFileColumnsWhole(QFileDialog& dialog) {
    if (auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = list->header();
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setStretchLastSection(true);
    }
    auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    if (places != nullptr && splitter != nullptr && splitter->count() == 2) {
        const int placesWidth = places->sizeHintForColumn(0) + 2 * places->frameWidth() + 8;
        splitter->setSizes({placesWidth, dialog.width() - placesWidth});
    }
}

}  // namespace

namespace {

// Waits for a process to end, however long it takes on a busy machine; the windows stay painted
// meanwhile and the user's input waits.
void WaitForEnd(QProcess& process) {
    QEventLoop wait;
    QObject::connect(&process, &QProcess::finished, &wait, &QEventLoop::quit);
    if (process.state() != QProcess::NotRunning) wait.exec(QEventLoop::ExcludeUserInputEvents);
}

bool EndedWell(const QProcess& process) {
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

}  // namespace

bool DesktopHasProgramFor(const fs::path& path) {
    const QMimeType type = QMimeDatabase().mimeTypeForFile(PathText(path));
    for (const QString& name : QStringList{type.name()} + type.allAncestors()) {
        QProcess query;
        query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), name});
        if (!query.waitForStarted(-1)) return true;
        WaitForEnd(query);
        if (!EndedWell(query)) return true;
        if (!query.readAllStandardOutput().trimmed().isEmpty()) return true;
    }
    return false;
}

bool OpenWithDesktop(const fs::path& path, const std::function<void()>& failedLater) {
    constexpr int kWatchMs = 3000;
    auto* opener = new QProcess(qApp);
    opener->start(QStringLiteral("xdg-open"), {PathText(path)});
    if (!opener->waitForStarted(-1)) {
        delete opener;
        return QDesktopServices::openUrl(QUrl::fromLocalFile(PathText(path)));
    }
    QEventLoop watch;
    QObject::connect(opener, &QProcess::finished, &watch, &QEventLoop::quit);
    QTimer::singleShot(kWatchMs, &watch, &QEventLoop::quit);
    if (opener->state() != QProcess::NotRunning) watch.exec(QEventLoop::ExcludeUserInputEvents);
    if (opener->state() == QProcess::NotRunning) {
        const bool opened = EndedWell(*opener);
        delete opener;
        return opened;
    }
    // The opener runs on: it waits for the program it started, or the machine is slow. Which of the
    // two it was, and whether a program took the file, only its end tells.
    QObject::connect(opener, &QProcess::finished, opener, [opener, failedLater] {
        if (!EndedWell(*opener) && failedLater) failedLater();
        opener->deleteLater();
    });
    return true;
}

QString FileDialogFilter(const std::string& filter) {
    // A description may carry its own pattern list in brackets; the list after it is the one that counts.
    static const QRegularExpression ownPatterns(QStringLiteral("\\s*\\([^()]*\\*[^()]*\\)\\s*$"));
    const QStringList parts = ToQString(filter).split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            if (pattern == QStringLiteral("*.*")) pattern = QStringLiteral("*");
        }
        const QString description = QString(parts[i]).remove(ownPatterns).trimmed();
        const QString list = u'(' + patterns.join(u' ') + u')';
        filters << (description.isEmpty() ? list : description + u' ' + list);
    }
    return filters.join(QStringLiteral(";;"));
}

void SetUpFileDialog(QFileDialog& dialog, const ui::FileDialogRequest& request, bool forSaving) {
    dialog.setWindowTitle(ToQString(request.Title));
    dialog.setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(forSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setProxyModel(new FileListInLanguage(&dialog));
    if (!request.Filter.empty()) dialog.setNameFilter(FileDialogFilter(request.Filter));
    std::string suffix = request.DefaultExt;
    if (!suffix.empty() && suffix.front() == '.') suffix.erase(0, 1);
    if (!suffix.empty()) dialog.setDefaultSuffix(ToQString(suffix));
    if (!request.InitialDir.empty()) dialog.setDirectory(PathText(request.InitialDir));
    if (!request.FileName.empty()) dialog.selectFile(ToQString(request.FileName));
    new FileDialogOnScreen(dialog);
    ShowFileColumnsWhole(dialog);
}

void SetProgramFontSize(int pointSize) {
    QFont font = QApplication::font();
    font.setPointSize(pointSize);
    QApplication::setFont(font);
}

QtHost::QtHost() : decimalSeparator_(UserDecimalSeparator()) { qApp->installEventFilter(this); }

QtHost::~QtHost() {
    if (busy_) QApplication::restoreOverrideCursor();
    if (hungarianTexts_) QCoreApplication::removeTranslator(hungarianTexts_.get());
}

void QtHost::ShowMessage(const std::string& text, ui::MessageKind kind) {
    QMessageBox::Icon icon = QMessageBox::Information;
    if (kind == ui::MessageKind::Warning) icon = QMessageBox::Warning;
    if (kind == ui::MessageKind::Error) icon = QMessageBox::Critical;
    RunMessageBox(icon, text, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok);
}

ui::Answer QtHost::AskYesNo(const std::string& text, ui::YesRisk risk) {
    const auto enterAnswer = ui::DefaultAnswer(risk) == ui::Answer::No ? QMessageBox::No : QMessageBox::Yes;
    const int answer =
        RunMessageBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, enterAnswer, QMessageBox::No);
    return answer == QMessageBox::Yes ? ui::Answer::Yes : ui::Answer::No;
}

ui::Answer QtHost::AskYesNoCancel(const std::string& text) {
    switch (RunMessageBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                          QMessageBox::Yes, QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            return ui::Answer::Yes;
        case QMessageBox::No:
            return ui::Answer::No;
        default:
            return ui::Answer::Cancel;
    }
}

std::optional<std::string> QtHost::InputBox(const std::string& caption, const std::string& prompt,
                                            const std::string& initial) {
    QInputDialog dialog(DialogParent());
    dialog.setWindowTitle(ToQString(caption));
    dialog.setLabelText(ToQString(prompt));
    for (QLabel* label : dialog.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    dialog.setTextValue(ToQString(initial));
    // As wide as its title and the text it offers need, within the screen: the box takes the width
    // of its field.
    if (auto* field = dialog.findChild<QLineEdit*>()) {
        constexpr int kTextMargins = 16;
        const int offered = field->fontMetrics().horizontalAdvance(field->text()) + kTextMargins;
        const int room = dialog.screen()->availableGeometry().width() -
                         2 * dialog.style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
        field->setMinimumWidth(std::min(std::max(TitleBarWidth(dialog.windowTitle()), offered), room));
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return ToUtf8(dialog.textValue());
}

std::optional<fs::path> QtHost::OpenFileDialog(const ui::FileDialogRequest& request) {
    return RunFileDialog(request, false);
}

std::optional<fs::path> QtHost::SaveFileDialog(const ui::FileDialogRequest& request) {
    return RunFileDialog(request, true);
}

std::optional<fs::path> QtHost::FolderDialog(const std::string& title, const fs::path& initial) {
    QFileDialog dialog(DialogParent(), ToQString(title), PathText(initial));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setProxyModel(new FileListInLanguage(&dialog));
    new FileDialogOnScreen(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return fs::path(ToUtf8(dialog.selectedFiles().constFirst()));
}

ui::ModalResult QtHost::ShowModal(ui::Form& form) {
    // A window shown beside the others is shown modally on its own; the two never show at once.
    if (auto modeless = modelessWindows_.find(&form); modeless != modelessWindows_.end()) modeless->second->hide();
    // The windows behind show what the handler opening this one has changed so far.
    FormRenderer::RefreshAll();
    FormDialog dialog(form, DialogParent());
    return dialog.Run();
}

void QtHost::Show(ui::Form& form) {
    std::unique_ptr<FormDialog>& window = modelessWindows_[&form];
    if (!window) {
        window = std::make_unique<FormDialog>(form, nullptr);
        window->setAttribute(Qt::WA_QuitOnClose, false);
    }
    window->ShowModeless();
}

void QtHost::UseLanguage(bool english) {
    // Qt's own windows name file types and write dates in the language too.
    // English with the program's decimal comma is English as written in Germany.
    QLocale::setDefault(!english                    ? QLocale(QLocale::Hungarian, QLocale::Hungary)
                        : decimalSeparator_ == ',' ? QLocale(QLocale::English, QLocale::Germany)
                                                   : QLocale(QLocale::English, QLocale::UnitedStates));
    english_ = english;
    if (hungarianTexts_) QCoreApplication::removeTranslator(hungarianTexts_.get());
    hungarianTexts_.reset();
    if (english) return;
    auto translator = std::make_unique<QTranslator>();
    // Without the translations installed the desktop's texts stay English.
    if (!translator->load(QStringLiteral("qtbase_hu"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return;
    QCoreApplication::installTranslator(translator.get());
    hungarianTexts_ = std::move(translator);
}

std::string QtHost::ClipboardText() { return ToUtf8(QApplication::clipboard()->text()); }

void QtHost::SetClipboardText(const std::string& text) { QApplication::clipboard()->setText(ToQString(text)); }

bool QtHost::OpenDocument(const fs::path& path) {
    // The desktop's opener says nothing when no program takes the file; so the desktop is asked
    // first, and the opener is watched. A failure told later stands over the window the file was
    // opened from, wherever the user is then.
    const QPointer<QWidget> openedFrom = QApplication::activeWindow();
    if (!DesktopHasProgramFor(path)) return false;
    return OpenWithDesktop(path, [host = QPointer<QtHost>(this), path, openedFrom] {
        if (host == nullptr) return;
        const std::string shown = path.string();
        QWidget* over = openedFrom != nullptr && openedFrom->isVisible() ? openedFrom.data() : DialogParent();
        // Not modal: it comes whatever the user is doing, also while the program waits for a process.
        auto* box = new QMessageBox(QMessageBox::Critical, QApplication::applicationDisplayName(),
                                    ToQString(host->english_ ? "No program opened the file:\n" + shown
                                                       : "Egy program sem nyitotta meg a fájlt:\n" + shown),
                                    QMessageBox::Ok, over);
        box->setTextFormat(Qt::PlainText);
        KeepMessageTitleWhole(*box);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setModal(false);
        box->show();
    });
}

bool QtHost::OpenExternalLink(const std::string& address) {
    return QDesktopServices::openUrl(QUrl(ToQString(address), QUrl::StrictMode));
}

void QtHost::SetBusy(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void QtHost::Beep() { QApplication::beep(); }

void QtHost::PaintProgress() { FormRenderer::PaintAll(); }

void QtHost::ShowWaitWindow(ui::Form& form) {
    form.Visible = true;
    auto dialog = std::make_unique<WaitDialog>(form, DialogParent());
    dialog->show();
    waitWindows_[&form] = std::move(dialog);
    FormRenderer::PaintAll();
}

void QtHost::HideWaitWindow(ui::Form& form) {
    form.Visible = false;
    waitWindows_.erase(&form);
}

fs::path QtHost::UserDataDir() const {
    const fs::path xdg(qEnvironmentVariable("XDG_DATA_HOME").toStdString());
    const fs::path base = xdg.is_absolute() ? xdg : fs::path(ToUtf8(QDir::homePath())) / ".local" / "share";
    return base / "tesmora" / "";
}

fs::path QtHost::TempDir() const { return fs::path(ToUtf8(QDir::tempPath())); }

int QtHost::TextWidth(const std::string& text, int pointSize) const {
    QFont font = QApplication::font();
    if (pointSize > 0) font.setPointSize(pointSize);
    // As lists and grids lay a text out to draw it: one line, whose last sign may reach past its
    // advance (the "r" of "ír", a slash), in whole pixels.
    QTextLayout line(ToQString(text), font);
    line.beginLayout();
    const QTextLine laidOut = line.createLine();
    line.endLayout();
    return static_cast<int>(std::ceil(laidOut.naturalTextWidth()));
}

void QtHost::ProcessEvents(const ui::Button* cancelButton) {
    FormRenderer::RefreshAll();
    cancelWidget_ = cancelButton != nullptr ? FormRenderer::RenderedWidget(*cancelButton) : nullptr;
    waiting_ = true;
    QCoreApplication::processEvents();
    waiting_ = false;
}

bool QtHost::CancelRequested() { return std::exchange(escapePressed_, false); }

bool QtHost::DroppedWhileWaiting(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) escapePressed_ = true;
            return true;
        case QEvent::Close:
            event->ignore();
            return true;
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::Drop:
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            // Mouse events reach a window first, which hands them on to the widget under the mouse.
            if (!watched->isWidgetType()) return false;
            auto* widget = static_cast<QWidget*>(watched);
            return cancelWidget_ == nullptr || (widget != cancelWidget_ && !cancelWidget_->isAncestorOf(widget));
        }
        default:
            return false;
    }
}

bool QtHost::eventFilter(QObject* watched, QEvent* event) {
    if (waiting_ && DroppedWhileWaiting(watched, event)) return true;
    return QObject::eventFilter(watched, event);
}

}  // namespace tesmora::qt
