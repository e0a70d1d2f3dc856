#pragma once
// The window that tells how to install R, which the R analyses run.

#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge {

// The R project's web site, opened in the browser only when its link is clicked.
inline constexpr const char* RProjectAddress = "https://www.r-project.org/";

class RInstallWindow : public ui::Form {
public:
    explicit RInstallWindow(run::Program& program);

    ui::StaticText instructions{*this, "LMDStaticText2"};
    ui::Label rProjectLink{*this, "LMDSimpleLabel1"};
    ui::BitBtn closeButton{*this, "CloseButton"};

    // The texts in the interface language.
    void FormActivate();

private:
    run::Program& program_;
};

}  // namespace tesmora::rbridge
