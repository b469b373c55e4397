// How wide a line field's frame, margins and cursor leave it for its text, against how wide its
// text is: a field narrower than that scrolls its text and shows only a part of it.
#pragma once

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

// The room the style leaves for the text inside the frame and the contents and text margins, less
// the two pixels on each side the field keeps clear and the cursor's pixel after the text.
inline int TextRoom(const QLineEdit& field) {
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.rect = field.contentsRect();
    option.lineWidth =
        field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field)
                         : 0;
    const QRect contents =
        field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field);
    const QMargins text = field.textMargins();
    return contents.width() - text.left() - text.right() - 2 * 2 - 1;
}

inline int TextWidth(const QLineEdit& field) {
    return field.fontMetrics().horizontalAdvance(field.text());
}
