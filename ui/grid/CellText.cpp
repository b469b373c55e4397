/*
 * Decodes by byte count, so a null character inside a cell stays in its text.
 */
#include "ui/grid/CellText.hpp"

#include <QStringDecoder>

QString CellText(const std::string& bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}
