/*
 * Decides by key code first, then by modifiers, and uses the event's text only for what remains.
 */
#include "KeyChar.hpp"

#include <QKeyEvent>

char32_t KeyChar(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers();
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // With Ctrl or Alt held, Tab gives 0, so IsTabKey does not claim it.
            return mods & (Qt::ControlModifier | Qt::AltModifier) ? 0 : 9;
        case Qt::Key_Escape:
            return 27;
        default:
            break;
    }
    if (mods & Qt::AltModifier) return 0;  // accelerators, not text
    if (mods & Qt::ControlModifier) {
        // The control characters of the letters, as a terminal or the Windows keyboard gives them.
        const int key = event.key();
        return key >= Qt::Key_A && key <= Qt::Key_Z ? char32_t(key - Qt::Key_A + 1) : 0;
    }
    const QList<uint> codes = event.text().toUcs4();
    // Counted in code points, so a character outside the 16-bit range still passes as one; control
    // codes and several characters at once give 0.
    if (codes.size() != 1 || codes.front() < 32 || codes.front() == 127) return 0;
    return codes.front();
}

bool IsTabKey(const QKeyEvent& event) {
    return (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab) && KeyChar(event) == 9;
}

bool IsBacktabKey(const QKeyEvent& event) {
    return IsTabKey(event) &&
           (event.key() == Qt::Key_Backtab || (event.modifiers() & Qt::ShiftModifier));
}
