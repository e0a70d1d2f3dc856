#pragma once
// The notepad. Its hidden buffers serve the main window's copy and paste.

#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}  // namespace tesmora::run

namespace tesmora::app {

class Notepad : public ui::Form {
public:
    explicit Notepad(run::Program& program);

    ui::Memo notes{*this, "Memo1"};
    ui::BitBtn saveAndCloseButton{*this, "BitBtn1", 1504};  // "ment, bezár"
    ui::BitBtn helpButton{*this, "BitBtn2", 1501};          // "&súgó"

    // Help on the notepad's own topic in the work folder.
    void ShowHelp();

private:
    run::Program& program_;
};

}  // namespace tesmora::app
