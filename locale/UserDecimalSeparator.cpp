/*
 * Sets the program's decimal separator from the system locale's decimal point.
 */
#include "locale/UserDecimalSeparator.hpp"

#include <QLocale>

#include "platform/DecimalSeparator.hpp"

void ReadUserDecimalSeparator() {
    SetDecimalSeparator(SeparatorFromSetting(QLocale::system().decimalPoint().toStdString()));
}
