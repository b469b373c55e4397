#include "window/SystemDocument.hpp"

#include <filesystem>

#include "ui/TForm.hpp"
#include "window/SystemGrids.hpp"

namespace {

const std::string FormCaption = "Form1";

bool SameTexts(const TSystemTexts& a, const TSystemTexts& b) {
    return a.Precision == b.Precision && a.Rows == b.Rows;
}

}  // namespace

TSystemDocument::TSystemDocument(TForm& form, TSystemGrids& grids) : form_(form), grids_(grids) {
    grids.OnChange = [this] { Show(); };
}

// A change taken back, by hand or by Отменить, takes the * away again.
bool TSystemDocument::Changed() const {
    return !file_.Saved || !SameTexts(grids_.SystemOfOrder(), *file_.Saved);
}

// Screen readers read the window by its caption too.
void TSystemDocument::Show() {
    std::string caption = FormCaption;
    if (!file_.FileName.empty()) {
        caption += " — " + std::filesystem::path(file_.FileName).filename().string();
        if (Changed()) caption += '*';
    }
    if (caption != form_.Caption()) form_.SetCaption(caption);
}
