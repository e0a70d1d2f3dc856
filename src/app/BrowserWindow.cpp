/*
 * Shows local manual pages in an HTML view and hands web and mail addresses to the desktop host.
 * Navigate is the one entry point: the Go button sends the address field's text, a clicked link
 * sends its address, and ShowWebPage fills the field, navigates and then shows the window modally.
 * Navigate sorts an address by its scheme, strips "file:" to a local path and splits off a
 * "#anchor". It sets the view's Source and Anchor only when the file exists, and every refusal
 * ends in a warning in both languages.
 */
#include "app/BrowserWindow.hpp"

#include <algorithm>
#include <cctype>

#include "run/Program.hpp"

namespace tesmora::app {

namespace {

// The scheme of an address ("https"), lower-cased; empty for a plain path.
std::string SchemeOf(const std::string& address) {
    const std::size_t colon = address.find(':');
    if (colon == std::string::npos || colon == 0) return "";
    std::string scheme = address.substr(0, colon);
    const bool valid = std::isalpha(static_cast<unsigned char>(scheme[0])) &&
                       std::all_of(scheme.begin(), scheme.end(), [](char c) {
                           return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
                       });
    if (!valid) return "";
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

}  // namespace

BrowserWindow::BrowserWindow(run::Program& program) : ui::Form("TBongeszoForm"), program_(program) {
    Tag = 3241;
    Caption = "Browser";
    Maximized = true;
    goButton.Caption = "Go";
    goButton.Default = true;
    goButton.OnClick = [this] { GoToAddress(); };
    pageView.OnLinkClicked = [this](const std::string& address) { Navigate(address); };

    addressCaption.Caption = "Address:";
    Layout = ui::Column{ui::Labelled{addressCaption, ui::Row{addressField, goButton}}, pageView};
}

void BrowserWindow::Navigate(const std::string& address) {
    const std::string scheme = SchemeOf(address);
    // These three are never shown in the view; Navigate returns here whether or not the host
    // managed to open them.
    if (scheme == "http" || scheme == "https" || scheme == "mailto") {
        if (!program_.Host().OpenExternalLink(address)) {
            program_.Message("The address could not be opened: " + address,
                             "A cím nem nyitható meg: " + address, ui::MessageKind::Warning);
        }
        return;
    }
    std::string local = address;
    if (scheme == "file") {
        local.erase(0, 5);
        if (local.starts_with("//")) local.erase(0, 2);
    } else if (!scheme.empty()) {
        program_.Message("This address cannot be shown: " + address, "Ez a cím nem jeleníthető meg: " + address,
                         ui::MessageKind::Warning);
        return;
    }
    const std::size_t hash = local.find('#');
    const std::string anchor = hash == std::string::npos ? "" : local.substr(hash + 1);
    const std::filesystem::path page = local.substr(0, hash);
    // An address of only "#intro" moves within the page already shown. With no page shown yet, the
    // empty path fails the file test below and warns.
    if (page.empty() && !pageView.Source.empty()) {
        pageView.Anchor = anchor;
        return;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(page, error)) {
        program_.Message("The page is not found: " + page.string(), "Az oldal nem található: " + page.string(),
                         ui::MessageKind::Warning);
        return;
    }
    pageView.Source = page;
    pageView.Anchor = anchor;
}

void BrowserWindow::GoToAddress() { Navigate(addressField.Text); }

void ShowWebPage(run::Program& program, const std::filesystem::path& address, const std::string& suffix) {
    BrowserWindow& browser = program.Window<app::BrowserWindow>();
    browser.addressField.Text = address.string();
    browser.Navigate(address.string() + suffix);
    program.Host().ShowModal(browser);
}

}  // namespace tesmora::app
