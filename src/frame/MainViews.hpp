#pragma once
// What the dialogs below the main window ask of its views without knowing the window: the main
// window answers them and installs itself as the program's MainViews when it is made.

namespace tesmora::frame {

class MainViews {
public:
    virtual ~MainViews() = default;

    // The variable grid's current variable becomes the program's current variable again, and its
    // properties are shown, as a click on the grid shows them.
    virtual void ShowSelectedVariable() = 0;
    // The group-kind dialog for the variable of a definition row: the row becomes the current
    // variable, the dialog's choice is preset to its kind, and the dialog opens when open is
    // true. A kind word that is neither kind nor "none" opens nothing.
    virtual void OpenGroupKindChoice(int row, bool open) = 0;
    // Marks the R menu's item of an analysis, in the menu's order (1 to 10), and clears the others.
    virtual void CheckRMenuItem(int kind) = 0;
};

}  // namespace tesmora::frame
