// Between the GUI's ANSI texts and Qt's strings.
#pragma once

#include <QString>
#include <string>
#include <string_view>

QString fromAnsi(std::string_view text);
std::string toAnsi(const QString& text);
