/*
 * Closing a window asks the close query first and closes only if it agrees.
 */
#include "ui/Form.hpp"

namespace tesmora::ui {

bool Form::Close() {
    bool canClose = true;
    Fire(OnCloseQuery, canClose);
    if (!canClose) return false;
    Fire(OnClose);
    Visible = false;
    // A result already set, as by EndModal, is kept; otherwise the close counts as Cancel.
    if (Result == ModalResult::None) Result = ModalResult::Cancel;
    return true;
}

}  // namespace tesmora::ui
