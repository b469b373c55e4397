#include "ui/TEdit.hpp"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <limits>

#include "ui/Application.hpp"
#include "ui/HeldBackNotices.hpp"
#include "ui/KeyChar.hpp"

namespace {

class EditWidget final : public QLineEdit {
  public:
    // Qt's default length of 32,767 would cut a long paste without a word.
    EditWidget(QWidget* parent, TEdit& edit) : QLineEdit(parent), edit_(edit) {
        setMaxLength(std::numeric_limits<int>::max());
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (IsCommandKey(*event)) {
            event->ignore();  // for the window, as a menu or accelerator key
            return;
        }
        char32_t key = KeyChar(*event);
        if (key != 0 && edit_.OnKeyPress) {
            const bool handled = RunHandler([&] { edit_.OnKeyPress(key); });
            if (!handled || key == 0) return;
        }
        QLineEdit::keyPressEvent(event);
    }

    // Focus from the keyboard or the program selects the whole text; a click places the caret,
    // and a window coming back to the front keeps what was selected.
    // Screen readers hear of the field once, as the focus comes, reading its value whole and
    // selected; news of the selection made or dropped here would come first, and be read as a
    // part of the value ("20", "selected", "Text unselected").
    void focusInEvent(QFocusEvent* event) override {
        const HeldBackNotices selecting({this});
        QLineEdit::focusInEvent(event);
        switch (event->reason()) {
            case Qt::MouseFocusReason:
            case Qt::ActiveWindowFocusReason:
            case Qt::PopupFocusReason:
                break;
            default:
                selectAll();
        }
    }
    void focusOutEvent(QFocusEvent* event) override {
        const HeldBackNotices leaving({this});
        QLineEdit::focusOutEvent(event);
    }

  private:
    TEdit& edit_;
};

QLineEdit* Line(QWidget* widget) {
    return static_cast<QLineEdit*>(widget);
}

}  // namespace

TEdit::TEdit(QWidget* parent) : TControl(new EditWidget(parent, *this)) {
    QObject::connect(Line(Handle()), &QLineEdit::textChanged, Handle(), [this] {
        if (OnChange) OnChange();
    });
}

std::string TEdit::Text() const {
    return Line(Handle())->text().toStdString();
}

void TEdit::SetText(const std::string& text) {
    Line(Handle())->setText(QString::fromStdString(text));
}
