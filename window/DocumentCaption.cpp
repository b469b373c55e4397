// The caption names the file the system belongs to, with a * once the system differs from it.
#include <filesystem>
#include <string>

#include "window/Unit1.hpp"

namespace {

const std::string FormCaption = "Form1";

bool SameTexts(const TSystemTexts& a, const TSystemTexts& b) {
    return a.Precision == b.Precision && a.Rows == b.Rows;
}

}  // namespace

// Every change of a text the file holds; a block change writes many and tells once, at its end.
void TForm1::FollowChanges() {
    const auto changed = [this] {
        if (!rewriting_) ShowDocument();
    };
    StringGrid1.OnChange = changed;
    StringGrid2.OnChange = changed;
    Edit2.OnChange = changed;
}

// What Save would write against what the file held when last opened or saved: a change taken
// back, by hand or by Отменить, takes the * away again.
bool TForm1::SystemChanged() const {
    return !document_.Saved || !SameTexts(SystemOfOrder(), *document_.Saved);
}

// Screen readers read the window by its caption too.
void TForm1::ShowDocument() {
    std::string caption = FormCaption;
    if (!document_.FileName.empty()) {
        caption += " — " + std::filesystem::path(document_.FileName).filename().string();
        if (SystemChanged()) caption += '*';
    }
    if (caption != Caption()) SetCaption(caption);
}
