#include "vcl/qt/fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <cstdlib>

#include "vcl/qt/qt_text.h"

namespace vcl::qt {

QFont FontFor(const TFont& font) {
    if (font.Name.empty()) return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    QFont result;
    const QString family = ToQt(font.Name);
    if (QFontDatabase::families().contains(family)) {
        result.setFamily(family);
    } else {
        result = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        result.setStyleHint(QFont::SansSerif);
    }
    result.setPixelSize(std::abs(font.Height));
    result.setBold(font.Bold);
    return result;
}

}  // namespace vcl::qt
