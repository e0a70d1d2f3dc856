#pragma once
// The browser window: shows a page of the local HTML manual. Nothing is loaded from the network;
// a web or mail address is handed to the desktop's own program, and only when the user asks for
// it (the Go button or a click on a link).

#include <filesystem>
#include <string>

#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}  // namespace tesmora::run

namespace tesmora::app {

class BrowserWindow : public ui::Form {
public:
    explicit BrowserWindow(run::Program& program);

    ui::Label addressCaption{*this, "AddressCaption", 3056};
    ui::Edit addressField{*this, "Edit1"};
    ui::Button goButton{*this, "Button1", 3242};
    ui::HtmlView pageView{*this, "WebBrowser1"};

    // Goes to an address: a local page (with an optional "#anchor"), or a web or mail address.
    void Navigate(const std::string& address);
    void GoToAddress();

private:
    run::Program& program_;
};

// Puts the address into the address field, goes to address + suffix and shows the window.
void ShowWebPage(run::Program& program, const std::filesystem::path& address, const std::string& suffix);

}  // namespace tesmora::app
