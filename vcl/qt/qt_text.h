#pragma once
// The model's texts are byte strings (one byte per character, as the device and the table
// hold them); widgets show them as Latin-1. A character typed outside Latin-1 reaches the
// model as '?'.

#include <QString>
#include <string>
#include <string_view>

namespace vcl::qt {

inline QString ToQt(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string FromQt(const QString& text) { return text.toLatin1().toStdString(); }

}  // namespace vcl::qt
