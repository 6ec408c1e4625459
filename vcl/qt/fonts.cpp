#include "vcl/qt/fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <cstdlib>

#include "vcl/qt/qt_text.h"

namespace vcl::qt {

QFont FontFor(const TFont& font) {
    if (font.Name.empty()) return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    QFont result;
    // Where the named font is missing, faces of about the same width come next, so the
    // texts still fit the sizes the layout gives them; then any sans-serif.
    result.setFamilies({ToQt(font.Name), QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                        QStringLiteral("Arial")});
    result.setStyleHint(QFont::SansSerif);
    result.setPixelSize(std::abs(font.Height));
    result.setBold(font.Bold);
    return result;
}

}  // namespace vcl::qt
