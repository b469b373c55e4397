// Changes the user can take back (Отменить) and make again (Вернуть), one step each: Qt's undo
// stack behind a face without Qt.
#pragma once

#include <memory>
#include <string>

#include "ui/NotifyEvent.hpp"

class QUndoStack;

class TUndoStack {
  public:
    TUndoStack();
    ~TUndoStack();

    // A change already made, named for the user: undo takes it back, redo makes it again. Any
    // step taken back before it can no longer be made again.
    void Push(const std::string& name, TNotifyEvent undo, TNotifyEvent redo);
    void Undo();
    void Redo();
    bool CanUndo() const;
    bool CanRedo() const;

    // After every push, undo and redo.
    TNotifyEvent OnChange;

  private:
    void Changed() const;

    std::unique_ptr<QUndoStack> stack_;
};
