/*
 * Maps named keys whatever modifiers are held, then control letters, then printable text, of which
 * only the first code point is returned.
 */
#include "KeyEventChar.hpp"

#include <QKeyEvent>

char32_t KeyEventChar(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return 9;
        case Qt::Key_Escape:
            return 27;
        default:
            break;
    }
    // Shift is left out of the mask, so Ctrl+Shift+C still gives 3, while Ctrl+Alt+C is not Ctrl
    // alone and gives 0.
    const Qt::KeyboardModifiers chord =
        event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (chord == Qt::ControlModifier && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        return static_cast<char32_t>(event.key() - Qt::Key_A + 1);
    if (chord != Qt::NoModifier) return 0;
    const QList<uint> text = event.text().toUcs4();
    if (text.isEmpty() || !QChar::isPrint(text.front())) return 0;
    return text.front();
}
