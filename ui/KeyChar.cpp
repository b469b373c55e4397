/*
 * Sorts Qt key presses for handlers that take one character code at a time. KeyChar does the
 * translation, and the command and Tab tests build on its answer; the context menu test looks only
 * at key and modifiers.
 */
#include "ui/KeyChar.hpp"

#include <QKeyEvent>

#include "ui/KeyPress.hpp"

namespace {

bool HeldWithAltOrMeta(const QKeyEvent& event) {
    return event.modifiers() & (Qt::AltModifier | Qt::MetaModifier);
}

bool IsPrintable(char32_t code) {
    return code >= 32 && code != 127;
}

}  // namespace

char32_t KeyChar(const QKeyEvent& event) {
    if (HeldWithAltOrMeta(event)) return 0;
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return KeyEnter;
        case Qt::Key_Backspace:
            return KeyBackspace;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return event.modifiers() & Qt::ControlModifier ? 0 : KeyTab;
        case Qt::Key_Escape:
            return KeyEscape;
        default:
            break;
    }
    if (event.modifiers() & Qt::ControlModifier) {
        // The control characters of the letters, as a terminal or the Windows keyboard gives them.
        const int key = event.key();
        return key >= Qt::Key_A && key <= Qt::Key_Z ? char32_t(key - Qt::Key_A + 1) : 0;
    }
    // Counted in code points, so a character that takes two UTF-16 units still counts as one.
    const QList<uint> codes = event.text().toUcs4();
    if (codes.size() != 1 || !IsPrintable(codes.front())) return 0;
    return codes.front();
}

bool IsCommandKey(const QKeyEvent& event) {
    if (HeldWithAltOrMeta(event)) return true;
    const QList<uint> codes = event.text().toUcs4();
    // Ctrl+1 with the text 1 is a command; Ctrl+C is not, since KeyChar gives 3 for it.
    return KeyChar(event) == 0 && !codes.isEmpty() && IsPrintable(codes.front());
}

bool IsTabKey(const QKeyEvent& event) {
    return (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab) &&
           KeyChar(event) == KeyTab;
}

bool IsBacktabKey(const QKeyEvent& event) {
    return IsTabKey(event) &&
           (event.key() == Qt::Key_Backtab || (event.modifiers() & Qt::ShiftModifier));
}

bool IsContextMenuKey(const QKeyEvent& event) {
    // The keypad flag is ignored, but Shift must otherwise be alone: Ctrl+Shift+F10 does not
    // match.
    const Qt::KeyboardModifiers held = event.modifiers() & ~Qt::KeypadModifier;
    return event.key() == Qt::Key_Menu || (event.key() == Qt::Key_F10 && held == Qt::ShiftModifier);
}
