#include "ui/TUndoStack.hpp"

#include <QUndoStack>
#include <utility>

namespace {

// Qt makes a command on pushing it; this one is made already, so the first redo is skipped.
class Step final : public QUndoCommand {
  public:
    Step(const std::string& name, TNotifyEvent undo, TNotifyEvent redo)
        : QUndoCommand(QString::fromStdString(name)),
          undo_(std::move(undo)),
          redo_(std::move(redo)) {}

    void undo() override { undo_(); }
    void redo() override {
        if (made_) redo_();
        made_ = true;
    }

  private:
    TNotifyEvent undo_;
    TNotifyEvent redo_;
    bool made_ = false;
};

// Each step holds a whole system at most twice over; a hundred is far more than anyone takes
// back, and bounds the memory.
constexpr int StepsKept = 100;

}  // namespace

TUndoStack::TUndoStack() : stack_(std::make_unique<QUndoStack>()) {
    stack_->setUndoLimit(StepsKept);
}

TUndoStack::~TUndoStack() = default;

void TUndoStack::Push(const std::string& name, TNotifyEvent undo, TNotifyEvent redo) {
    stack_->push(new Step(name, std::move(undo), std::move(redo)));
    Changed();
}

void TUndoStack::Undo() {
    stack_->undo();
    Changed();
}

void TUndoStack::Redo() {
    stack_->redo();
    Changed();
}

void TUndoStack::Changed() const {
    if (OnChange) OnChange();
}

bool TUndoStack::CanUndo() const {
    return stack_->canUndo();
}

bool TUndoStack::CanRedo() const {
    return stack_->canRedo();
}
