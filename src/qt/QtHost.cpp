#include "qt/QtHost.hpp"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFont>
#include <QFontMetrics>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QRegularExpression>
#include <QUrl>
#include <clocale>
#include <utility>

#include "qt/FormRenderer.hpp"
#include "qt/QtConvert.hpp"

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

QWidget* DialogParent() { return QApplication::activeWindow(); }

QString PathText(const fs::path& path) { return QString::fromStdString(path.string()); }

// Escape presses the form's Cancel button, as the toolkit the forms are written for does.
ui::Button* FindCancelButton(ui::Control& control) {
    for (ui::Control* child : control.Children()) {
        const bool isButton = child->Kind() == ui::ControlKind::Button || child->Kind() == ui::ControlKind::BitBtn;
        if (isButton && static_cast<ui::Button*>(child)->Cancel) return static_cast<ui::Button*>(child);
        if (ui::Button* found = FindCancelButton(*child)) return found;
    }
    return nullptr;
}

class FormDialog : public QDialog {
public:
    FormDialog(ui::Form& form, QWidget* parent) : QDialog(parent), form_(form), renderer_(form, *this) {
        renderer_.SetAfterEvent([this] {
            renderer_.Refresh();
            if (form_.Result != ui::ModalResult::None && isVisible()) done(0);
        });
        if (form.Width > 0 && form.Height > 0) resize(form.Width, form.Height);
    }

    ui::ModalResult Run() {
        form_.Result = ui::ModalResult::None;
        form_.Visible = true;
        renderer_.RunEvent([this] {
            ui::Fire(form_.OnShow);
            ui::Fire(form_.OnActivate);
        });
        if (form_.Maximized) setWindowState(windowState() | Qt::WindowMaximized);
        if (form_.Result == ui::ModalResult::None) exec();
        form_.Visible = false;
        return form_.Result;
    }

    // The window's close button: the form's close query decides.
    void reject() override {
        renderer_.RunEvent([this] { form_.Close(); });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
            QDialog::keyPressEvent(event);
            return;
        }
        ui::Button* cancel = FindCancelButton(form_);
        if (cancel != nullptr && cancel->Visible && cancel->Enabled) renderer_.RunEvent([cancel] { cancel->Click(); });
    }

private:
    ui::Form& form_;
    FormRenderer renderer_;
};

// A window shown while the program computes: on top, without taking input.
class WaitDialog : public QDialog {
public:
    WaitDialog(ui::Form& form, QWidget* parent)
        : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), renderer_(form, *this) {
        setModal(false);
        setAttribute(Qt::WA_ShowWithoutActivating);
    }

private:
    FormRenderer renderer_;
};

std::optional<fs::path> RunFileDialog(const ui::FileDialogRequest& request, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(DialogParent(), ToQString(request.Title));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!request.Filter.empty()) dialog.setNameFilter(FileDialogFilter(request.Filter));
    std::string suffix = request.DefaultExt;
    if (!suffix.empty() && suffix.front() == '.') suffix.erase(0, 1);
    if (!suffix.empty()) dialog.setDefaultSuffix(ToQString(suffix));
    if (!request.InitialDir.empty()) dialog.setDirectory(PathText(request.InitialDir));
    if (!request.FileName.empty()) dialog.selectFile(ToQString(request.FileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return fs::path(ToUtf8(dialog.selectedFiles().constFirst()));
}

}  // namespace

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

QtHost::QtHost() : decimalSeparator_(UserDecimalSeparator()) { qApp->installEventFilter(this); }

QtHost::~QtHost() {
    if (busy_) QApplication::restoreOverrideCursor();
}

void QtHost::ShowMessage(const std::string& text, ui::MessageKind kind) {
    QMessageBox::Icon icon = QMessageBox::Information;
    if (kind == ui::MessageKind::Warning) icon = QMessageBox::Warning;
    if (kind == ui::MessageKind::Error) icon = QMessageBox::Critical;
    QMessageBox box(icon, QApplication::applicationDisplayName(), ToQString(text), QMessageBox::Ok, DialogParent());
    box.exec();
}

ui::Answer QtHost::AskYesNo(const std::string& text) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), ToQString(text),
                    QMessageBox::Yes | QMessageBox::No, DialogParent());
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? ui::Answer::Yes : ui::Answer::No;
}

ui::Answer QtHost::AskYesNoCancel(const std::string& text) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), ToQString(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, DialogParent());
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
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
    dialog.setTextValue(ToQString(initial));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return ToUtf8(dialog.textValue());
}

std::optional<fs::path> QtHost::OpenFileDialog(const ui::FileDialogRequest& request) {
    return RunFileDialog(request, QFileDialog::AcceptOpen);
}

std::optional<fs::path> QtHost::SaveFileDialog(const ui::FileDialogRequest& request) {
    return RunFileDialog(request, QFileDialog::AcceptSave);
}

std::optional<fs::path> QtHost::FolderDialog(const std::string& title, const fs::path& initial) {
    const QString folder = QFileDialog::getExistingDirectory(DialogParent(), ToQString(title), PathText(initial));
    if (folder.isEmpty()) return std::nullopt;
    return fs::path(ToUtf8(folder));
}

ui::ModalResult QtHost::ShowModal(ui::Form& form) {
    FormDialog dialog(form, DialogParent());
    return dialog.Run();
}

std::string QtHost::ClipboardText() { return ToUtf8(QApplication::clipboard()->text()); }

void QtHost::SetClipboardText(const std::string& text) { QApplication::clipboard()->setText(ToQString(text)); }

bool QtHost::OpenDocument(const fs::path& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(PathText(path)));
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
    return QFontMetrics(font).horizontalAdvance(ToQString(text));
}

void QtHost::ProcessEvents() {
    waiting_ = true;
    QCoreApplication::processEvents();
    waiting_ = false;
}

bool QtHost::CancelRequested() { return std::exchange(escapePressed_, false); }

bool QtHost::eventFilter(QObject* watched, QEvent* event) {
    if (waiting_ && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        escapePressed_ = true;
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tesmora::qt
